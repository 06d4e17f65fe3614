// Opens the real game.dat and reads each entry as the game does (the entry table once, then each
// entry decoded whole through 4096-byte reads), reporting the opening, the smallest entry and the
// slowest entries: every single read of the game's data is meant to stay below 2 ms, and a small
// entry far below. Each entry is also timed as opening the archive afresh and reading it. Several
// archives given are measured side by side in one run.
//
//   game_data_benchmark [game.dat ...]   (default: the build's game.dat)
#include <stdio.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "sevenzip/SevenZip.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kReadSize = 4096;
constexpr uint64_t kSizeLimit = 64u << 20;
constexpr int kRounds = 5;  // each entry's time is the best of these
constexpr double kTargetMillis = 2.0;
constexpr size_t kSlowestShown = 8;

// The archive file behind the decoder's callbacks, handing out at most kReadSize bytes a call.
struct FileInput : sevenzip::InputStream {
  FILE* file = nullptr;
  uint8_t buffer[kReadSize];
};

int readFile(sevenzip::InputStream* self, const void** data, size_t wanted, size_t* size) {
  auto* input = static_cast<FileInput*>(self);
  *size = fread(input->buffer, 1, std::min(wanted, kReadSize), input->file);
  *data = input->buffer;
  return ferror(input->file) != 0 ? 1 : 0;
}

int seekFile(sevenzip::InputStream* self, uint64_t position) {
  return fseeko(static_cast<FileInput*>(self)->file, static_cast<off_t>(position), SEEK_SET);
}

// The better of two times, a negative one meaning none (or a failed read).
double bestOf(double best, double millis) {
  if (millis < 0) return best;
  return best < 0 || millis < best ? millis : best;
}

struct EntryTime {
  std::string name;
  uint64_t size = 0;
  double millis = 0;          // read from the open archive
  double withOpenMillis = 0;  // the archive opened afresh, then read
};

double millisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Reading one entry of the archive opened before, as the game opens a resource.
double readEntry(FileInput& input, const sevenzip::Database& database, uint32_t index) {
  const auto start = Clock::now();
  sevenzip::Extracted entry;
  if (sevenzip::extractEntry(input, database, index, kSizeLimit, entry) != sevenzip::kOk) return -1;
  return millisSince(start);
}

// Opening the archive and reading one entry.
double openAndRead(FileInput& input, uint32_t index) {
  const auto start = Clock::now();
  sevenzip::Database database;
  sevenzip::Extracted entry;
  if (input.seek(&input, 0) != 0 || sevenzip::openArchive(input, database) != sevenzip::kOk ||
      sevenzip::extractEntry(input, database, index, kSizeLimit, entry) != sevenzip::kOk) {
    return -1;
  }
  return millisSince(start);
}

bool measure(const std::string& path) {
  FileInput input;
  input.read = readFile;
  input.seek = seekFile;
  input.file = fopen(path.c_str(), "rb");
  if (input.file == nullptr) {
    fprintf(stderr, "game_data_benchmark: cannot open %s\n", path.c_str());
    return false;
  }
  fseeko(input.file, 0, SEEK_END);
  input.length = static_cast<uint64_t>(ftello(input.file));
  sevenzip::Database database;
  double openMillis = -1;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = Clock::now();
    if (input.seek(&input, 0) != 0 || sevenzip::openArchive(input, database) != sevenzip::kOk) {
      fprintf(stderr, "game_data_benchmark: %s is not a readable archive\n", path.c_str());
      fclose(input.file);
      return false;
    }
    openMillis = bestOf(openMillis, millisSince(start));
  }
  std::vector<EntryTime> times;
  for (uint32_t i = 0; i < database.entries.size(); ++i) {
    const sevenzip::Entry& entry = database.entries[i];
    if (entry.isDirectory) continue;
    EntryTime time{entry.name, entry.size, -1, -1};
    for (int round = 0; round < kRounds; ++round) {
      time.millis = bestOf(time.millis, readEntry(input, database, i));
      time.withOpenMillis = bestOf(time.withOpenMillis, openAndRead(input, i));
    }
    times.push_back(time);
  }
  fclose(input.file);
  const auto smallestAt =
      std::min_element(times.begin(), times.end(), [](const EntryTime& a, const EntryTime& b) {
        return (a.size == 0 ? UINT64_MAX : a.size) < (b.size == 0 ? UINT64_MAX : b.size);
      });
  const EntryTime smallest = smallestAt != times.end() ? *smallestAt : EntryTime{};
  std::sort(times.begin(), times.end(),
            [](const EntryTime& a, const EntryTime& b) { return a.millis > b.millis; });
  const auto over = std::count_if(times.begin(), times.end(),
                                  [](const EntryTime& t) { return t.millis >= kTargetMillis; });
  double total = 0;
  for (const EntryTime& time : times) total += time.millis;
  printf("%s: %zu entries, %.1f ms for all, %ld at or above %.0f ms (best of %d each)\n",
         path.c_str(), times.size(), total, static_cast<long>(over), kTargetMillis, kRounds);
  printf("  opening the archive: %.3f ms\n", openMillis);
  printf("  the smallest entry, %llu bytes (%s): %.1f us read, %.1f us opened and read\n",
         static_cast<unsigned long long>(smallest.size), smallest.name.c_str(),
         smallest.millis * 1e3, smallest.withOpenMillis * 1e3);
  if (!times.empty()) {
    const EntryTime& median = times[times.size() / 2];
    printf("  the median read, %llu bytes (%s): %.1f us read, %.1f us opened and read\n",
           static_cast<unsigned long long>(median.size), median.name.c_str(), median.millis * 1e3,
           median.withOpenMillis * 1e3);
  }
  printf("  slowest reads (opened and read):\n");
  for (size_t i = 0; i < std::min(kSlowestShown, times.size()); ++i) {
    printf("  %7.3f ms (%7.3f ms)  %9llu bytes  %s\n", times[i].millis, times[i].withOpenMillis,
           static_cast<unsigned long long>(times[i].size), times[i].name.c_str());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> paths(argv + 1, argv + argc);
  if (paths.empty()) paths.push_back(std::string(SUNNYBEADS_BINARY_DIR) + "/game.dat");
  bool allRead = true;
  for (const std::string& path : paths) allRead = measure(path) && allRead;
  return allRead ? 0 : 1;
}
