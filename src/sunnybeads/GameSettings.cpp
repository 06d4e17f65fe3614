// The settings record of store "cfg": three signed bytes, the sound-effect volume, the music
// volume and the highest level reached. Whether sound is on is not kept.
#include <algorithm>
#include <cstdint>

#include "Game.h"
#include "GameSaveStore.h"
#include "win/io/DByteArrayInputStream.h"
#include "win/io/DByteArrayOutputStream.h"
#include "win/io/DDataInputStream.h"
#include "win/io/DDataOutputStream.h"

namespace sunnybeads {

using zan::io::DByteArrayInputStream;
using zan::io::DByteArrayOutputStream;
using zan::io::DByteArrayOutputStreamPtr;
using zan::io::DDataInputStream;
using zan::io::DDataInputStreamPtr;
using zan::io::DDataOutputStream;
using zan::io::DDataOutputStreamPtr;
using zan::lang::DbyteArrayPtr;
using zan::lang::DString;
using zan::lang::DStringPtr;

namespace {

constexpr int32_t kHighestStorableLevel = INT8_MAX;  // the byte's range

DStringPtr settingsStore() {
  return new DString(u"cfg");
}

}  // namespace

void Game::saveSettings() {
  GameSaveStore::absorbingFailures([&] {
    DByteArrayOutputStreamPtr bytes = new DByteArrayOutputStream();
    DDataOutputStreamPtr out = new DDataOutputStream(bytes);
    const bool withSound = !soundManager.isNull();
    out->writeByte(withSound ? soundManager->getSoundVolume() : kDefaultSoundVolume);
    out->writeByte(withSound ? soundManager->getMusicVolume() : kDefaultMusicVolume);
    out->writeByte(std::clamp(highestLevel, 0, kHighestStorableLevel));
    DbyteArrayPtr record = bytes->toByteArray();
    out->close();
    GameSaveStore::writeRecord(settingsStore(), record);
  });
}

void Game::loadSettings() {
  GameSaveStore::absorbingFailures([&] {
    DbyteArrayPtr record = GameSaveStore::readRecord(settingsStore());
    if (record.isNull()) return;
    // Field by field: what was decoded before a short record ended stays applied.
    DDataInputStreamPtr in = new DDataInputStream(new DByteArrayInputStream(record));
    const int32_t soundVolume = in->readByte();
    if (!soundManager.isNull()) soundManager->setSoundVolume(soundVolume);
    const int32_t musicVolume = in->readByte();
    if (!soundManager.isNull()) soundManager->setMusicVolume(musicVolume);
    // Only levels that exist can have been reached.
    highestLevel = std::clamp(in->readByte(), 0, std::max(levelCount - 1, 0));
  });
}

}  // namespace sunnybeads
