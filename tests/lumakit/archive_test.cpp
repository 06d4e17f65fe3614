/*
 * Checks reading packed archives by entry name, from lookup and decoding to stream reads and the
 * errors that damage brings. The open archive is state shared by the static calls of
 * D7zipInputStream, so one has to be opened before getSize or open can answer for a name.
 * ArchiveTest starts its tests with an archive made from kResources, while DamagedArchiveTest
 * leaves its tests to build a file, change its bytes and then open it. codeOf turns a raised
 * exception into a number, which tells an absent entry from a bad argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "lumakit/support/ArchiveFixture.h"
#include "win/io/D7zipInputStream.h"

using namespace archive_test;
using namespace zan::io;
using namespace zan::lang;

namespace {

// Serves both as the archive's content and as the expected answers. The binary entry passes its
// length, 3, because a string built from the bare literal would end at the zero byte.
const Files kResources = {
    {"img/a.png", "picture a"},      {"img/deep/b.bin", std::string("b\0\xFF", 3)},
    {"240x320.dat", "PATH=img\r\n"}, {"empty.txt", ""},
    {"Aa", "first of a hash pair"},  // "Aa" and "BB" hash alike
    {"BB", "second of a hash pair"}, {"ab7dg339", "a name that hashes to 0"},
};

class ArchiveTest : public ArchiveFixture {
 protected:
  void SetUp() override {
    ArchiveFixture::SetUp();
    openArchive(kResources);
  }

  // The stream is a temporary that lives until the end of the full expression, so it lasts while
  // drain reads it.
  Bytes contentOf(const std::string& path) { return drain(*D7zipInputStream::open(ascii(path))); }
};

TEST_F(ArchiveTest, FindsEveryEntryByNameWhateverTheSeparators) {
  for (const auto& [name, bytes] : kResources) {
    EXPECT_EQ(contentOf(name), bytes) << name;
    // The empty entry answers 0 here, which keeps it apart from the -1 of an absent one.
    EXPECT_EQ(D7zipInputStream::getSize(ascii(name)), static_cast<int32_t>(bytes.size())) << name;
  }
  for (const char* path : {"/img/a.png", "img/a.png", "img\\a.png", "\\img\\a.png"}) {
    EXPECT_EQ(contentOf(path), "picture a") << path;
  }
  EXPECT_EQ(contentOf("img\\deep/b.bin"), std::string("b\0\xFF", 3));
}

// A lookup by hash alone would mix these up: 65 * 31 + 97 and 66 * 31 + 66 are both 2112, and so
// is 67 * 31 + 35 for "C#". The full name has to decide, with case, whole 16-bit units and
// trailing spaces counted.
TEST_F(ArchiveTest, NamesWithTheSameHashNeverGiveAnotherEntrysBytes) {
  EXPECT_EQ(contentOf("Aa"), "first of a hash pair");
  EXPECT_EQ(contentOf("BB"), "second of a hash pair");
  // "C#" hashes like both but is not in the archive; U+0141 has the low byte of "A".
  for (std::u16string_view absent : {u"C#", u"\u0141a", u"aa", u"Aa "}) {
    EXPECT_EQ(D7zipInputStream::getSize(text(absent)), -1);
    EXPECT_EQ(codeOf([&] { D7zipInputStream::open(text(absent)); }), kIOException);
  }
}

TEST_F(ArchiveTest, MissingEntriesDirectoriesAndOverlongPaths) {
  const std::string longest = std::string(255, 'x');
  for (const std::string& path : {std::string("img"), std::string("img/"), std::string("nope"),
                                  std::string(""), std::string("/"), longest, longest + "x"}) {
    EXPECT_EQ(D7zipInputStream::getSize(ascii(path)), -1) << path;
    EXPECT_EQ(codeOf([&] { D7zipInputStream::open(ascii(path)); }), kIOException) << path;
  }
  // A null name raises even from getSize, which answers -1 for an empty name.
  EXPECT_EQ(codeOf([] { D7zipInputStream::open(nullptr); }), kNullPointerException);
  EXPECT_EQ(codeOf([] { D7zipInputStream::getSize(nullptr); }), kNullPointerException);
}

// The entry holds 9 bytes: 4 are read ("pict"), 2 skipped and 1 read ('e'), which leaves 2 for a
// request of 20. At the end the array read answers 0, while the single-byte and raw-pointer reads
// answer -1, so a caller must test for the value that fits the overload.
TEST_F(ArchiveTest, StreamOperationsAtTheEndOfTheData) {
  D7zipInputStreamPtr in = D7zipInputStream::open(ascii("img/a.png"));
  EXPECT_EQ(in->available(), D7zipInputStream::getSize(ascii("img/a.png")));
  DbyteArrayPtr b = new DbyteArray(20);
  EXPECT_EQ(in->read(b, 2, 4), 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b->data()) + 2, 4), "pict");
  EXPECT_EQ(in->skip(-5), 0);
  EXPECT_EQ(in->skip(2), 2);
  EXPECT_EQ(in->read(), 'e');
  EXPECT_EQ(in->read(b, 0, 20), 2);
  EXPECT_EQ(in->available(), 0);
  EXPECT_EQ(in->read(b, 0, 20), 0);
  EXPECT_EQ(in->read(), -1);
  EXPECT_EQ(in->skip(10), 0);
  uint8_t raw[4];
  EXPECT_EQ(in->read(raw, 4), -1);
  in->reset();
  EXPECT_EQ(in->read(raw, 4), 4);
  EXPECT_EQ(in->read(b), 5);
  // A closed stream answers as it does at its end and does not raise.
  in->close();
  EXPECT_EQ(in->available(), 0);
  EXPECT_EQ(in->read(), -1);
  EXPECT_EQ(in->read(b, 0, 1), 0);
}

TEST_F(ArchiveTest, ArrayReadsCheckTheirRange) {
  D7zipInputStreamPtr in = D7zipInputStream::open(ascii("img/a.png"));
  DbyteArrayPtr b = new DbyteArray(4);
  struct Range {
    int32_t off, len;
  };
  // The array has 4 elements. Offset 5 is refused even with length 0, whereas offset 4 with length
  // 0 is the accepted empty range at the end.
  for (Range bad : {Range{-1, 1}, Range{0, -1}, Range{0, 5}, Range{4, 1}, Range{5, 0}}) {
    EXPECT_EQ(codeOf([&] { in->read(b, bad.off, bad.len); }), kArrayIndexOutOfBoundsException)
        << bad.off << "," << bad.len;
  }
  EXPECT_EQ(codeOf([&] { in->read(nullptr, 0, 1); }), kNullPointerException);
  EXPECT_EQ(in->read(b, 4, 0), 0);
  EXPECT_EQ(in->available(), 9);
}

TEST_F(ArchiveTest, EmptyEntryOpensAsAnEmptyStream) {
  D7zipInputStreamPtr in = D7zipInputStream::open(ascii("empty.txt"));
  EXPECT_EQ(in->available(), 0);
  EXPECT_EQ(in->read(), -1);
}

TEST_F(ArchiveTest, OpensAreIndependentAndOutliveTheArchive) {
  D7zipInputStreamPtr first = D7zipInputStream::open(ascii("BB"));
  D7zipInputStreamPtr second = D7zipInputStream::open(ascii("BB"));
  EXPECT_EQ(first->read(), 's');
  EXPECT_EQ(second->available(), 21);
  D7zipInputStream::closeArchive();
  D7zipInputStream::closeArchive();  // a second close does nothing
  // The other 20 bytes still come after the archive is closed, so an open stream must not depend
  // on the archive staying open.
  EXPECT_EQ(drain(*first), "econd of a hash pair");
  EXPECT_EQ(codeOf([] { D7zipInputStream::getSize(ascii("BB")); }), kIOException);
  EXPECT_EQ(codeOf([] { D7zipInputStream::open(ascii("BB")); }), kIOException);
  D7zipInputStream::openArchive(ascii("game.dat"));
  EXPECT_EQ(contentOf("BB"), "second of a hash pair");
}

TEST_F(ArchiveTest, OpeningAnotherArchiveClosesTheFirst) {
  makeArchive({{"other.txt", "other"}}, "other.dat");
  D7zipInputStream::openArchive(ascii("/other.dat"));
  EXPECT_EQ(contentOf("other.txt"), "other");
  // An archive is open but lacks this name, so the answer is -1; with no archive open the same
  // call raises.
  EXPECT_EQ(D7zipInputStream::getSize(ascii("img/a.png")), -1);
  // A failed open leaves no archive open.
  EXPECT_EQ(codeOf([] { D7zipInputStream::openArchive(ascii("missing.dat")); }), kIOException);
  EXPECT_EQ(codeOf([] { D7zipInputStream::getSize(ascii("other.txt")); }), kIOException);
  EXPECT_EQ(codeOf([] { D7zipInputStream::openArchive(nullptr); }), kNullPointerException);
}

class DamagedArchiveTest : public ArchiveFixture {};

// Bytes that do not compress, so an entry's packed data is about as long as the entry.
Bytes noise(size_t size) {
  Bytes bytes(size, '\0');
  uint32_t state = 12345;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    // The top byte is taken because the low bits of such a generator repeat after short cycles.
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

// The archive with its start header saying the entry table lies `offset` bytes behind the start
// header and is `size` bytes long, the header's own CRC made to match, so only the claim is wrong.
Bytes withEntryTable(Bytes archive, uint64_t offset, uint64_t size) {
  // Both fields are 64-bit little-endian. They must be written before the CRC is computed, because
  // it covers bytes 12 to 31.
  for (int i = 0; i < 8; ++i) {
    archive[12 + i] = static_cast<char>(offset >> (8 * i));
    archive[20 + i] = static_cast<char>(size >> (8 * i));
  }
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 12; i < 32; ++i) {
    crc ^= static_cast<uint8_t>(archive[i]);
    // One bit of the reflected CRC-32: 0u - (crc & 1u) is all ones when the low bit is set and
    // zero otherwise, so the polynomial is applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc = ~crc;
  for (int i = 0; i < 4; ++i) archive[8 + i] = static_cast<char>(crc >> (8 * i));
  return archive;
}

uint64_t littleEndianAt(const Bytes& bytes, size_t at) {
  uint64_t value = 0;
  // Goes from the highest byte down, so bytes 5A 01 followed by zeros give 0x15A. The cast keeps a
  // byte above 0x7F from being sign-extended into the upper bits.
  for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

TEST_F(DamagedArchiveTest, EntryTablesClaimingMoreThanTheFileHoldsAreRefused) {
  makeArchive({{"a.txt", noise(3000)}, {"b.txt", "bee"}});
  const Bytes good = wince_test::readAll(program / "game.dat");
  const uint64_t offset = littleEndianAt(good, 12);
  const uint64_t size = littleEndianAt(good, 20);
  // The claims below count on the table ending exactly where the file ends, with offsets measured
  // from behind the 32-byte header.
  ASSERT_EQ(32 + offset + size, good.size());
  // The same claims with a matching CRC still open: the rewriting alone breaks nothing.
  wince_test::writeAll(program / "game.dat", withEntryTable(good, offset, size));
  D7zipInputStream::openArchive(ascii("game.dat"));
  EXPECT_EQ(D7zipInputStream::open(ascii("b.txt"))->available(), 3);
  D7zipInputStream::closeArchive();
  struct Claim {
    const char* what;
    uint64_t offset, size;
  };
  // The last two overflow 64 bits: 32 + (2^64 - 11) wraps to 21, and offset + (2^64 - offset)
  // wraps to 0. A check that adds before it compares would take both for positions inside the
  // file.
  const Claim claims[] = {
      {"one byte past the end", offset, size + 1},
      {"starting past the end", good.size(), size},
      {"a table of 3 TiB", offset, uint64_t{3} << 40},
      {"an offset that wraps around", ~uint64_t{0} - 10, size},
      {"a size that wraps the offset around", offset, ~uint64_t{0} - offset + 1},
  };
  for (const Claim& claim : claims) {
    wince_test::writeAll(program / "game.dat", withEntryTable(good, claim.offset, claim.size));
    EXPECT_EQ(codeOf([] { D7zipInputStream::openArchive(ascii("game.dat")); }), kIOException)
        << claim.what;
  }
}

TEST_F(DamagedArchiveTest, ArchiveWithoutFilesFindsNothing) {
  // The tree holds folders and no file. Running 7zz from inside dirs makes the stored names begin
  // at "only".
  fs::create_directories(root / "dirs" / "only" / "folders");
  ASSERT_EQ(std::system(("cd '" + (root / "dirs").string() + "' && 7zz a -t7z -bso0 -bsp0 '" +
                         (program / "game.dat").string() + "' only")
                            .c_str()),
            0);
  D7zipInputStream::openArchive(ascii("game.dat"));
  EXPECT_EQ(D7zipInputStream::getSize(ascii("only")), -1);
  EXPECT_EQ(codeOf([] { D7zipInputStream::open(ascii("only/folders")); }), kIOException);
}

TEST_F(DamagedArchiveTest, DamageRaisesIOException) {
  // The noise keeps a.txt's packed data long, so the 32 bytes overwritten further down stay within
  // it and b.txt still decodes.
  makeArchive({{"a.txt", noise(3000)}, {"b.txt", "bee"}});
  const Bytes good = wince_test::readAll(program / "game.dat");
  struct Damage {
    const char* what;
    std::function<Bytes(Bytes)> apply;
  };
  const Damage opens[] = {
      {"empty file", [](Bytes) { return Bytes(); }},
      {"not an archive", [](Bytes b) { return Bytes(b.size(), 'x'); }},
      {"truncated", [](Bytes b) { return b.substr(0, b.size() / 2); }},
      {"bad signature", [](Bytes b) { return b.replace(0, 2, "7Y"); }},
      {"header cut short", [](Bytes b) { return b.substr(0, b.size() - 3); }},
  };
  for (const Damage& damage : opens) {
    wince_test::writeAll(program / "game.dat", damage.apply(good));
    EXPECT_EQ(codeOf([] { D7zipInputStream::openArchive(ascii("game.dat")); }), kIOException)
        << damage.what;
  }
  // Packed data overwritten behind the signature header: the table still reads, the entries
  // fail to decode.
  Bytes packed = good;
  for (size_t i = 32; i < 64; ++i) packed[i] = '\xFF';
  wince_test::writeAll(program / "game.dat", packed);
  D7zipInputStream::openArchive(ascii("game.dat"));
  // The size comes from the table, so the damage shows when the entry is opened, not when it is
  // measured.
  EXPECT_EQ(D7zipInputStream::getSize(ascii("a.txt")), 3000);
  EXPECT_EQ(codeOf([] { D7zipInputStream::open(ascii("a.txt")); }), kIOException);
  EXPECT_EQ(D7zipInputStream::open(ascii("b.txt"))->available(), 3);
}

TEST_F(DamagedArchiveTest, EntriesAboveTheSizeLimitAreRefused) {
  // One byte over the limit. The size is still reported in full, the refusal comes from open, and
  // the small neighbour stays readable.
  const size_t big = static_cast<size_t>(D7zipInputStream::kMaxEntrySize) + 1;
  makeArchive({{"big.bin", std::string(big, '\0')}, {"small.bin", "ok"}});
  D7zipInputStream::openArchive(ascii("game.dat"));
  EXPECT_EQ(D7zipInputStream::getSize(ascii("big.bin")), static_cast<int32_t>(big));
  EXPECT_EQ(codeOf([] { D7zipInputStream::open(ascii("big.bin")); }), kIOException);
  EXPECT_EQ(D7zipInputStream::open(ascii("small.bin"))->available(), 2);
}

}  // namespace
