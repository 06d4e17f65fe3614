/*
 * Reads the bytes of a 7z entry table into Streams and writes, for a folder, a small table and
 * start header that make it a complete archive. Both encodedTableOf and layoutOf go through
 * readStreams, which takes the blocks in their stored order and then has placePackedStreams turn
 * packed sizes into file positions, and both end in loneEntryOf. The readers share one TableReader
 * whose position each step moves, so a read must stay in its place even where its value is
 * dropped. Whatever does not fit ends as nullopt, never as a partial result.
 */
#include "sevenzip/detail/Layout.h"

#include <array>

#include "sevenzip/detail/TableReader.h"

namespace sevenzip {

namespace {

// Property ids of the entry table.
enum : uint8_t {
  kEnd = 0x00,
  kHeader = 0x01,
  kMainStreamsInfo = 0x04,
  kFilesInfo = 0x05,
  kPackInfo = 0x06,
  kUnpackInfo = 0x07,
  kSubStreamsInfo = 0x08,
  kSize = 0x09,
  kCrc = 0x0A,
  kFolder = 0x0B,
  kCodersUnpackSize = 0x0C,
  kNumUnpackStream = 0x0D,
  kEmptyStream = 0x0E,
  kName = 0x11,
};

constexpr uint8_t kSignature[] = {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C};
constexpr uint8_t kVersion[] = {0, 4};
// The signature takes bytes 0 to 5, the version 6 and 7 and a checksum 8 to 11, so the table's
// offset starts at byte 12 and its 8 bytes put the size at 20.
constexpr size_t kTableOffsetAt = 12;
constexpr size_t kTableSizeAt = 20;
// libarchive takes at most 4 coders a folder; a coder of more streams than this is none the
// game could meet.
constexpr uint64_t kMaxCoders = 4;
constexpr uint64_t kMaxCoderStreams = 32;

struct Folder {
  // Both ends are offsets into the table the folder was read from, so loneTableOf must be given
  // that same table.
  size_t recordStart = 0;  // the folder's record in the table, copied as it stands
  size_t recordEnd = 0;
  uint64_t packedStreams = 0;
  // Index into packSizes and packStarts; the folder's packed streams follow one another from here.
  uint64_t firstPackStream = 0;
  std::vector<uint64_t> unpackSizes;  // one per output stream of its coders
  size_t mainOutput = 0;              // the output no other coder reads: the entry's bytes
  bool hasCrc = false;
  uint32_t crc = 0;
};

struct Streams {
  uint64_t packPosition = 0;
  std::vector<uint64_t> packSizes;
  std::vector<Folder> folders;
  // Stream i covers packStarts[i] up to packStarts[i + 1], so this has one element more than
  // packSizes.
  std::vector<uint64_t> packStarts;  // in the file, one per packed stream and its end
};

// The usual reflected CRC-32, started with all ones and inverted at the end; the 7z format checks
// its start header and tables with it.
uint32_t crc32(const std::string& bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> entries{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
      entries[i] = c;
    }
    return entries;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (char byte : bytes) crc = table[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

uint64_t littleEndian64(const uint8_t* bytes) {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

void putLittleEndian(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The inverse of TableReader::number.
void putNumber(std::string& out, uint64_t value) {
  // The first byte carries as many leading one bits as bytes follow, and below them the value's
  // top bits. 300 is 0x12C and needs one extra byte: marks 0x80 and high 0x01 give 0x81, then 0x2C
  // follows. From 2^56 on, all eight bits are marks and the value follows whole.
  int extra = 0;
  while (extra < 8 && value >= (uint64_t{1} << (7 * (extra + 1)))) ++extra;
  const auto marks = static_cast<uint8_t>(0xFF00u >> extra);
  const auto high = extra < 8 ? static_cast<uint8_t>(value >> (8 * extra)) : uint8_t{0};
  out += static_cast<char>(marks | high);
  putLittleEndian(out, value, extra);
}

// The room is compared before adding, because an unsigned sum would wrap silently; on false `sum`
// is unchanged.
bool addTo(uint64_t& sum, uint64_t value) {
  if (value > UINT64_MAX - sum) return false;
  sum += value;
  return true;
}

// `count` digests, each defined or not; the undefined ones are answered as nullopt.
std::vector<std::optional<uint32_t>> readDigests(TableReader& reader, size_t count) {
  // When not all are defined, a bit list comes first, highest bit first (0xA0 defines items 0 and
  // 2), and the values follow only after the whole list. That is why flags and values are read in
  // separate loops.
  std::vector<std::optional<uint32_t>> digests(count);
  const bool allDefined = reader.byte() != 0;
  std::vector<bool> defined(count, allDefined);
  uint8_t bits = 0;
  for (size_t i = 0; i < count && !allDefined; ++i) {
    if (i % 8 == 0) bits = reader.byte();
    defined[i] = (bits & (0x80 >> (i % 8))) != 0;
  }
  for (size_t i = 0; i < count; ++i) {
    if (defined[i]) digests[i] = reader.uint32();
  }
  return digests;
}

bool readFolder(TableReader& reader, Folder& folder) {
  // Taken before the coder count, since the copied record has to begin with that count.
  folder.recordStart = reader.position();
  const uint64_t coders = reader.number();
  if (coders == 0 || coders > kMaxCoders) return false;
  uint64_t inputs = 0;
  uint64_t outputs = 0;
  for (uint64_t i = 0; i < coders; ++i) {
    const uint8_t flags = reader.byte();
    if ((flags & 0x80) != 0) return false;  // alternative methods: never written any more
    reader.skip(flags & 0x0F);              // the method id
    uint64_t in = 1;
    uint64_t out = 1;
    if ((flags & 0x10) != 0) {
      in = reader.number();
      out = reader.number();
    }
    // Capping each coder before its streams are added keeps both sums at 128 or less, so they
    // cannot wrap and `bound` has a slot for each output.
    if (in > kMaxCoderStreams || out > kMaxCoderStreams) return false;
    if ((flags & 0x20) != 0) reader.skip(reader.number());  // the method's properties
    inputs += in;
    outputs += out;
  }
  if (!reader.ok() || outputs == 0 || inputs < outputs) return false;
  // Each output but one feeds an input, and the inputs left over are read from packed streams. Two
  // coders in a chain, one stream in and out each, give 2 - (2 - 1) = 1.
  folder.packedStreams = inputs - (outputs - 1);
  // The checks above keep the outputs within kMaxCoders x kMaxCoderStreams.
  std::array<bool, kMaxCoders * kMaxCoderStreams> bound{};
  for (uint64_t i = 0; i + 1 < outputs; ++i) {
    reader.number();  // the input it feeds
    const uint64_t output = reader.number();
    if (output >= outputs) return false;
    bound[output] = true;
  }
  // The list of packed streams is stored only when there is more than one. Its values are not
  // needed here, but stepping over them brings recordEnd to the right place.
  for (uint64_t i = 0; folder.packedStreams > 1 && i < folder.packedStreams; ++i) reader.number();
  folder.recordEnd = reader.position();
  folder.unpackSizes.assign(outputs, 0);
  // libarchive's rule: the last output that feeds no other coder.
  for (size_t n = outputs; n-- > 0;) {
    if (!bound[n]) {
      folder.mainOutput = n;
      return reader.ok();
    }
  }
  return false;
}

bool readPackInfo(TableReader& reader, Streams& streams) {
  streams.packPosition = reader.number();
  const uint64_t count = reader.number();
  // Each size takes at least one byte, so a count above the remaining bytes is false; refusing it
  // here keeps a damaged count from driving the resize.
  if (count == 0 || count > reader.remaining() || reader.byte() != kSize) return false;
  streams.packSizes.resize(count);
  for (uint64_t& size : streams.packSizes) size = reader.number();
  uint8_t id = reader.byte();
  if (id == kCrc) {
    readDigests(reader, count);  // libarchive checks what it unpacks, not these
    id = reader.byte();
  }
  return reader.ok() && id == kEnd;
}

bool readUnpackInfo(TableReader& reader, Streams& streams) {
  if (reader.byte() != kFolder) return false;
  const uint64_t count = reader.number();
  if (count > reader.remaining() || reader.byte() != 0) return false;  // 1: folders elsewhere
  streams.folders.resize(count);
  uint64_t packIndex = 0;
  for (Folder& folder : streams.folders) {
    if (!readFolder(reader, folder)) return false;
    folder.firstPackStream = packIndex;
    packIndex += folder.packedStreams;
    // Keeps firstPackStream + packedStreams within packSizes, which loneEntryOf and loneTableOf
    // rely on when they index without a check.
    if (packIndex > streams.packSizes.size()) return false;
  }
  if (reader.byte() != kCodersUnpackSize) return false;
  // The sizes come after the records of all folders, so this needs a second pass; readFolder has
  // already given each unpackSizes its length.
  for (Folder& folder : streams.folders) {
    for (uint64_t& size : folder.unpackSizes) size = reader.number();
  }
  uint8_t id = reader.byte();
  if (id == kCrc) {
    const std::vector<std::optional<uint32_t>> digests = readDigests(reader, count);
    for (size_t i = 0; i < count; ++i) {
      streams.folders[i].hasCrc = digests[i].has_value();
      streams.folders[i].crc = digests[i].value_or(0);
    }
    id = reader.byte();
  }
  return reader.ok() && id == kEnd;
}

// Only one entry per folder is taken: the sizes of further entries are then absent, and the
// digests listed are those of the folders without one of their own.
bool readSubStreamsInfo(TableReader& reader, Streams& streams) {
  uint8_t id = reader.byte();
  if (id == kNumUnpackStream) {
    // Zero entries in a folder is refused as well as several, so layoutOf can pair folders and
    // entries one to one.
    for (size_t i = 0; i < streams.folders.size(); ++i) {
      if (reader.number() != 1) return false;
    }
    id = reader.byte();
  }
  if (id == kSize) id = reader.byte();
  if (id == kCrc) {
    // With three folders of which the second already has a digest, the list holds two: for the
    // first and the third. Pointers keep that pairing, and `folders` is not resized while they
    // live.
    std::vector<Folder*> unchecked;
    for (Folder& folder : streams.folders) {
      if (!folder.hasCrc) unchecked.push_back(&folder);
    }
    if (unchecked.empty()) return false;  // libarchive refuses an empty list as well
    const std::vector<std::optional<uint32_t>> digests = readDigests(reader, unchecked.size());
    for (size_t i = 0; i < unchecked.size(); ++i) {
      unchecked[i]->hasCrc = digests[i].has_value();
      unchecked[i]->crc = digests[i].value_or(0);
    }
    id = reader.byte();
  }
  return reader.ok() && id == kEnd;
}

// Where every packed stream starts in the file; false when one would end inside the table or
// beyond (the packed bytes all lie between the start header and the table).
bool placePackedStreams(Streams& streams, const StartHeader& start) {
  // With a table offset of 1000 the limit is 1032. Packed sizes 600 and 400 from position 0 give
  // starts 32, 632 and 1032, which just fits; one byte more is refused.
  const uint64_t limit = kStartHeaderSize + start.tableOffset;
  uint64_t at = kStartHeaderSize;
  if (!addTo(at, streams.packPosition) || at > limit) return false;
  streams.packStarts.push_back(at);
  for (uint64_t size : streams.packSizes) {
    if (!addTo(at, size) || at > limit) return false;
    streams.packStarts.push_back(at);
  }
  return true;
}

bool readStreams(TableReader& reader, Streams& streams, const StartHeader& start) {
  uint8_t id = reader.byte();
  // Each block is optional, but the order is fixed: folders are checked against the packed sizes,
  // and the digests of the last block go to folders already read.
  if (id == kPackInfo) {
    if (!readPackInfo(reader, streams)) return false;
    id = reader.byte();
  }
  if (id == kUnpackInfo) {
    if (!readUnpackInfo(reader, streams)) return false;
    id = reader.byte();
  }
  if (id == kSubStreamsInfo) {
    if (!readSubStreamsInfo(reader, streams)) return false;
    id = reader.byte();
  }
  return reader.ok() && id == kEnd && placePackedStreams(streams, start);
}

std::string startHeaderFor(uint64_t tableOffset, const std::string& table) {
  std::string placing;
  putLittleEndian(placing, tableOffset, 8);
  putLittleEndian(placing, table.size(), 8);
  putLittleEndian(placing, crc32(table), 4);
  // 6 bytes of signature, 2 of version, 4 of checksum and the 20 of `placing` make the 32 of a
  // start header. The checksum covers `placing` only, so that is built first.
  std::string header(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
  header.append(reinterpret_cast<const char*>(kVersion), sizeof kVersion);
  putLittleEndian(header, crc32(placing), 4);
  return header + placing;
}

// The table of an archive holding the folder alone, its packed streams from the archive's
// start, as one file named "e".
std::string loneTableOf(const uint8_t* table, const Streams& streams, const Folder& folder) {
  // The blocks are written in the order readStreams expects them. The pack position is 0 because
  // the packed bytes follow the start header directly.
  std::string lone;
  lone += static_cast<char>(kHeader);
  lone += static_cast<char>(kMainStreamsInfo);
  lone += static_cast<char>(kPackInfo);
  putNumber(lone, 0);
  putNumber(lone, folder.packedStreams);
  lone += static_cast<char>(kSize);
  for (uint64_t i = 0; i < folder.packedStreams; ++i) {
    putNumber(lone, streams.packSizes[folder.firstPackStream + i]);
  }
  lone += static_cast<char>(kEnd);
  lone += static_cast<char>(kUnpackInfo);
  lone += static_cast<char>(kFolder);
  putNumber(lone, 1);
  lone += '\0';
  // The copied record still fits, since its stream numbers count within the folder and not within
  // the archive.
  lone.append(reinterpret_cast<const char*>(table) + folder.recordStart,
              folder.recordEnd - folder.recordStart);
  lone += static_cast<char>(kCodersUnpackSize);
  for (uint64_t size : folder.unpackSizes) putNumber(lone, size);
  // The digest stands with the folder even if it was read from the sub-streams block, so that
  // block can be written empty below.
  if (folder.hasCrc) {
    lone += static_cast<char>(kCrc);
    lone += '\1';
    putLittleEndian(lone, folder.crc, 4);
  }
  lone += static_cast<char>(kEnd);
  lone += static_cast<char>(kSubStreamsInfo);
  lone += static_cast<char>(kEnd);
  lone += static_cast<char>(kEnd);
  lone += static_cast<char>(kFilesInfo);
  putNumber(lone, 1);
  lone += static_cast<char>(kName);
  // One byte for where the names are, plus two UTF-16 units of two bytes each.
  putNumber(lone, 5);
  lone += '\0';               // the names follow here
  lone.append("e\0\0\0", 4);  // UTF-16LE with its terminator
  lone += static_cast<char>(kEnd);
  lone += static_cast<char>(kEnd);
  return lone;
}

LoneEntry loneEntryOf(const uint8_t* table, const Streams& streams, const Folder& folder) {
  LoneEntry entry;
  entry.hasData = true;
  entry.packStart = streams.packStarts[folder.firstPackStream];
  // The folder's packed streams lie side by side, so one range from the first start to the last
  // end covers them all.
  entry.packSize =
      streams.packStarts[folder.firstPackStream + folder.packedStreams] - entry.packStart;
  entry.size = folder.unpackSizes[folder.mainOutput];
  entry.table = loneTableOf(table, streams, folder);
  // Comes after the table, whose size and checksum it holds. The offset is packSize because table
  // offsets count from behind the start header.
  entry.startHeader = startHeaderFor(entry.packSize, entry.table);
  return entry;
}

// Which entries have no data, from the table's list of them (none when it has no list).
std::optional<std::vector<bool>> readFiles(TableReader& reader, size_t count) {
  if (reader.number() != count) return std::nullopt;
  std::vector<bool> empty(count, false);
  for (;;) {
    const uint8_t type = reader.byte();
    if (!reader.ok()) return std::nullopt;
    if (type == kEnd) return empty;
    const uint64_t length = reader.number();
    if (length > reader.remaining()) return std::nullopt;
    if (type == kEmptyStream) {
      // One bit per entry, rounded up to whole bytes: 9 entries need 2.
      if (length != (count + 7) / 8) return std::nullopt;
      // A second reader takes the bits, so `reader` stays at the start of the property and the
      // skip below is right for every type.
      TableReader bits(reader.data() + reader.position(), static_cast<size_t>(length));
      uint8_t byte = 0;
      for (size_t i = 0; i < count; ++i) {
        if (i % 8 == 0) byte = bits.byte();
        empty[i] = (byte & (0x80 >> (i % 8))) != 0;
      }
    }
    reader.skip(length);
  }
}

}  // namespace

// Reads up to byte 27 without a length check; the caller must hand over a whole start header.
std::optional<StartHeader> startHeaderOf(const uint8_t* bytes) {
  for (size_t i = 0; i < sizeof kSignature; ++i) {
    if (bytes[i] != kSignature[i]) return std::nullopt;
  }
  return StartHeader{littleEndian64(bytes + kTableOffsetAt), littleEndian64(bytes + kTableSizeAt)};
}

std::optional<LoneEntry> encodedTableOf(const uint8_t* table, size_t size,
                                        const StartHeader& start) {
  TableReader reader(table, size);
  Streams streams;
  if (reader.byte() != kEncodedTable || !readStreams(reader, streams, start) ||
      streams.folders.empty()) {
    return std::nullopt;
  }
  return loneEntryOf(table, streams, streams.folders[0]);
}

std::optional<Layout> layoutOf(const uint8_t* table, size_t size, const StartHeader& start,
                               const Database& database) {
  TableReader reader(table, size);
  if (reader.byte() != kHeader) return std::nullopt;
  Streams streams;
  uint8_t id = reader.byte();
  if (id == kMainStreamsInfo) {
    if (!readStreams(reader, streams, start)) return std::nullopt;
    id = reader.byte();
  }
  // The number of entries comes from what libarchive listed, and readFiles refuses a table that
  // states another.
  const size_t count = database.entries.size();
  std::vector<bool> empty(count, false);
  if (id == kFilesInfo) {
    std::optional<std::vector<bool>> files = readFiles(reader, count);
    if (!files) return std::nullopt;
    empty = std::move(*files);
    id = reader.byte();
  } else if (count != 0) {
    return std::nullopt;
  }
  if (!reader.ok() || id != kEnd) return std::nullopt;

  Layout layout;
  layout.entries.resize(count);
  size_t nextFolder = 0;
  for (size_t i = 0; i < count; ++i) {
    // An entry without data uses up no folder and keeps the default LoneEntry, whose hasData is
    // false. With flags no, yes, no, entries 0 and 2 take folders 0 and 1.
    if (empty[i]) {
      if (database.entries[i].size != 0) return std::nullopt;
      continue;
    }
    if (nextFolder >= streams.folders.size()) return std::nullopt;
    const Folder& folder = streams.folders[nextFolder++];
    // A size that differs from the listed one means that entries and folders are paired wrongly,
    // so the whole layout is given up.
    if (folder.unpackSizes[folder.mainOutput] != database.entries[i].size) return std::nullopt;
    layout.entries[i] = loneEntryOf(table, streams, folder);
  }
  // A folder left over also shows that the pairing is off.
  if (nextFolder != streams.folders.size()) return std::nullopt;
  return layout;
}

}  // namespace sevenzip
