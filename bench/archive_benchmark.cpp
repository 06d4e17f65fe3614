// Opens a 200-entry resource archive and reads 50 of its entries, beside the time to read the
// same bytes from plain files through the file stream (counter "ratio": archive time / file time).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "win/io/D7zipInputStream.h"
#include "win/io/DFileInputStream.h"
#include "win/lang/DString.h"
#include "wince/WinCE.h"

using namespace zan::io;
using namespace zan::lang;

namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 200;
constexpr int kEntriesRead = 50;
constexpr size_t kEntrySize = 4096;
constexpr int32_t kChunk = 4096;

std::string entryName(int i) {
  return "res/e" + std::to_string(i) + ".dat";
}

// Text-like bytes that compress as the game's data does.
std::string contentOf(int entry) {
  static const char* const kWords[] = {"bead ", "line ", "board ", "score ", "level ", "move "};
  std::string bytes;
  // The seed depends only on the entry number, so every run builds the same bytes; entry 0 starts
  // from state 1.
  uint32_t state = static_cast<uint32_t>(entry) * 2654435761u + 1;
  while (bytes.size() < kEntrySize) {
    state = state * 1103515245u + 12345u;
    // The word is picked from the upper half of the state because the low bits of such a generator
    // repeat after very few steps.
    bytes += kWords[(state >> 16) % 6];
  }
  // The last word can overshoot by up to five bytes; cutting it makes every entry exactly
  // kEntrySize, which the bytes-processed figure relies on.
  bytes.resize(kEntrySize);
  return bytes;
}

// A program folder holding game.dat and the same files loose, removed at exit.
class Setup {
 public:
  Setup() {
    std::string pattern = (fs::temp_directory_path() / "archive-bench-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so root_ can only be taken from it
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) abort();
    root_ = pattern;
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    for (int i = 0; i < kEntries; ++i) {
      fs::create_directories(root_ / "res");
      // The temporary stream closes at the end of this statement, so each file is complete before
      // 7zz reads it.
      std::ofstream(root_ / entryName(i), std::ios::binary) << contentOf(i);
    }
    // Running inside root_ stores the names as "res/e0.dat", matching entryName. With -ms=off each
    // entry is compressed on its own, so reading one does not mean decoding its neighbours.
    const std::string command =
        "cd '" + root_.string() + "' && 7zz a -t7z -m0=LZMA -ms=off -bso0 -bsp0 game.dat res";
    if (std::system(command.c_str()) != 0) abort();
    wince::testing::setModulePath((root_ / "sunnybeads").string());
  }
  ~Setup() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

 private:
  fs::path root_;
};

int64_t drain(DInputStream& in, const DbyteArrayPtr& chunk) {
  int64_t total = 0;
  for (int32_t n = in.read(chunk, 0, kChunk); n > 0; n = in.read(chunk, 0, kChunk)) total += n;
  return total;
}

// Every fourth entry, spread over the whole archive.
std::vector<DStringPtr> namesRead() {
  std::vector<DStringPtr> names;
  // The last index is 49 * 4 = 196, below kEntries; raising kEntriesRead past 50 would ask for
  // entries that were never written.
  for (int i = 0; i < kEntriesRead; ++i) names.push_back(DString::fromAscii(entryName(i * 4)));
  return names;
}

double secondsOf(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ArchiveOpenAndRead50(benchmark::State& state) {
  // Static, because the library may call this function several times while it settles the
  // iteration count, and the archive should be built once.
  static Setup setup;
  const std::vector<DStringPtr> names = namesRead();
  DbyteArrayPtr chunk = new DbyteArray(kChunk);
  double archiveSeconds = 0;
  double fileSeconds = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    D7zipInputStream::openArchive(DString::fromAscii("game.dat"));
    for (const DStringPtr& name : names) bytes += drain(*D7zipInputStream::open(name), chunk);
    D7zipInputStream::closeArchive();
    const double archive = secondsOf(start);
    // Only the archive pass counts as the iteration's time; the file pass below feeds just the
    // counters.
    state.SetIterationTime(archive);
    archiveSeconds += archive;

    start = std::chrono::steady_clock::now();
    // Subtracting brings the sum back to 0 when both passes deliver equally many bytes, 50 * 4096
    // = 204800 each; contents are not compared.
    for (const DStringPtr& name : names) bytes -= drain(*DFileInputStream::open(name), chunk);
    fileSeconds += secondsOf(start);
  }
  if (bytes != 0) state.SkipWithError("the archive and the files disagree");
  state.counters["files_ms"] =
      benchmark::Counter(fileSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = fileSeconds > 0 ? archiveSeconds / fileSeconds : 0;
  state.SetBytesProcessed(state.iterations() * kEntriesRead * static_cast<int64_t>(kEntrySize));
}
BENCHMARK(BM_ArchiveOpenAndRead50)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
