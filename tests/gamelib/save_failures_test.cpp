// The report of a failed save: one line on standard error naming what was saved, where and why,
// and the notice on screen due once a run.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "SaveFailures.h"
#include "wince/WinCE.h"

namespace {

using gamelib::SaveFailures;

class SaveFailuresTest : public ::testing::Test {
 protected:
  void SetUp() override { SaveFailures::reset(); }
  void TearDown() override { SaveFailures::reset(); }

  static std::string reported(const char16_t* what) {
    ::testing::internal::CaptureStderr();
    SaveFailures::report(what);
    return ::testing::internal::GetCapturedStderr();
  }
};

TEST_F(SaveFailuresTest, EachFailureIsOneLineWithThePathAndTheSystemsReason) {
  wince::noteWriteFailure("/home/p/.config/sunnybeads/registry/x/gsv/.~tmp.1.0", EACCES);
  EXPECT_EQ(reported(u"gsv"),
            "sunnybeads: could not save \"gsv\" to "
            "/home/p/.config/sunnybeads/registry/x/gsv/.~tmp.1.0: Permission denied\n");
  // A failure the system gave no reason for still names what was being saved.
  const std::string line = reported(u"cfg");
  EXPECT_TRUE(line.starts_with("sunnybeads: could not save \"cfg\" to ")) << line;
  EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
}

TEST_F(SaveFailuresTest, TheNoticeIsDueOnceARun) {
  EXPECT_FALSE(SaveFailures::takeNotice());
  reported(u"gsv");
  reported(u"hs");
  EXPECT_TRUE(SaveFailures::takeNotice());
  EXPECT_FALSE(SaveFailures::takeNotice());
  reported(u"cfg");
  EXPECT_FALSE(SaveFailures::takeNotice()) << "a later failure only writes its line";
}

}  // namespace
