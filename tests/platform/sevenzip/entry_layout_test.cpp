/*
 * Packs a small set of files with the 7zz command line tool, loads the archive into memory and
 * checks how entries are read back from it. The fixture's pack() supplies the archive bytes,
 * MemoryInput serves them through the library's read and seek callbacks, and openArchive must fill
 * a Database before extractEntry can use it. One test extracts files both with and without the
 * database's layout and compares the results with the originals. The others watch which byte range
 * a read touches, and what happens when the bytes change after the table has been read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/TempFolder.h"
#include "sevenzip/SevenZip.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::string;
using Files = std::vector<std::pair<std::string, Bytes>>;

// Bytes that do not compress.
Bytes noise(size_t size, uint32_t seed) {
  // A linear congruential generator that wraps at 32 bits. The top byte is taken because the low
  // bits of such a generator repeat after short periods. The same seed gives the same bytes, so
  // expected contents are stable between runs.
  Bytes bytes(size, '\0');
  for (char& byte : bytes) {
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<char>(seed >> 24);
  }
  return bytes;
}

// Compressible counterpart to noise(): counting(2000) gives "0\n" to "1999\n", which is 20 + 270 +
// 3600 + 5000 = 8890 bytes.
Bytes counting(int lines) {
  Bytes text;
  for (int i = 0; i < lines; ++i) text += std::to_string(i) + "\n";
  return text;
}

// Files, an empty one and folders among them, in the order the archiver is given them.
const Files kFiles = {
    {"a/noise.bin", noise(5000, 1)},
    {"a/b/count.txt", counting(2000)},
    {"empty.txt", ""},
    {"small.dat", "111 bytes or so"},
    {"c/more.bin", noise(700, 2) + counting(300)},
};

// An archive file in memory that notes the lowest and highest byte read since it was last asked.
struct MemoryInput : sevenzip::InputStream {
  Bytes bytes;
  uint64_t position = 0;
  // Starts at the maximum so that the first read lowers it whatever its position.
  uint64_t lowestRead = UINT64_MAX;
  // Index of the last byte read, not one past it.
  uint64_t highestRead = 0;

  explicit MemoryInput(Bytes file) : bytes(std::move(file)) {
    read = readMemory;
    seek = seekMemory;
    // The length is a separate copy of the size, so a test that replaces `bytes` has to set it
    // again: seeks are checked against `length`, reads against `bytes`.
    length = bytes.size();
  }
  void forgetReads() {
    lowestRead = UINT64_MAX;
    highestRead = 0;
  }

  // Hands out a pointer into `bytes` without copying, so the data holds only until `bytes`
  // changes. With 5000 bytes and position 4990, a request for 32 gives 10 bytes, notes 4990 to
  // 4999 and leaves the position at 5000.
  static int readMemory(sevenzip::InputStream* self, const void** data, size_t wanted,
                        size_t* size) {
    auto* in = static_cast<MemoryInput*>(self);
    // The position can lie behind the end once `bytes` has been replaced by something shorter;
    // clamping it keeps the subtraction below from wrapping.
    const uint64_t at = std::min<uint64_t>(in->position, in->bytes.size());
    *size = static_cast<size_t>(std::min<uint64_t>(wanted, in->bytes.size() - at));
    *data = in->bytes.data() + at;
    // A read at the end succeeds with size 0 and must not be noted, since `position + 0 - 1` would
    // name a byte that was not handed out.
    if (*size > 0) {
      in->lowestRead = std::min(in->lowestRead, in->position);
      in->highestRead = std::max(in->highestRead, in->position + *size - 1);
    }
    in->position += *size;
    return 0;
  }
  static int seekMemory(sevenzip::InputStream* self, uint64_t position) {
    auto* in = static_cast<MemoryInput*>(self);
    // Seeking exactly to the end is allowed. A seek beyond it fails and leaves the position as it
    // was.
    if (position > in->length) return 1;
    in->position = position;
    return 0;
  }
};

// Reads the 64-bit little-endian offset at bytes 12 to 19 of the 7z start header, highest byte
// first. The offset counts from the end of the 32-byte header, so callers add 32: bytes 10 27
// followed by zeros give 0x2710 = 10000, and the end header starts at 10032. The cast to uint8_t
// stops a negative char from smearing its sign over the upper bits. The archive must hold at least
// 20 bytes.
uint64_t tableOffsetOf(const Bytes& archive) {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(archive[12 + i]);
  return value;
}

// One way of packing kFiles, together with whether openArchive is expected to produce a layout for
// it.
struct Packing {
  const char* name;
  const char* options;  // for 7zz
  bool takenApart;      // whether reading an entry goes straight to it
};

// The first element is also used by index in the EntryLayoutReadTest cases, which need a packing
// that gets a layout, so its place matters. With -ms=off each file is compressed on its own;
// -ms=on lets files share one compressed block, and that case expects no layout.
const Packing kPackings[] = {
    {"LzmaPackedTable", "-m0=LZMA -ms=off -mf=off", true},
    {"LzmaPlainTable", "-m0=LZMA -ms=off -mf=off -mhc=off", true},
    {"Copy", "-m0=Copy -ms=off -mf=off", true},
    {"Lzma2", "-m0=LZMA2 -ms=off -mf=off", true},
    {"FilterBeforeLzma", "-m0=BCJ -m1=LZMA -ms=off", true},
    {"FourStreamFilter", "-m0=BCJ2 -m1=LZMA -m2=LZMA -m3=LZMA -mb0:1 -mb0s1:2 -mb0s2:3 -ms=off",
     true},
    {"Ppmd", "-m0=PPMd -ms=off", true},
    {"Deflate", "-m0=Deflate -ms=off", true},
    {"NoTimesNoAttributes", "-m0=LZMA -ms=off -mtm=off -mtc=off -mta=off", true},
    {"Solid", "-m0=LZMA -ms=on", false},
};

class EntryLayoutTest : public ::testing::TestWithParam<Packing> {
 protected:
  // The files packed as the case says.
  Bytes pack(const Files& files, const char* options) {
    // Each test gets its own fixture object and so its own folder_.
    const fs::path staging = folder_.path() / "staging";
    for (const auto& [name, bytes] : files) {
      fs::create_directories((staging / name).parent_path());
      // The temporary stream is closed at the end of this statement, so the file is complete on
      // disk before 7zz runs.
      std::ofstream(staging / name, std::ios::binary) << bytes;
    }
    const fs::path archive = folder_.path() / "packed.7z";
    // The "a" command updates an archive that already exists, so an old one would leak its entries
    // into the new one.
    fs::remove(archive);
    // Changing into the staging folder makes the stored names relative, such as "a/b/count.txt",
    // which is how kFiles spells them. The options stay unquoted so that the shell splits them
    // into separate switches.
    const std::string command = "cd '" + staging.string() + "' && 7zz a -t7z " + options +
                                " -bso0 -bsp0 '" + archive.string() + "' . >/dev/null";
    // A missing 7zz also ends here. The empty result is what the callers' ASSERT_FALSE on the
    // bytes catches.
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(archive, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  test_support::TempFolder folder_;
};

// An empty entry becomes an empty string without its data pointer being looked at.
Bytes bytesOf(const sevenzip::Extracted& extracted) {
  return extracted.size == 0
             ? Bytes()
             : Bytes(reinterpret_cast<const char*>(extracted.data.get()), extracted.size);
}

}  // namespace

TEST_P(EntryLayoutTest, EveryEntryReadsAsTheWalkThroughTheTableReadsIt) {
  const Packing& packing = GetParam();
  MemoryInput in(pack(kFiles, packing.options));
  ASSERT_FALSE(in.bytes.empty());
  sevenzip::Database database;
  ASSERT_EQ(sevenzip::openArchive(in, database), sevenzip::kOk);
  EXPECT_EQ(database.layout != nullptr, packing.takenApart);
  // Clearing the layout in a copy makes extractEntry work without it, while `database` keeps its
  // own. Both are then used on the same input.
  sevenzip::Database walked = database;
  walked.layout = nullptr;
  size_t files = 0;
  for (uint32_t i = 0; i < database.entries.size(); ++i) {
    const sevenzip::Entry& entry = database.entries[i];
    if (entry.isDirectory) continue;
    SCOPED_TRACE(entry.name);
    const auto file = std::find_if(kFiles.begin(), kFiles.end(),
                                   [&](const auto& f) { return f.first == entry.name; });
    // Has to be an ASSERT, because `file` is dereferenced below.
    ASSERT_NE(file, kFiles.end());
    ++files;
    sevenzip::Extracted direct;
    sevenzip::Extracted walking;
    ASSERT_EQ(sevenzip::extractEntry(in, database, i, 1 << 20, direct), sevenzip::kOk);
    ASSERT_EQ(sevenzip::extractEntry(in, walked, i, 1 << 20, walking), sevenzip::kOk);
    EXPECT_EQ(bytesOf(direct), file->second);
    EXPECT_EQ(bytesOf(walking), file->second);
  }
  // The lookup above catches names that do not belong; this count catches files missing from the
  // archive.
  EXPECT_EQ(files, kFiles.size());
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Packings, EntryLayoutTest, ::testing::ValuesIn(kPackings),
                         [](const auto& info) { return std::string(info.param.name); });

// A suite of its own because GoogleTest does not allow TEST_P and TEST_F in one suite. These tests
// have no parameter, so GetParam() must not be called in them.
class EntryLayoutReadTest : public EntryLayoutTest {};

// What makes a read cheap: it touches the entry's packed bytes and nothing of the table.
TEST_F(EntryLayoutReadTest, ReadingAnEntryReadsNoneOfTheTable) {
  MemoryInput in(pack(kFiles, kPackings[0].options));
  ASSERT_FALSE(in.bytes.empty());
  const uint64_t tableStart = 32 + tableOffsetOf(in.bytes);
  sevenzip::Database database;
  ASSERT_EQ(sevenzip::openArchive(in, database), sevenzip::kOk);
  for (uint32_t i = 0; i < database.entries.size(); ++i) {
    // Folders and empty files have no packed bytes to look for.
    if (database.entries[i].size == 0) continue;
    SCOPED_TRACE(database.entries[i].name);
    // Drops the reads made by openArchive and by the previous entry, which would otherwise widen
    // the range.
    in.forgetReads();
    sevenzip::Extracted entry;
    ASSERT_EQ(sevenzip::extractEntry(in, database, i, 1 << 20, entry), sevenzip::kOk);
    EXPECT_GE(in.lowestRead, 32u);
    EXPECT_LT(in.highestRead, tableStart);
  }
}

TEST_F(EntryLayoutReadTest, DamageFoundWhenAnEntryIsReadFailsThatEntryOnly) {
  MemoryInput in(pack(kFiles, kPackings[0].options));
  ASSERT_FALSE(in.bytes.empty());
  sevenzip::Database database;
  ASSERT_EQ(sevenzip::openArchive(in, database), sevenzip::kOk);
  ASSERT_NE(database.layout, nullptr);
  // Gives UINT32_MAX when no entry has the name. Both returns must have the same type for the
  // lambda's return type to be deduced.
  auto numberOf = [&](const std::string& name) {
    for (uint32_t i = 0; i < database.entries.size(); ++i) {
      if (database.entries[i].name == name) return i;
    }
    return UINT32_MAX;
  };
  // The intact copy serves twice: as the source of the shortened file and to restore the input at
  // the end.
  const Bytes good = in.bytes;
  const auto tableStart = static_cast<std::ptrdiff_t>(32 + tableOffsetOf(good));
  sevenzip::Extracted entry;
  // The packed bytes overwritten: every entry with data decodes wrongly or fails its checksum.
  std::fill(in.bytes.begin() + 32, in.bytes.begin() + tableStart, '\x5A');
  // The database was filled before the damage, so the failures come from the entry data and not
  // from opening. Entries of size 0 have no data to damage and still succeed.
  for (uint32_t i = 0; i < database.entries.size(); ++i) {
    EXPECT_EQ(sevenzip::extractEntry(in, database, i, 1 << 20, entry),
              database.entries[i].size == 0 ? sevenzip::kOk : sevenzip::kDataError)
        << database.entries[i].name;
  }
  // The file cut short since the table was read: what lay behind the cut is gone.
  in.bytes = good.substr(0, good.size() / 2);
  // Without this, seeks behind the cut would still be accepted.
  in.length = in.bytes.size();
  size_t failed = 0;
  for (uint32_t i = 0; i < database.entries.size(); ++i) {
    const sevenzip::Result result = sevenzip::extractEntry(in, database, i, 1 << 20, entry);
    // Which entries lie behind the cut depends on the order in the archive, so either result is
    // accepted here, and the count below demands at least one failure.
    EXPECT_TRUE(result == sevenzip::kOk || result == sevenzip::kDataError);
    failed += result == sevenzip::kDataError;
  }
  EXPECT_GT(failed, 0u);
  in.bytes = good;
  in.length = good.size();
  // The same database and input work again once the bytes are back, so the earlier errors left no
  // lasting mark.
  ASSERT_EQ(sevenzip::extractEntry(in, database, numberOf("small.dat"), 1 << 20, entry),
            sevenzip::kOk);
  EXPECT_EQ(bytesOf(entry), "111 bytes or so");
  // The data is intact here; the 5000 bytes simply exceed the limit of 100 passed in.
  EXPECT_EQ(sevenzip::extractEntry(in, database, numberOf("a/noise.bin"), 100, entry),
            sevenzip::kTooLarge);
}
