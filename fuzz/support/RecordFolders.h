// The record stores of a fuzz process: a player's home of its own, and the folder of one store
// as the registry stand-in keeps it, so a target can put any bytes under any value name there
// and read them back through the record store.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "support/OwnFolder.h"
#include "support/Survives.h"
#include "win/lang/DString.h"
#include "win/lang/DbyteArray.h"
#include "win/microedition/midlet/DMIDlet.h"
#include "win/microedition/rms/DRecordStore.h"

namespace fuzzing {

// The game as the record stores see it: they are kept under the application's name.
class NamedGame : public zan::microedition::midlet::DMIDlet {
 public:
  void destroyApp(bool) override {}
  void pauseApp() override {}
  void startApp() override {}
  void tick() override {}
  zan::lang::DStringPtr getAppProperty(zan::lang::DStringPtr key) override {
    return key->view() == u"app.name" ? new zan::lang::DString(u"SunnyBeads") : nullptr;
  }
};

// Points the player's folders into the process's own folder; call before any store is opened.
inline const std::filesystem::path& playerHome() {
  static const std::filesystem::path home = [] {
    const std::filesystem::path root = ownFolder() / "home";
    std::filesystem::create_directories(root);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    zan::microedition::midlet::DMIDlet::setHostApplication(new NamedGame);
    return root;
  }();
  return home;
}

// The folder that holds the values of store `name`, found once by writing a record and looking
// where it landed; every record is removed again.
inline std::filesystem::path storeFolder(const std::u16string& name) {
  using zan::microedition::rms::DRecordStore;
  const std::filesystem::path& home = playerHome();
  {
    auto store = DRecordStore::openRecordStore(new zan::lang::DString(name), true);
    store->addRecord(new zan::lang::DbyteArray(1), 0, 1);
  }
  std::filesystem::path found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
    if (entry.is_regular_file() && entry.path().filename() == "1")
      found = entry.path().parent_path();
  }
  check(!found.empty());
  emptyFolder(found);
  return found;
}

inline void writeFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzzing
