// Two real copies of the program: while this process holds the program's window (as a first
// copy does), starting the program exits with code 0 at once and asks this copy to raise its
// window, which reactivates it.
#include <gtest/gtest.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/RuntimeFolder.h"
#include "win/host/CGameEngine.h"
#include "wince/WinCE.h"
#include "wince/WindowTesting.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

class WatchingEngine : public zan::host::CGameEngine {
 public:
  void activate() override { ++activations; }
  void deactivate() override { ++deactivations; }
  int activations = 0;
  int deactivations = 0;
};

int runSecondCopy() {
  std::string program = (fs::path(SUNNYBEADS_BINARY_DIR) / "sunnybeads").string();
  char* argv[] = {program.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void dispatchWaiting() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

TEST(SingleInstance, ASecondCopyExitsAndRaisesTheFirst) {
  test_support::RuntimeFolder runtime("single-instance");
  ASSERT_TRUE(runtime.made());
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  auto* first = new WatchingEngine;
  ASSERT_TRUE(first->InitInstance(nullptr));
  HWND window = first->window();
  dispatchWaiting();
  wince::testing::PushFocusLost(window);
  dispatchWaiting();
  ASSERT_EQ(first->deactivations, 1);

  EXPECT_EQ(runSecondCopy(), 0);
  // The request arrives on the listening thread; the window thread sees it when it looks.
  const uint64_t giveUp = wince::tickCount64() + 10000;
  while (first->activations == 0 && wince::tickCount64() < giveUp) dispatchWaiting();
  EXPECT_EQ(first->activations, 1);

  DestroyWindow(window);
  UnregisterClass(u"GameEngine", nullptr);
  delete first;
}

}  // namespace
