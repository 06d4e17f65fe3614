/*
 * Brackets one engine run between loading and unloading AygShell and turns its outcome into the
 * exit status. The size handed to the engine is settled first, from the screen and the command
 * line. Exceptions that leave the run are caught here, so the unloading still follows a failed run
 * and the status reaches the caller as a plain number.
 */
#include "win/host/WinMain.h"

#include <cstdio>
#include <string>

#include "win/host/AygShell.h"
#include "win/host/CGameEngine.h"
#include "win/host/CommandLine.h"
#include "win/host/MessageText.h"
#include "win/lang/DExceptionBase.h"
#include "wince/WinCE.h"

namespace zan::host {

using namespace zan::lang;

namespace {

// After the message box, the one line a failed start also gives.
void reportRunFailure(const std::u16string& what) {
  const std::string text = wince::toUtf8(what, wince::RawBytes::kEscaped).value_or("?");
  std::fprintf(stderr, "sunnybeads: the run failed: %s\n", text.c_str());
  std::fflush(stderr);
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  AygShell::load();
  const DisplaySize screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const DisplaySize size = CommandLine::displaySize(wince::wideView(commandLine), screen);
  const int status = runGameEngine(instance, size.width, size.height);
  AygShell::unload();
  return status;
}

int runGameEngine(HINSTANCE instance, int32_t width, int32_t height) {
  CGameEngine* engine = new CGameEngine;
  try {
    engine->Run(instance, width, height);
  } catch (DExceptionBase* raw) {
    CaughtException caught(raw);
    MessageText::showError(
        MessageText::runException(caught->code, exceptionName(caught->code), caught->message));
    std::u16string what = exceptionName(caught->code);
    // The message is joined only when it has text: "A" with message "b" gives "A: b", and without
    // one just "A".
    if (caught->message[0] != 0) (what += u": ") += caught->message;
    reportRunFailure(what);
    return kExitRunFailed;
  } catch (...) {
    MessageText::showError(MessageText::kRunUnknown);
    reportRunFailure(u"unknown exception");
    return kExitRunFailed;
  }
  // Read before the delete, because the flag lives in the engine.
  const int status = engine->startFailed() ? kExitStartFailed : kExitNormally;
  delete engine;
  return status;
}

}  // namespace zan::host
