/*
 * Builds level files byte by byte and hands them to the game through GameResources::opener. The
 * served map and the request counter are shared by the whole file: serveLevels replaces both and
 * installs the opener, and openServed then counts and answers each request from them.
 */
#include "sunnybeads/support/LevelBytes.h"

#include <string>
#include <utility>

#include "GameResources.h"
#include "lumakit/support/FrameworkTestSupport.h"

namespace sunnybeads::test {

namespace {

std::map<std::string, std::vector<uint8_t>> servedFiles;
int requests = 0;

// Writes the highest byte first: with 2 bytes the shift runs 8, 0, so 100 becomes 0x00 0x64.
void putBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) {
    out.push_back(static_cast<uint8_t>(value >> shift));
  }
}

zan::io::DInputStreamPtr openServed(zan::lang::DStringPtr name) {
  // Counted before the lookup, so a request for a name that is not served counts too.
  ++requests;
  auto found = servedFiles.find(test_support::narrow(name));
  if (found == servedFiles.end()) return nullptr;
  return test_support::streamOf(found->second);
}

}  // namespace

std::vector<uint8_t> levelBytes(const LevelHeader& header, const std::vector<int8_t>& cells) {
  std::vector<uint8_t> out;
  for (int8_t b :
       {header.width, header.height, header.rule, header.goal, header.colours, header.pieces}) {
    out.push_back(static_cast<uint8_t>(b));
  }
  putBigEndian(out, static_cast<uint32_t>(header.target), 4);
  putBigEndian(out, static_cast<uint32_t>(header.gain), 4);
  out.push_back(static_cast<uint8_t>(header.lineLength));
  putBigEndian(out, static_cast<uint16_t>(header.pointsNeeded), 2);
  putBigEndian(out, static_cast<uint32_t>(header.decorationMillis), 4);
  for (int8_t cell : cells) out.push_back(static_cast<uint8_t>(cell));
  return out;
}

std::vector<uint8_t> levelBytes(const LevelHeader& header, int8_t cell) {
  // A zero or negative side gives a header without cells, never a negative count cast to a huge
  // size.
  int count = header.width > 0 && header.height > 0 ? header.width * header.height : 0;
  return levelBytes(header, std::vector<int8_t>(static_cast<size_t>(count), cell));
}

void serveLevels(std::map<std::string, std::vector<uint8_t>> files) {
  servedFiles = std::move(files);
  requests = 0;
  GameResources::opener = openServed;
}

void stopServingLevels() {
  servedFiles.clear();
  GameResources::opener = nullptr;
}

int resourceRequests() {
  return requests;
}

}  // namespace sunnybeads::test
