// Test fixtures for the resource archive and the files beside the program: a fresh program
// folder and user data folder (see WinceFixture), 7z archives built in the test with the 7-Zip
// command line tool (LZMA, non-solid, as the game's own archive), and loose files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lumakit/support/FrameworkTestSupport.h"
#include "platform/wince/support/WinceFixture.h"
#include "win/io/D7zipInputStream.h"
#include "win/io/DInputStream.h"
#include "win/lang/DString.h"

namespace archive_test {

namespace fs = std::filesystem;

using Bytes = std::string;
// An archive's files, in the order they are handed to the archiver.
using Files = std::vector<std::pair<std::string, Bytes>>;

// Builds a 7z archive of `files` at `target`: LZMA, every file in its own folder. Folders of the
// names become directory entries. Answers false when the archiver failed.
inline bool build7z(const fs::path& staging, const Files& files, const fs::path& target) {
  fs::create_directories(staging);
  std::vector<std::string> tops;
  for (const auto& [name, bytes] : files) {
    wince_test::writeAll(staging / name, bytes);
    const std::string top = name.substr(0, name.find('/'));
    if (std::find(tops.begin(), tops.end(), top) == tops.end()) tops.push_back(top);
  }
  fs::remove(target);
  std::string command = "cd '" + staging.string() +
                        "' && 7zz a -t7z -m0=LZMA -ms=off -bso0 -bsp0 '" + target.string() + "' --";
  for (const std::string& top : tops) command += " '" + top + "'";
  return std::system(command.c_str()) == 0;
}

using test_support::ascii;
using test_support::text;

// Every byte left in the stream, through read().
inline Bytes drain(zan::io::DInputStream& in) {
  Bytes bytes;
  for (int32_t c = in.read(); c != -1; c = in.read()) bytes.push_back(static_cast<char>(c));
  return bytes;
}

// The code of the framework exception that an action raises, 0 when none.
using test_support::codeOf;

class ArchiveFixture : public wince_test::WinceFixture {
 protected:
  void TearDown() override {
    zan::io::D7zipInputStream::closeArchive();
    WinceFixture::TearDown();
  }

  // Builds `name` in the program folder from `files`.
  void makeArchive(const Files& files, const std::string& name = "game.dat") {
    const fs::path staging = root / ("staging-" + std::to_string(archives_++));
    ASSERT_TRUE(build7z(staging, files, program / name));
  }

  void openArchive(const Files& files) {
    makeArchive(files);
    zan::io::D7zipInputStream::openArchive(ascii("game.dat"));
  }

  // A loose file in the program folder.
  void putLoose(const std::string& name, const Bytes& bytes) {
    wince_test::writeAll(program / name, bytes);
  }

 private:
  int archives_ = 0;
};

}  // namespace archive_test
