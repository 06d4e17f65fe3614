// The sound manager over the game's own resource lookup: sounds from a real 7z archive.
#include <gtest/gtest.h>

#include "SoundManager.h"
#include "lumakit/support/ArchiveFixture.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "lumakit/support/PlayerFixture.h"
#include "win/lang/DStringArray.h"
#include "win/lang/DintArray.h"

namespace sound_manager_test {
namespace {

using player_test::DPlayer;
using player_test::SoundOutput;

// Packs generated samples and modules into an archive and has a SoundManager find, size and play
// them through the game's own lookup, with the sound output opened offline. The manager gets names
// without an extension and settles on a file for each in init; play then loads that file on
// demand. The output's opener is static, so it is put back to null after the test.
class SoundManagerArchiveTest : public archive_test::ArchiveFixture {
 protected:
  void SetUp() override {
    ArchiveFixture::SetUp();
    SoundOutput::close();
    SoundOutput::setOpener(player_test::openOffline);
  }
  void TearDown() override {
    // The manager lets go of its players while the output and the archive still exist.
    manager->release();
    SoundOutput::close();
    SoundOutput::setOpener(nullptr);
    ArchiveFixture::TearDown();
  }

  gamelib::SoundManagerPtr manager = new gamelib::SoundManager;
};

TEST_F(SoundManagerArchiveTest, SoundsAreFoundSizedAndPlayedFromTheArchive) {
  const soundkit_test::Bytes wave =
      soundkit_test::makeConstantWave(player_test::kRate, 1000, player_test::kLevel);
  // snd/click is there as both a sample and a module; the sample has to win.
  openArchive({{"snd/click.wav", test_support::bytesText(wave)},
               {"snd/click.mod", test_support::bytesText(soundkit_test::makeModule())},
               {"snd/theme.mod", test_support::bytesText(soundkit_test::makeModule())}});
  zan::lang::DStringArrayPtr names = new zan::lang::DStringArray(3);
  names->set(0, zan::lang::DString::fromAscii("snd/click"));
  names->set(1, zan::lang::DString::fromAscii("snd/theme"));
  names->set(2, zan::lang::DString::fromAscii("snd/missing"));
  manager->init(names, new zan::lang::DintArray(3), new zan::lang::DintArray(3), 1, true);
  EXPECT_EQ(std::u16string(manager->info(0)->name->view()), u"snd/click.wav");
  EXPECT_EQ(manager->info(0)->size, static_cast<int32_t>(wave.size()));
  EXPECT_EQ(std::u16string(manager->info(1)->name->view()), u"snd/theme.mod");
  // A name without a file keeps its place in the list with a null name, so the indices of the
  // others do not shift.
  EXPECT_TRUE(manager->info(2)->name.isNull());
  player_test::DPlayerPtr click = manager->play(0, false, 0);
  ASSERT_FALSE(click.isNull());
  EXPECT_STREQ(click->getClassName(), "DPlayerWav");
  player_test::DPlayerPtr theme = manager->play(1, true, 0);
  ASSERT_FALSE(theme.isNull());
  // Channels below kMusicChannels belong to modules.
  EXPECT_LT(theme->channel(), player_test::kMusicChannels);
  EXPECT_TRUE(manager->play(2, false, 0).isNull());
}

}  // namespace
}  // namespace sound_manager_test
