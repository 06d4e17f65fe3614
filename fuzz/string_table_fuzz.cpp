// Loads arbitrary bytes as a string table, in the form the first byte chooses (even: byte lines,
// odd: string records), with includes reaching into a small archive and back into the table
// itself. Only a damaged record may raise (UTFDataFormatException); nothing may crash or leak.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "ResourceLookup.h"
#include "StringManager.h"
#include "support/OwnFolder.h"
#include "support/Survives.h"
#include "win/io/D7zipInputStream.h"
#include "wince/WinCE.h"

using namespace gamelib;
using namespace zan::io;
using namespace zan::lang;
using fuzzing::survivesIf;

namespace {

constexpr size_t kMaxInput = 1 << 16;
const char* const kKeys[] = {"", "a", "k", "PATH", "MORE_GAME_URL0"};

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A program folder with an archive of two includable files, one of each form.
const std::filesystem::path& programFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path root = fuzzing::ownFolder();
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    writeFile(root / "inc.txt", "a\r\nb=c\r\n");
    writeFile(root / "inc.dat", std::string("\x00\x03"
                                            "a=b\x00\x02"
                                            "c\n",
                                            9));
    const std::string command = "cd '" + root.string() +
                                "' && 7zz a -t7z -m0=LZMA -ms=off -bso0 -bsp0 game.dat inc.txt "
                                "inc.dat && rm inc.txt inc.dat";
    if (std::system(command.c_str()) != 0) abort();
    wince::testing::setModulePath((root / "sunnybeads").string());
    D7zipInputStream::openArchive(DString::fromAscii("game.dat"));
    // Run before the folder's own removal, which was registered first.
    atexit([] { D7zipInputStream::closeArchive(); });
    return root;
  }();
  return folder;
}

void readTable(int32_t flag) {
  StringManagerPtr strings = new StringManager();
  strings->load(DString::fromAscii("t.dat"), flag);
  for (const char* key : kKeys) {
    DStringPtr value = strings->getString(DString::fromAscii(key));
    StringManager::split(value, u';');
  }
  StringManager::split(StringManager::loadText(DString::fromAscii("/t.dat"), flag), u'\n');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > kMaxInput) return 0;
  const int32_t flag =
      (data[0] & 1) != 0 ? StringManager::kStringRecords : StringManager::kByteLines;
  writeFile(programFolder() / "t.dat",
            std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  // Only a table of string records can be malformed: its modified UTF-8.
  survivesIf([&] { readTable(flag); },
             [flag](uint32_t code) {
               return flag == StringManager::kStringRecords && code == kUTFDataFormatException;
             });
  return 0;
}
