// PNG and JPEG decoding from fixtures encoded here with libpng and libjpeg.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/PictureEncoding.h"
#include "common/SurfacePixels.h"
#include "common/TempFolder.h"
#include "displaykit/DisplayKit.h"

using namespace displaykit;

namespace {

using test_support::Bytes;
using test_support::encodeJpeg;
using test_support::encodePng;
using test_support::JpegPicture;
using test_support::PngPicture;

// The tests encode a small picture in memory, hand the bytes to a decoder and either compare the
// resulting RGB565 surface with known values or expect null. Damaged input is mostly made from a
// good encoding: bytes are cut off, flipped or overwritten at chunk and marker positions found by
// a byte search. The later tests go one layer up, where the memory loader chooses a decoder by
// signature and the file loader takes a backslash path in UTF-16. Files for those are written
// below a temporary folder that the fixture owns.
Bytes Repeat(const Bytes& pixel, size_t count) {
  Bytes out;
  for (size_t i = 0; i < count; ++i) out.insert(out.end(), pixel.begin(), pixel.end());
  return out;
}

std::vector<uint16_t> PixelsOf(const KeyedSurfacePtr& image) {
  return test_support::pixelsOf(*image->surface);
}

// ---- PNG ----

struct PngCase {
  const char* name;
  // Filled in the order width, height, colour type, bit depth, packed rows, palette, palette
  // alphas; trailing members may be left out.
  PngPicture fixture;
  // The expected surface, row by row from the top left, so its length is width times height.
  std::vector<uint16_t> pixels;
};

TEST(PngDecodingTest, ConvertsEveryColourTypeToRgb565) {
  // A 4 bit grey sample is widened to 8 bits by repeating it: 0x8 becomes 0x88, which is 136, and
  // 0xF becomes 255.
  const uint16_t grey136 = RGB565(136, 136, 136);
  const std::vector<std::array<uint8_t, 3>> palette = {
      {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  // Channels lose their low bits without rounding: (7, 3, 7) becomes 0x0000 while (8, 4, 8)
  // becomes 0x0821, one step in each channel. A palette entry with alpha 0 becomes kColourKey, but
  // one with alpha 128 keeps its colour. Packed samples are read from the high bits down, so
  // 0b00011011 at 2 bits gives the indices 0, 1, 2, 3. A tRNS list shorter than the palette leaves
  // the remaining entries opaque.
  const std::vector<PngCase> cases = {
      {"rgb edge colours",
       {3,
        2,
        PNG_COLOR_TYPE_RGB,
        8,
        {255, 255, 255, 0, 0, 0, 255, 0, 255, 7, 3, 7, 8, 4, 8, 255, 0, 0}},
       {0xFFFF, 0x0000, kColourKey, 0x0000, 0x0821, 0xF800}},
      {"rgba drops alpha, even zero",
       {2, 1, PNG_COLOR_TYPE_RGBA, 8, {255, 0, 0, 0, 0, 255, 0, 128}},
       {0xF800, 0x07E0}},
      {"palette with a transparent entry",
       {2, 2, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2, 3}, palette, {255, 128, 255, 0}},
       {0xF800, 0x07E0, 0x001F, kColourKey}},
      {"packed palette with a short tRNS",
       {4, 1, PNG_COLOR_TYPE_PALETTE, 2, {0b00011011}, palette, {0}},
       {kColourKey, 0x07E0, 0x001F, 0xFFFF}},
      {"palette without tRNS",
       {4, 1, PNG_COLOR_TYPE_PALETTE, 8, {3, 2, 1, 0}, palette},
       {0xFFFF, 0x001F, 0x07E0, 0xF800}},
      {"grey", {3, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 255, 128}}, {0x0000, 0xFFFF, 0x8410}},
      {"grey 1 bit", {4, 1, PNG_COLOR_TYPE_GRAY, 1, {0b10110000}}, {0xFFFF, 0, 0xFFFF, 0xFFFF}},
      {"grey 4 bit", {2, 1, PNG_COLOR_TYPE_GRAY, 4, {0xF8}}, {0xFFFF, grey136}},
      {"grey with alpha",
       {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {200, 0, 8, 255}},
       {RGB565(200, 200, 200), RGB565(8, 8, 8)}},
      {"rgb 16 bit keeps the high bytes",
       {1, 1, PNG_COLOR_TYPE_RGB, 16, {0xFF, 0xFF, 0x12, 0x34, 0x80, 0x00}},
       {RGB565(0xFF, 0x12, 0x80)}},
      {"rgba 16 bit",
       {1, 1, PNG_COLOR_TYPE_RGBA, 16, {0x00, 0x01, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00}},
       {0x07E0}},
      {"grey 16 bit", {1, 1, PNG_COLOR_TYPE_GRAY, 16, {0xAB, 0xCD}}, {RGB565(0xAB, 0xAB, 0xAB)}},
  };
  for (const auto& c : cases) {
    const Bytes png = encodePng(c.fixture);
    auto image = DecodePng(png.data(), png.size());
    ASSERT_TRUE(image) << c.name;
    // Pixels may hold the kColourKey value, as the transparent palette entries do, yet the image
    // itself reports no key.
    EXPECT_EQ(image->colourKey, kNoColourKey) << c.name;
    EXPECT_EQ(image->surface->width, c.fixture.width) << c.name;
    EXPECT_EQ(image->surface->height, c.fixture.height) << c.name;
    EXPECT_EQ(PixelsOf(image), c.pixels) << c.name;
  }
}

PngPicture InterlacedGradient() {
  // The empty lists are rows, palette and alphas, and the last value asks for interlacing. At 7 x
  // 5 each of the seven interlace passes holds at least one pixel; with four columns or four rows
  // some would be empty.
  PngPicture fixture{7, 5, PNG_COLOR_TYPE_RGB, 8, {}, {}, {}, true};
  for (int y = 0; y < fixture.height; ++y) {
    for (int x = 0; x < fixture.width; ++x) {
      // The largest samples are 6 * 40 = 240 and 4 * 60 = 240, so the casts lose nothing, and no
      // two pixels of the picture are the same.
      fixture.rows.insert(fixture.rows.end(),
                          {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60), 77});
    }
  }
  return fixture;
}

TEST(PngDecodingTest, ReadsInterlacedImages) {
  const Bytes png = encodePng(InterlacedGradient());
  auto image = DecodePng(png.data(), png.size());
  ASSERT_TRUE(image);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      EXPECT_EQ(image->surface->At(x, y), RGB565(x * 40, y * 60, 77)) << x << "," << y;
    }
  }
}

TEST(PngDecodingTest, TruncatedDataGivesNullUntilTheImageDataIsComplete) {
  const Bytes png = encodePng(InterlacedGradient());
  // The closing IEND chunk has no data: four bytes of length, four of type and four of checksum.
  constexpr size_t kEndChunkBytes = 12;
  for (size_t length = 0; length < png.size(); ++length) {
    auto image = DecodePng(png.data(), length);
    // A cut before the closing chunk must fail. From there on either result is accepted, but a
    // picture that does come back must have the right width.
    if (length < png.size() - kEndChunkBytes) {
      EXPECT_FALSE(image) << length;
    } else if (image) {
      EXPECT_EQ(image->surface->width, 7);
    }
  }
}

// The offset of a chunk's type in the file, or 0.
size_t ChunkOffset(const Bytes& png, const char* type) {
  // The search starts behind the eight signature bytes and compares raw bytes without walking the
  // chunks, so the first match wins. The chunk's length field lies four bytes before the result
  // and its data four bytes after it.
  for (size_t i = 8; i + 4 <= png.size(); ++i) {
    if (std::equal(type, type + 4, png.begin() + static_cast<ptrdiff_t>(i))) return i;
  }
  return 0;
}

// The CRC-32 that PNG stores behind each chunk, worked out bit by bit. It covers the chunk's type
// and data but not its length field.
uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
  }
  return ~crc;
}

// Overwrites four bytes in place, high byte first: 0x01020304 is stored as 01 02 03 04. The caller
// makes sure that at + 3 is inside the buffer.
void PutBigEndian(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// A PNG whose header claims the given size (with a valid checksum) over a 1 x 1 image.
Bytes PngClaiming(uint32_t width, uint32_t height) {
  Bytes png = encodePng({1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}});
  const size_t type = ChunkOffset(png, "IHDR");
  // The header data is 13 bytes long and starts with width and height, four bytes each, right
  // behind the type.
  PutBigEndian(png, type + 4, width);
  PutBigEndian(png, type + 8, height);
  // Written last, because the checksum covers both patched fields. With a stale one the header
  // could be refused for its checksum, and the size limits would go untested.
  PutBigEndian(png, type + 4 + 13, Crc32(png.data() + type, 4 + 13));
  return png;
}

TEST(PngDecodingTest, DamagedOrOversizedDataGivesNull) {
  const Bytes good = encodePng(InterlacedGradient());
  Bytes badImageData = good;
  // Four bytes of type and the two byte zlib header are skipped, so the flipped byte belongs to
  // the compressed data.
  badImageData[ChunkOffset(good, "IDAT") + 6] ^= 0x55;
  Bytes badHeaderChecksum = good;
  // Type and 13 data bytes lie before the checksum; the header fields themselves stay intact.
  badHeaderChecksum[ChunkOffset(good, "IHDR") + 4 + 13] ^= 1;
  Bytes garbageAfterSignature(good.begin(), good.begin() + 8);
  // Eight genuine signature bytes are followed by 56 bytes of filler, so a check of the signature
  // alone would let this through.
  garbageAfterSignature.resize(64, 0xA5);
  // The size cases exceed the limit on one side at a time, then on both. The 64 x 64 claim is
  // within the limits and fails because the data holds a single pixel.
  const struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"damaged image data", badImageData},
      {"damaged header checksum", badHeaderChecksum},
      {"garbage after the signature", garbageAfterSignature},
      {"too wide", PngClaiming(kMaxSurfaceSide + 1, 1)},
      {"too high", PngClaiming(1, kMaxSurfaceSide + 1)},
      {"huge", PngClaiming(0x7FFFFFFF, 0x7FFFFFFF)},
      {"zero width", PngClaiming(0, 1)},
      {"claims more than it holds", PngClaiming(64, 64)},
      {"no signature", Bytes(good.begin() + 1, good.end())},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(DecodePng(c.data.data(), c.data.size())) << c.name;
  }
  EXPECT_FALSE(DecodePng(nullptr, 0));
}

TEST(PngDecodingTest, TheLargestSideIsAccepted) {
  // One bit per pixel packs eight pixels into a byte, so the row needs kMaxSurfaceSide / 8 bytes.
  // Together with the case one pixel wider, this fixes the limit as inclusive.
  const Bytes png =
      encodePng({kMaxSurfaceSide, 1, PNG_COLOR_TYPE_GRAY, 1, Bytes(kMaxSurfaceSide / 8, 0xFF)});
  auto image = DecodePng(png.data(), png.size());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->surface->width, kMaxSurfaceSide);
}

// ---- JPEG ----

// Within one step of each RGB565 channel: JPEG is lossy even at full quality.
void ExpectNear565(uint16_t actual, uint16_t expected, const std::string& what) {
  // The operands are promoted to int, so the difference may be negative before abs. An expected
  // red of 204 is step 25, and 24 to 26 pass.
  EXPECT_LE(std::abs((actual >> 11) - (expected >> 11)), 1) << what;
  EXPECT_LE(std::abs(((actual >> 5) & 63) - ((expected >> 5) & 63)), 1) << what;
  EXPECT_LE(std::abs((actual & 31) - (expected & 31)), 1) << what;
}

TEST(JpegDecodingTest, DecodesColourGreyAndProgressiveImages) {
  // Flat colours leave the lossy steps no detail to blur, so one expected pixel serves the whole
  // picture. The sizes 5 x 3 and 9 x 9 do not fill whole 8 x 8 blocks, which checks that the
  // padding is cropped. Each Repeat count is width times height.
  const struct {
    const char* name;
    JpegPicture fixture;
    uint16_t pixel;
  } cases[] = {
      {"colour", {16, 16, 3, Repeat({204, 102, 52}, 256)}, RGB565(204, 102, 52)},
      {"odd size", {5, 3, 3, Repeat({20, 220, 120}, 15)}, RGB565(20, 220, 120)},
      {"grey", {8, 8, 1, Repeat({128}, 64)}, RGB565(128, 128, 128)},
      {"progressive", {9, 9, 3, Repeat({250, 250, 10}, 81), true}, RGB565(250, 250, 10)},
  };
  for (const auto& c : cases) {
    const Bytes jpeg = encodeJpeg(c.fixture);
    auto image = DecodeJpeg(jpeg.data(), jpeg.size());
    ASSERT_TRUE(image) << c.name;
    EXPECT_EQ(image->colourKey, kNoColourKey);
    // The size must match before the pixel loop means anything, since an empty surface would pass
    // it.
    ASSERT_EQ(image->surface->width, c.fixture.width) << c.name;
    ASSERT_EQ(image->surface->height, c.fixture.height) << c.name;
    for (uint16_t pixel : PixelsOf(image)) ExpectNear565(pixel, c.pixel, c.name);
  }
}

// Finds the first 0xFF 0xDA pair, the marker that opens the scan. The size of the data is returned
// when there is none, so callers check for that before they use the offset.
size_t StartOfScan(const Bytes& jpeg) {
  for (size_t i = 0; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) return i;
  }
  return jpeg.size();
}

TEST(JpegDecodingTest, TruncatedHeadersGiveNullAndTruncatedScansDecodeWhatThereIs) {
  JpegPicture fixture{16, 16, 3, {}};
  for (int i = 0; i < 256; ++i) {
    // Red climbs from 0 to 255 over the 256 pixels while green and blue stay fixed.
    fixture.pixels.insert(fixture.pixels.end(), {static_cast<uint8_t>(i), 90, 200});
  }
  const Bytes jpeg = encodeJpeg(fixture);
  const size_t scan = StartOfScan(jpeg);
  ASSERT_LT(scan, jpeg.size());
  for (size_t length = 0; length < jpeg.size(); ++length) {
    auto image = DecodeJpeg(jpeg.data(), length);
    // At length == scan the marker itself is still cut off, so there is no picture data yet. Past
    // it both outcomes are accepted, provided a returned picture has the full width.
    if (length <= scan) {
      EXPECT_FALSE(image) << length;
    } else if (image) {
      EXPECT_EQ(image->surface->width, 16) << length;
    }
  }
  // Without its end-of-image marker the picture is whole.
  auto whole = DecodeJpeg(jpeg.data(), jpeg.size());
  // The two bytes left out are the end marker 0xFF 0xD9; the scan data before them is complete.
  auto withoutEnd = DecodeJpeg(jpeg.data(), jpeg.size() - 2);
  ASSERT_TRUE(whole);
  ASSERT_TRUE(withoutEnd);
  EXPECT_EQ(PixelsOf(whole), PixelsOf(withoutEnd));
}

TEST(JpegDecodingTest, DamagedOrOversizedDataGivesNull) {
  const Bytes good = encodeJpeg({8, 8, 1, Repeat({128}, 64)});
  Bytes noFrame = good;
  // 0xFF 0xC0 opens the baseline frame header, which holds the picture's size and components. With
  // the marker changed, no usable frame comes before the scan.
  for (size_t i = 0; i + 1 < noFrame.size(); ++i) {
    if (noFrame[i] == 0xFF && noFrame[i + 1] == 0xC0) noFrame[i + 1] = 0xC8;  // JPG extension
  }
  const struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"not a JPEG", Bytes(100, 0x42)},
      {"only the start marker", Bytes{0xFF, 0xD8}},
      {"no frame header", noFrame},
      {"too wide", encodeJpeg({kMaxSurfaceSide + 1, 1, 1, Bytes(kMaxSurfaceSide + 1, 0)})},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(DecodeJpeg(c.data.data(), c.data.size())) << c.name;
  }
  EXPECT_FALSE(DecodeJpeg(nullptr, 0));
}

// libjpeg decodes past damage in the scan with a warning, making up the pixels it lost: such a
// picture counts as one that does not decode.
TEST(JpegDecodingTest, AScanWithDamagedOrMissingDataGivesNull) {
  JpegPicture fixture{64, 64, 3, {}};
  for (int i = 0; i < 64 * 64; ++i) {
    // Red wraps round at 256 through the cast, and blue reaches 4095 / 16 = 255 at most. The quick
    // changes in red give a long scan to damage.
    fixture.pixels.insert(fixture.pixels.end(),
                          {static_cast<uint8_t>(i * 7), 90, static_cast<uint8_t>(i / 16)});
  }
  const Bytes good = encodeJpeg(fixture);
  const size_t scan = StartOfScan(good);
  // Leaves room for the damage: the middle is then at least 20 bytes past the marker, beyond the
  // 14 bytes that marker and scan header take for three components.
  ASSERT_LT(scan + 40, good.size());
  // The undamaged picture has to decode, or the nulls below would prove nothing about the damage.
  ASSERT_TRUE(DecodeJpeg(good.data(), good.size()));
  const size_t middle = scan + (good.size() - scan) / 2;
  Bytes cutShort(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(middle));
  Bytes earlyEnd = good;
  earlyEnd[middle] = 0xFF;
  earlyEnd[middle + 1] = 0xD9;
  Bytes strayMarker = good;
  strayMarker[middle] = 0xFF;
  strayMarker[middle + 1] = 0xD5;  // a restart marker where none belongs
  const struct {
    const char* name;
    Bytes data;
  } cases[] = {{"cut short in the scan", cutShort},
               {"an end marker inside the scan", earlyEnd},
               {"a stray restart marker", strayMarker}};
  for (const auto& c : cases) {
    EXPECT_FALSE(DecodeJpeg(c.data.data(), c.data.size())) << c.name;
  }
}

// ---- Loading from memory and from files ----

TEST(ImageLoadingTest, MemoryIsReadAsPngByItsSignatureAndAsJpegOtherwise) {
  const Bytes png = encodePng({1, 1, PNG_COLOR_TYPE_RGB, 8, {255, 0, 0}});
  const Bytes jpeg = encodeJpeg({8, 8, 1, Repeat({255}, 64)});
  // The range is given as a begin and an end pointer, with the end one past the last byte.
  auto fromPng = LoadImageMemory(png.data(), png.data() + png.size());
  ASSERT_TRUE(fromPng);
  EXPECT_EQ(fromPng->surface->At(0, 0), 0xF800);
  auto fromJpeg = LoadImageMemory(jpeg.data(), jpeg.data() + jpeg.size());
  ASSERT_TRUE(fromJpeg);
  EXPECT_EQ(fromJpeg->surface->width, 8);
  // A PNG signature settles the choice: when the PNG decoder then fails, the JPEG behind the
  // signature is not tried.
  Bytes signatureThenJpeg(png.begin(), png.begin() + 8);
  signatureThenJpeg.insert(signatureThenJpeg.end(), jpeg.begin(), jpeg.end());
  EXPECT_FALSE(LoadImageMemory(signatureThenJpeg.data(),
                               signatureThenJpeg.data() + signatureThenJpeg.size()));
  // Equal pointers make an empty range, which gives null even though the address is valid.
  EXPECT_FALSE(LoadImageMemory(png.data(), png.data()));
  EXPECT_FALSE(LoadImageMemory(nullptr, nullptr));
}

// Gives each test its own temporary folder with an "img" folder inside it, and turns host paths
// into the form that the loader expects.
class ImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.made());
    std::filesystem::create_directories(folder_ / "img");
  }

  void Write(const std::filesystem::path& path, const Bytes& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // out before a test loads the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // The device form of a host path: "/" becomes "\".
  static std::u16string DevicePath(const std::filesystem::path& path) {
    std::u16string out = path.u16string();
    for (char16_t& unit : out) {
      if (unit == u'/') unit = u'\\';
    }
    return out;
  }

  test_support::TempFolder root_{"displaykit-files"};
  // Must stay declared after root_: members are initialised in declaration order, and this one
  // reads root_.
  const std::filesystem::path folder_ = root_.path();
};

TEST_F(ImageFileTest, LoadsAFileByItsBackslashPath) {
  Write(folder_ / "img" / "back.png",
        encodePng({2, 1, PNG_COLOR_TYPE_RGB, 8, {0, 0, 255, 0, 255, 0}}));
  auto image = LoadImageFile(DevicePath(folder_ / "img" / "back.png"));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->colourKey, kNoColourKey);
  EXPECT_EQ(PixelsOf(image), (std::vector<uint16_t>{0x001F, 0x07E0}));
}

TEST_F(ImageFileTest, NamesBeyondAsciiAreFound) {
  // The two letters take two and three bytes in UTF-8 but one unit each in UTF-16, so a loader
  // that copied units to bytes would miss the file.
  const std::filesystem::path name = folder_ / std::filesystem::path(u8"b\u00e9\u6c34.jpg");
  Write(name, encodeJpeg({8, 8, 1, Repeat({0}, 64)}));
  EXPECT_TRUE(LoadImageFile(DevicePath(name)));
}

TEST_F(ImageFileTest, NamesThatAreNotUtf8AreFoundByTheirEscapedBytes) {
  // The file stand-in reads the byte 0xFF of a name as the unit U+DCFF; so does the loader.
  const std::string name = "b\xFF.jpg";
  Write(folder_ / name, encodeJpeg({8, 8, 1, Repeat({0}, 64)}));
  // The escaped unit is 0xDC00 + 0xFF. It is appended by hand because the byte 0xFF is not valid
  // UTF-8 for DevicePath to convert.
  EXPECT_TRUE(LoadImageFile(DevicePath(folder_) + u"\\b\xDCFF.jpg"));
  // An unpaired surrogate that stands for no byte names no file.
  EXPECT_FALSE(LoadImageFile(DevicePath(folder_) + u"\\b\xD800.jpg"));
}

TEST_F(ImageFileTest, MissingFoldersEmptyAndUndecodableFilesGiveNull) {
  // Covers each way to fail in turn: no such file, a folder in place of a file, a file without
  // bytes, a file in neither format, and an empty path.
  Write(folder_ / "empty.png", {});
  Write(folder_ / "text.png", Bytes{'h', 'e', 'l', 'l', 'o'});
  EXPECT_FALSE(LoadImageFile(DevicePath(folder_ / "img" / "missing.png")));
  EXPECT_FALSE(LoadImageFile(DevicePath(folder_ / "img")));
  EXPECT_FALSE(LoadImageFile(DevicePath(folder_ / "empty.png")));
  EXPECT_FALSE(LoadImageFile(DevicePath(folder_ / "text.png")));
  EXPECT_FALSE(LoadImageFile(u""));
}

}  // namespace
