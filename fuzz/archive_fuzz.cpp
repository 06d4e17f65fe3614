// Opens arbitrary bytes as the resource archive and reads every entry it lists through the
// archive stream: damage must raise IOException, never crash or leak.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "sevenzip/SevenZip.h"
#include "support/OwnFolder.h"
#include "support/Survives.h"
#include "win/io/D7zipInputStream.h"
#include "wince/WinCE.h"

using namespace zan::io;
using namespace zan::lang;
using namespace fuzzing;

namespace {

// 1048576 bytes; a longer input is dropped before any file is written.
constexpr size_t kMaxInput = 1 << 20;
constexpr size_t kMaxEntriesRead = 64;

// A program folder of our own, so the archive is read from where the game reads it.
const std::filesystem::path& programFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path root = ownFolder();
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    wince::testing::setModulePath((root / "sunnybeads").string());
    return root;
  }();
  return folder;
}

// The entry table as the decoder reads it from memory, to know which names to open.
struct MemoryInput : sevenzip::InputStream {
  // Borrowed from the fuzzer's input and handed out without copying, so it must outlive the
  // stream.
  const uint8_t* bytes;
  size_t position = 0;
};

// Gives fewer bytes than wanted near the end and 0 at it: with length 10, position 8 and 4 wanted,
// 2 come back.
int readMemory(sevenzip::InputStream* self, const void** data, size_t wanted, size_t* size) {
  auto* in = static_cast<MemoryInput*>(self);
  *size = std::min(wanted, static_cast<size_t>(in->length) - in->position);
  *data = in->bytes + in->position;
  in->position += *size;
  return 0;
}

int seekMemory(sevenzip::InputStream* self, uint64_t position) {
  auto* in = static_cast<MemoryInput*>(self);
  // The end itself is a valid position. Refusing anything beyond it keeps the subtraction in
  // readMemory from wrapping round.
  if (position > in->length) return 1;
  in->position = static_cast<size_t>(position);
  return 0;
}

bool isIOException(uint32_t code) {
  return code == kIOException;
}

void readWhole(const std::string& name) {
  survivesIf(
      [&] {
        D7zipInputStreamPtr in = D7zipInputStream::open(DString::fromAscii(name));
        DbyteArrayPtr chunk = new DbyteArray(4096);
        const int32_t size = in->available();
        int32_t total = 0;
        for (int32_t n = in->read(chunk, 0, 4096); n > 0; n = in->read(chunk, 0, 4096)) total += n;
        check(total == size && in->read() == -1);
      },
      isIOException);
}

}  // namespace

// libarchive sizes some tables from counts inside the entry table (a count of files, of
// streams) before it reads them. A refused allocation must reach libarchive's own error path
// as it does in the release program, so the sanitizer answers a request it cannot or will not
// serve with null instead of stopping the run. The cap stays below libFuzzer's malloc limit.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1:max_allocation_size_mb=1024";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  {
    std::ofstream file(programFolder() / "game.dat", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (!survivesIf([] { D7zipInputStream::openArchive(DString::fromAscii("game.dat")); },
                  isIOException)) {
    return 0;
  }
  MemoryInput memory;
  memory.read = readMemory;
  memory.seek = seekMemory;
  memory.length = size;
  memory.bytes = data;
  sevenzip::Database database;
  check(sevenzip::openArchive(memory, database) == sevenzip::kOk);
  size_t read = 0;
  for (const sevenzip::Entry& entry : database.entries) {
    if (entry.isDirectory || read++ == kMaxEntriesRead) continue;
    readWhole(entry.name);
  }
  D7zipInputStream::closeArchive();
  return 0;
}
