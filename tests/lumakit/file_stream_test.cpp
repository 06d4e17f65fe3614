/*
 * Exercises the file streams on real folders supplied by the fixture. Tests place input files in
 * the program folder and open them by name, while output streams write to the data folder, where a
 * later read of the same name finds the written copy first. The cases cover which names are
 * accepted, what each operation answers at the end of a file, which exception each bad argument
 * raises, and how closed streams behave. Failures are compared by exception code, so the kind of
 * exception matters and not just that one was thrown.
 */
#include <gtest/gtest.h>

#include <string>

#include "lumakit/support/ArchiveFixture.h"
#include "win/io/DFileInputStream.h"
#include "win/io/DFileName.h"
#include "win/io/DFileOutputStream.h"

using namespace archive_test;
using namespace zan::io;
using namespace zan::lang;

namespace {

class FileStreamTest : public ArchiveFixture {
 protected:
  // The file has to be on disk before the open, since opening a missing name raises an I/O
  // exception.
  DFileInputStreamPtr openLoose(const std::string& name, const Bytes& bytes) {
    putLoose(name, bytes);
    return DFileInputStream::open(ascii(name));
  }
};

DbyteArrayPtr arrayOf(const Bytes& bytes) {
  DbyteArrayPtr array = new DbyteArray(static_cast<int32_t>(bytes.size()));
  // The cast to uint8_t keeps the bit pattern of values from 0x80 up, whatever the signedness of
  // the source type.
  for (size_t i = 0; i < bytes.size(); ++i) array->data()[i] = static_cast<uint8_t>(bytes[i]);
  return array;
}

TEST_F(FileStreamTest, PathsNameFilesOfTheProgramFolder) {
  putLoose("langid", "en");
  putLoose("img/a.png", "png");
  // One leading slash or backslash is optional. An answer of 2, the length of "en", shows that
  // each spelling reached the same file.
  for (const char* path : {"langid", "/langid", "\\langid"}) {
    EXPECT_EQ(DFileInputStream::open(ascii(path))->available(), 2) << path;
  }
  EXPECT_EQ(DFileInputStream::open(ascii("/img/a.png"))->read(), 'p');
  EXPECT_EQ(DFileInputStream::open(ascii("img\\a.png"))->read(), 'p');
  EXPECT_EQ(codeOf([] { DFileInputStream::open(ascii("missing")); }), kIOException);
  EXPECT_EQ(codeOf([] { DFileInputStream::open(nullptr); }), kNullPointerException);
  EXPECT_EQ(codeOf([] { DFileInputStream::open(ascii("img")); }), kIOException);  // a folder
}

TEST_F(FileStreamTest, NamesThatCouldLeaveTheProgramFoldersAreRefused) {
  // This file really exists, so a stream that did follow a path to it would open it instead of
  // failing as missing.
  wince_test::writeAll(root / "secret", "outside");
  putLoose("sub/x", "inside");
  // A ".." component is refused wherever it stands, even in sub\..\x, which would resolve to a
  // name inside the folder. Two leading separators are refused in each mix of slashes. The
  // explicit length 6 keeps the trailing zero character as part of that name.
  const std::u16string refused[] = {
      u"../secret", u"/../secret", u"sub/../../secret",           u"sub\\..\\x", u"//secret",
      u"/\\secret", u"\\/secret",  std::u16string(u"sub/x\0", 6), u".."};
  for (const std::u16string& name : refused) {
    EXPECT_FALSE(DFileName::staysInProgramFolder(name));
    EXPECT_EQ(codeOf([&] { DFileInputStream::open(text(name)); }), kIOException);
    EXPECT_EQ(codeOf([&] { DFileOutputStream::open(text(name)); }), kIOException);
  }
  // Dots are harmless when they only touch other characters, as in "..x" and "x..", or when a
  // single dot is a whole component.
  for (std::u16string_view kept : {u"sub/x", u"/sub/x", u"sub/..x", u"sub/x..", u"./sub/x"}) {
    EXPECT_TRUE(DFileName::staysInProgramFolder(kept));
  }
  EXPECT_EQ(DFileInputStream::open(ascii("./sub/x"))->available(), 6);
}

TEST_F(FileStreamTest, EndOfFileByOperation) {
  DFileInputStreamPtr in = openLoose("f", "abc");
  DbyteArrayPtr b = new DbyteArray(4);
  // A short read answers the count it got, 3 of 4. At the end the array and raw reads answer 0,
  // and only the single-byte read raises the end-of-file exception, having no count to return.
  EXPECT_EQ(in->read(b, 0, 4), 3);
  EXPECT_EQ(in->read(b, 0, 4), 0);
  EXPECT_EQ(codeOf([&] { in->read(); }), kEOFException);
  uint8_t raw[2];
  EXPECT_EQ(in->read(raw, 2), 0);
  in->reset();
  EXPECT_EQ(in->read(raw, 2), 2);
  EXPECT_EQ(in->read(), 'c');
}

TEST_F(FileStreamTest, AvailableSkipAndResetMoveAsTold) {
  DFileInputStreamPtr in = openLoose("f", "0123456789");
  EXPECT_EQ(in->skip(3), 3);
  EXPECT_EQ(in->available(), 7);
  EXPECT_EQ(in->available(), 7);  // available leaves the position
  EXPECT_EQ(in->read(), '3');
  // A negative skip answers 0. Skipping 100 from position 4 of a 10-byte file goes far past the
  // end, and available() then answers 0, not a negative number.
  EXPECT_EQ(in->skip(-2), 0);
  EXPECT_EQ(in->skip(100), 100);  // past the end is allowed
  EXPECT_EQ(in->available(), 0);
  EXPECT_EQ(in->read(new DbyteArray(2), 0, 2), 0);
  in->reset();
  EXPECT_EQ(in->read(), '0');
}

TEST_F(FileStreamTest, ArrayTransfersCheckTheirArguments) {
  DFileInputStreamPtr in = openLoose("f", "abcdef");
  DFileOutputStreamPtr out = DFileOutputStream::open(ascii("/g"));
  DbyteArrayPtr b = new DbyteArray(4);
  struct Case {
    DbyteArrayPtr array;
    int32_t off, len;
    uint32_t code;
  };
  // With the 4-byte array, offset 5 is beyond the length and gives an I/O exception, as do a null
  // array and a zero length. Offset 4 equals the length, so it passes that test and fails the
  // range check instead, like 2 + 3 = 5.
  const Case cases[] = {
      {nullptr, 0, 1, kIOException},
      {b, 5, 1, kIOException},
      {b, 0, 0, kIOException},
      {new DbyteArray(0), 0, 0, kIOException},
      {b, -1, 1, kArrayIndexOutOfBoundsException},
      {b, 0, -1, kArrayIndexOutOfBoundsException},
      {b, 2, 3, kArrayIndexOutOfBoundsException},
      {b, 4, 1, kArrayIndexOutOfBoundsException},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codeOf([&] { in->read(c.array, c.off, c.len); }), c.code) << c.off << "," << c.len;
    EXPECT_EQ(codeOf([&] { out->write(c.array, c.off, c.len); }), c.code) << c.off << "," << c.len;
  }
  EXPECT_EQ(codeOf([&] { in->read(new DbyteArray(0)); }), kIOException);
  // The raw-pointer overloads use other codes than the array ones: null raises a null-pointer
  // exception, and a negative count the plain index exception.
  EXPECT_EQ(codeOf([&] { in->read(nullptr, 1); }), kNullPointerException);
  uint8_t raw[1];
  EXPECT_EQ(codeOf([&] { in->read(raw, -1); }), kIndexOutOfBoundsException);
  EXPECT_EQ(in->read(b, 2, 2), 2);  // nothing was read by the refused calls
  EXPECT_EQ(b->data()[2], 'a');
}

TEST_F(FileStreamTest, WrittenFilesGoToTheDataFolderAndReadBack) {
  putLoose("langid", "old contents");
  DFileOutputStreamPtr out = DFileOutputStream::open(ascii("/langid"));
  // Offset 1 and length 2 select "yz". The single write keeps 0x141 & 0xFF = 0x41, which is 'A'.
  out->write(arrayOf("xyz"), 1, 2);
  out->write(0x141);  // the low 8 bits
  out->flush();
  out->close();
  out->close();  // a second close does nothing
  EXPECT_EQ(wince_test::readAll(data / "langid"), "yzA");
  EXPECT_EQ(wince_test::readAll(program / "langid"), "old contents");
  // The length 3 is that of the written copy; the program folder's file has 12 bytes.
  EXPECT_EQ(DFileInputStream::open(ascii("langid"))->available(), 3);
  // Without a leading separator the name is still a file in the folder.
  DFileOutputStream::open(ascii("plain"))->write(arrayOf("p"));
  // The stream was a temporary released at the end of its statement, so the byte reached the file
  // without an explicit flush or close.
  EXPECT_EQ(wince_test::readAll(data / "plain"), "p");
  // Opening an existing file empties it.
  DFileOutputStream::open(ascii("/langid"));
  EXPECT_EQ(wince_test::readAll(data / "langid"), "");
}

TEST_F(FileStreamTest, ClosedStreamsFail) {
  DFileInputStreamPtr in = openLoose("f", "abc");
  DFileOutputStreamPtr out = DFileOutputStream::open(ascii("/g"));
  in->close();
  out->close();
  in->close();
  // The arguments below would be valid on an open stream, so the closed state alone accounts for
  // the I/O exceptions.
  EXPECT_EQ(codeOf([&] { in->read(); }), kIOException);
  EXPECT_EQ(codeOf([&] { in->available(); }), kIOException);
  EXPECT_EQ(codeOf([&] { in->read(new DbyteArray(1), 0, 1); }), kIOException);
  EXPECT_EQ(codeOf([&] { out->write(1); }), kIOException);
  EXPECT_EQ(codeOf([&] { out->flush(); }), kIOException);
  EXPECT_EQ(codeOf([&] { out->write(arrayOf("a"), 0, 1); }), kIOException);
  EXPECT_EQ(codeOf([&] { DFileOutputStream::open(nullptr); }), kNullPointerException);
}

}  // namespace
