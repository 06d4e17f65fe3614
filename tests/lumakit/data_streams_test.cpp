/*
 * Checks byte-array streams, the big-endian data streams layered on them, and the print stream.
 * The written helper captures what a data output stream produces, and reader wraps given bytes for
 * a data input stream, so the format is checked in both directions and by round trip. The plain
 * reads signal the end of data through their result, whereas the typed reads raise an exception.
 * Nothing in the bytes marks a value's type, so values have to be read in the order they were
 * written.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lumakit/support/FrameworkTestSupport.h"
#include "win/io/DByteArrayInputStream.h"
#include "win/io/DByteArrayOutputStream.h"
#include "win/io/DDataInputStream.h"
#include "win/io/DDataOutputStream.h"
#include "win/io/DPrintStream.h"

using namespace zan::io;
using namespace zan::lang;

using namespace test_support;

namespace {

DDataInputStreamPtr reader(const Bytes& bytes) {
  return new DDataInputStream(new DByteArrayInputStream(arrayOf(bytes)));
}

// Runs `write` on a data stream over a byte-array stream and answers the bytes written.
Bytes written(const std::function<void(DDataOutputStream&)>& write) {
  // The sink is kept in its own pointer because the bytes are fetched from it, not from the data
  // stream wrapped around it.
  DByteArrayOutputStreamPtr sink = new DByteArrayOutputStream();
  DDataOutputStreamPtr out = new DDataOutputStream(sink);
  write(*out);
  return bytesOf(sink->toByteArray());
}

}  // namespace

TEST(ByteArrayInputStream, EndOfDataByOperation) {
  DByteArrayInputStreamPtr in = new DByteArrayInputStream(arrayOf({1, 2, 3, 4}));
  DbyteArrayPtr target = new DbyteArray(10);
  EXPECT_EQ(in->read(target, 0, 10), 4);
  // At the end of the data the array read answers 0, while the single-byte and raw-pointer reads
  // answer -1. A raw read of length 0 answers 0 even there.
  EXPECT_EQ(in->read(target, 0, 10), 0);
  EXPECT_EQ(in->read(), -1);
  uint8_t raw[4];
  EXPECT_EQ(in->read(raw, 4), -1);
  EXPECT_EQ(in->read(raw, 0), 0);
  in->reset();
  EXPECT_EQ(in->read(), 1);
  // One byte has been read since the reset, so a request for 4 gets the remaining 3.
  EXPECT_EQ(in->read(raw, 4), 3);
  in->close();
  EXPECT_EQ(in->available(), 0);
  EXPECT_EQ(in->read(), -1);
}

TEST(ByteArrayInputStream, SkipAndAvailable) {
  DByteArrayInputStreamPtr in = new DByteArrayInputStream(arrayOf({1, 2, 3, 4, 5}));
  EXPECT_EQ(in->skip(-5), 0);
  EXPECT_EQ(in->available(), 5);
  EXPECT_EQ(in->skip(2), 2);
  EXPECT_EQ(in->read(), 3);
  // Of the 5 bytes, 2 were skipped and 1 was read, so a skip of 100 is cut to the 2 that are left.
  EXPECT_EQ(in->skip(100), 2);
  EXPECT_EQ(in->available(), 0);
}

TEST(ByteArrayStreams, RangesAreChecked) {
  DByteArrayInputStreamPtr in = new DByteArrayInputStream(arrayOf({1, 2, 3, 4}));
  DByteArrayOutputStreamPtr out = new DByteArrayOutputStream();
  DbyteArrayPtr four = new DbyteArray(4);
  struct Case {
    int32_t off, len;
  };
  // The last case guards against overflow: INT32_MAX + INT32_MAX wraps to -2 in 32 bits, so a
  // check that compares the sum with the length would let it through.
  const Case bad[] = {{-1, 1}, {0, -1}, {0, 5}, {3, 2}, {4, 1}, {INT32_MAX, INT32_MAX}};
  for (const Case& c : bad) {
    EXPECT_EQ(codeOf([&] { in->read(four, c.off, c.len); }), kIndexOutOfBoundsException);
    EXPECT_EQ(codeOf([&] { out->write(four, c.off, c.len); }), kIndexOutOfBoundsException);
  }
  EXPECT_EQ(in->available(), 4) << "a refused read moves nothing";
  EXPECT_EQ(out->size(), 0);
  EXPECT_EQ(codeOf([&] { in->read(nullptr, 0, 1); }), kNullPointerException);
  EXPECT_EQ(codeOf([&] { out->write(nullptr, 0, 1); }), kNullPointerException);
  // The cast selects the raw-pointer overload.
  EXPECT_EQ(codeOf([&] { in->read(static_cast<uint8_t*>(nullptr), 1); }), kNullPointerException);
  uint8_t raw[1];
  EXPECT_EQ(codeOf([&] { in->read(raw, -1); }), kIndexOutOfBoundsException);
  EXPECT_EQ(codeOf([] { DByteArrayInputStreamPtr s = new DByteArrayInputStream(nullptr); }),
            kNullPointerException);
  out->close();
  // A closed output stream refuses writes, unlike the input stream, which just answers as if at
  // its end.
  EXPECT_EQ(codeOf([&] { out->write(1); }), kNullPointerException) << "write after close";
}

TEST(ByteArrayOutputStream, GrowsAsTheRulesSay) {
  DByteArrayOutputStreamPtr single = new DByteArrayOutputStream();
  EXPECT_EQ(single->capacity(), 64);
  for (int i = 0; i < 64; ++i) single->write(i);
  EXPECT_EQ(single->capacity(), 64);
  // The 64 writes before this one fill the first buffer exactly, so byte 65 is the one that makes
  // it grow.
  single->write(64);
  EXPECT_EQ(single->capacity(), 128);
  Bytes all = bytesOf(single->toByteArray());
  ASSERT_EQ(all.size(), 65u);
  for (int i = 0; i < 65; ++i) EXPECT_EQ(all[i], i);

  DByteArrayOutputStreamPtr bulk = new DByteArrayOutputStream();
  bulk->write(new DbyteArray(100), 0, 100);
  // The 100 bytes do not fit in the first 64, and the new capacity is the sum of both, 64 + 100.
  EXPECT_EQ(bulk->capacity(), 164);
  bulk->reset();
  EXPECT_EQ(bulk->toByteArray()->length(), 0);
  // A reset drops the content and keeps the buffer for reuse.
  EXPECT_EQ(bulk->capacity(), 164);
}

TEST(DataStreams, WrittenBytesAreBigEndian) {
  struct Case {
    const char* what;
    std::function<void(DDataOutputStream&)> write;
    Bytes bytes;
  };
  // Text starts with a two-byte count of encoded bytes, not characters, so the euro sign counts 3.
  // Unit 0 takes the two bytes C0 80, which keeps a zero byte out of the text. writeByte keeps the
  // low 8 bits, so 0x1FF becomes FF.
  const Case cases[] = {
      {"int -2", [](DDataOutputStream& o) { o.writeInt(-2); }, {0xFF, 0xFF, 0xFF, 0xFE}},
      {"int max", [](DDataOutputStream& o) { o.writeInt(INT32_MAX); }, {0x7F, 0xFF, 0xFF, 0xFF}},
      {"long",
       [](DDataOutputStream& o) { o.writeLong(0x0000000100000002LL); },
       {0, 0, 0, 1, 0, 0, 0, 2}},
      {"byte", [](DDataOutputStream& o) { o.writeByte(0x1FF); }, {0xFF}},
      {"short", [](DDataOutputStream& o) { o.writeShort(-2); }, {0xFF, 0xFE}},
      {"empty text", [](DDataOutputStream& o) { o.writeUTF(new DString(u"")); }, {0, 0}},
      {"unit 0",
       [](DDataOutputStream& o) { o.writeUTF(new DString(std::u16string(1, 0))); },
       {0, 2, 0xC0, 0x80}},
      {"euro",
       [](DDataOutputStream& o) { o.writeUTF(new DString(u"\u20AC")); },
       {0, 3, 0xE2, 0x82, 0xAC}},
      {"ascii", [](DDataOutputStream& o) { o.writeUTF(new DString(u"Ab")); }, {0, 2, 'A', 'b'}},
      {"e acute",
       [](DDataOutputStream& o) { o.writeUTF(new DString(u"\u00E9")); },
       {0, 2, 0xC3, 0xA9}},
  };
  for (const Case& c : cases) EXPECT_EQ(written(c.write), c.bytes) << c.what;
}

TEST(DataStreams, RoundTripsAtTheLimits) {
  const int32_t ints[] = {0, 1, -1, INT32_MIN, INT32_MAX, 0x12345678};
  const int64_t longs[] = {0, -1, INT64_MIN, INT64_MAX, 0x0102030405060708LL};
  // The units stand at the borders of the encoded lengths: U+007F takes one byte, U+0080 and
  // U+07FF two, U+0800 and U+FFFF three. The string holding unit 0 is built by count because a
  // literal would end there. The last text is a surrogate pair, which must come back as the same
  // two units.
  const std::u16string texts[] = {u"",
                                  u"level",
                                  std::u16string(1, 0),
                                  u"\u00FC\u00DF",
                                  u"\uFFFF\u0800\u07FF\u0080\u007F",
                                  u"\xD83D\xDE00"};
  Bytes bytes = written([&](DDataOutputStream& o) {
    for (int32_t v : ints) o.writeInt(v);
    for (int64_t v : longs) o.writeLong(v);
    for (const auto& t : texts) o.writeUTF(new DString(t));
    for (int v : {0, 1, 127, 128, 255, -128}) o.writeByte(v);
  });
  DDataInputStreamPtr in = reader(bytes);
  for (int32_t v : ints) EXPECT_EQ(in->readInt(), v);
  for (int64_t v : longs) EXPECT_EQ(in->readLong(), v);
  for (const auto& t : texts) EXPECT_EQ(std::u16string(in->readUTF()->view()), t);
  // The six single bytes are read back in different ways: 1 as true, 128 as -128 when signed, 255
  // as itself when unsigned.
  EXPECT_EQ(in->readByte(), 0);
  EXPECT_TRUE(in->readBoolean());
  EXPECT_EQ(in->readUnsignedByte(), 127);
  EXPECT_EQ(in->readByte(), -128);
  EXPECT_EQ(in->readUnsignedByte(), 255);
  EXPECT_EQ(in->readByte(), -128);
  // The values above used up the bytes exactly, so one more read finds the end.
  EXPECT_EQ(codeOf([&] { in->readByte(); }), kEOFException);
}

TEST(DataStreams, ShortsReadSignedAndUnsigned) {
  EXPECT_EQ(reader({0xFF, 0xFE})->readShort(), -2);
  // The same two bytes read as 65534, and taking 65536 away gives the signed -2.
  EXPECT_EQ(reader({0xFF, 0xFE})->readUnsignedShort(), 65534);
  EXPECT_EQ(reader({0x80, 0x00})->readShort(), -32768);
}

TEST(DataStreams, TypedReadsRaiseEofAtTheEnd) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::function<void(DDataInputStream&)> read;
  };
  // Each input stops short of what its read needs; the first text, for instance, promises 5 bytes
  // and has 3. A partial value must raise and not be returned.
  const Case cases[] = {
      {"int from 3 bytes", {1, 2, 3}, [](DDataInputStream& i) { i.readInt(); }},
      {"long from 7 bytes", {1, 2, 3, 4, 5, 6, 7}, [](DDataInputStream& i) { i.readLong(); }},
      {"short from 1 byte", {1}, [](DDataInputStream& i) { i.readShort(); }},
      {"byte from nothing", {}, [](DDataInputStream& i) { i.readByte(); }},
      {"boolean from nothing", {}, [](DDataInputStream& i) { i.readBoolean(); }},
      {"text cut short", {0, 5, 'a', 'b', 'c'}, [](DDataInputStream& i) { i.readUTF(); }},
      {"text without count", {0}, [](DDataInputStream& i) { i.readUTF(); }},
      {"readFully", {1, 2}, [](DDataInputStream& i) { i.readFully(new DbyteArray(3)); }},
  };
  for (const Case& c : cases) {
    DDataInputStreamPtr in = reader(c.bytes);
    EXPECT_EQ(codeOf([&] { c.read(*in); }), kEOFException) << c.what;
  }
}

TEST(DataStreams, MalformedTextIsRefused) {
  const Bytes malformed[] = {
      {0, 1, 0xC3},              // two-byte form cut by the count
      {0, 2, 0xE2, 0x82},        // three-byte form cut by the count
      {0, 2, 0xC3, 0x41},        // second byte not a continuation
      {0, 3, 0xE2, 0x41, 0xAC},  // middle byte not a continuation
      {0, 3, 0xE2, 0x82, 0x41},  // last byte not a continuation
      {0, 1, 0x80},              // stray continuation byte
      {0, 1, 0xBF},
      {0, 1, 0xF0},  // four-byte forms do not exist
      {0, 1, 0xFF},
  };
  for (const Bytes& bytes : malformed) {
    DDataInputStreamPtr in = reader(Bytes(bytes.begin(), bytes.end()));
    EXPECT_EQ(codeOf([&] { in->readUTF(); }), kUTFDataFormatException);
    // The count says how far the record reaches, so even a failed decode leaves the stream behind
    // the record.
    EXPECT_EQ(in->available(), 0) << "the record's bytes were read in full";
  }
  // C0 80 has to be accepted because it is the form writeUTF gives to unit 0.
  EXPECT_EQ(std::u16string(reader({0, 2, 0xC0, 0x80})->readUTF()->view()), std::u16string(1, 0))
      << "overlong forms are accepted";
}

TEST(DataStreams, TooLongTextWritesNothing) {
  DByteArrayOutputStreamPtr sink = new DByteArrayOutputStream();
  DDataOutputStreamPtr out = new DDataOutputStream(sink);
  // The count is a 16-bit number, so 65535 encoded bytes is the most a record can hold. 21846
  // units of 3 bytes make 65538; one unit fewer would fit exactly.
  std::u16string justFits(65535, u'a');
  std::u16string tooLong(21846, u'\u0800');  // 65538 bytes
  EXPECT_EQ(codeOf([&] { out->writeUTF(new DString(tooLong)); }), kUTFDataFormatException);
  // Not even the count was written, so the encoded length must be known before the first byte goes
  // out.
  EXPECT_EQ(sink->size(), 0);
  out->writeUTF(new DString(justFits));
  // The 65535 bytes of text and the 2 of the count.
  EXPECT_EQ(sink->size(), 65537);
  EXPECT_EQ(codeOf([&] { out->writeUTF(nullptr); }), kNullPointerException);
}

TEST(DataStreams, ByteArrayOutputToStringReadsOneRecord) {
  DByteArrayOutputStreamPtr sink = new DByteArrayOutputStream();
  DDataOutputStreamPtr out = new DDataOutputStream(sink);
  out->writeUTF(new DString(u"hello"));
  // The sink's bytes are decoded as one counted text record, so the two count bytes do not appear
  // in the result.
  EXPECT_EQ(std::u16string(sink->toString()->view()), u"hello");
}

TEST(DataStreams, NullWrappedStreamRaisesOnFirstUse) {
  // Constructing over null is allowed, and the exception waits until the first read or write.
  DDataInputStreamPtr in = new DDataInputStream(nullptr);
  EXPECT_EQ(codeOf([&] { in->readInt(); }), kNullPointerException);
  DDataOutputStreamPtr out = new DDataOutputStream(nullptr);
  EXPECT_EQ(codeOf([&] { out->writeInt(1); }), kNullPointerException);
}

TEST(PrintStream, WithoutTargetDropsEverything) {
  // With no stream behind it, writing, flushing and closing must pass quietly, whereas a data
  // output stream over null raises on its first write.
  DPrintStreamPtr quiet = new DPrintStream();
  quiet->write(65);
  quiet->write(new DbyteArray(3));
  quiet->flush();
  quiet->close();
  DByteArrayOutputStreamPtr sink = new DByteArrayOutputStream();
  DPrintStreamPtr loud = new DPrintStream(sink);
  loud->write(65);
  loud->write(arrayOf({66, 67}));
  EXPECT_EQ(bytesOf(sink->toByteArray()), (Bytes{65, 66, 67}));
}
