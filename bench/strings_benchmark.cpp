// String hashing and hash-table lookup of resource-like names, the way the resource lookup,
// the string tables and the GUI use them. Allocation counters show the memory side.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/util/DHashtable.h"
#include "win/lang/DInteger.h"
#include "win/lang/DString.h"

using namespace zan::lang;
using zan::util::DHashtable;
using zan::util::DHashtablePtr;

namespace {

// Bytes the C heap hands out now (glibc's count; sanitizer builds may report 0).
size_t heapBytesInUse() {
  return mallinfo2().uordblks;
}

constexpr int kNames = 1000;

// Names shaped like the archive's entries: a folder, a stem, a number and an extension.
std::vector<std::u16string> resourceNames() {
  const std::array<std::u16string, 6> folders = {u"img/gui/", u"img/board/", u"snd/",
                                                 u"fonts/",   u"levels/",    u"lang/"};
  const std::array<std::u16string, 5> stems = {u"button_", u"bead_", u"panel_", u"intro_",
                                               u"frame_"};
  const std::array<std::u16string, 4> extensions = {u".png", u".jpg", u".xm", u""};
  std::vector<std::u16string> names;
  for (int i = 0; i < kNames; ++i) {
    std::u16string number;
    for (int n = i; number.size() < 3 || n != 0; n /= 10) {
      number.insert(number.begin(), static_cast<char16_t>(u'0' + n % 10));
    }
    names.push_back(folders[i % folders.size()] + stems[(i / 6) % stems.size()] + number +
                    extensions[(i / 30) % extensions.size()]);
  }
  return names;
}

std::vector<DStringPtr> stringsOf(const std::vector<std::u16string>& names) {
  std::vector<DStringPtr> strings;
  for (const std::u16string& name : names) strings.push_back(new DString(name));
  return strings;
}

DHashtablePtr tableOf(const std::vector<DStringPtr>& keys) {
  DHashtablePtr table =
      new DHashtable(DHashtable::kDefaultCapacity, DHashtable::kDefaultLoadFactor);
  for (size_t i = 0; i < keys.size(); ++i) {
    table->put(keys[i], new DInteger(static_cast<int32_t>(i)));
  }
  return table;
}

}  // namespace

// The first hashCode of a string walks its units; strings are made outside the timing.
static void BM_StringHashCodeFirstCall(benchmark::State& state) {
  std::vector<std::u16string> names = resourceNames();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<DStringPtr> strings = stringsOf(names);
    state.ResumeTiming();
    for (const DStringPtr& s : strings) benchmark::DoNotOptimize(s->hashCode());
    state.PauseTiming();
    strings.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_StringHashCodeFirstCall);

// Later calls read the cached value.
static void BM_StringHashCodeCached(benchmark::State& state) {
  std::vector<DStringPtr> strings = stringsOf(resourceNames());
  for (const DStringPtr& s : strings) s->hashCode();
  for (auto _ : state) {
    for (const DStringPtr& s : strings) benchmark::DoNotOptimize(s->hashCode());
  }
  state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_StringHashCodeCached);

// Filling a table of the system's shape (11 buckets, 75 percent) grows it seven times.
static void BM_HashtableBuild(benchmark::State& state) {
  std::vector<DStringPtr> keys = stringsOf(resourceNames());
  size_t bytes = 0;
  for (auto _ : state) {
    size_t before = heapBytesInUse();
    DHashtablePtr table = tableOf(keys);
    bytes = heapBytesInUse() - before;
    benchmark::DoNotOptimize(table.rawGet());
  }
  state.SetItemsProcessed(state.iterations() * kNames);
  state.counters["bytes_per_entry"] = static_cast<double>(bytes) / kNames;
}
BENCHMARK(BM_HashtableBuild);

// Lookups with other objects of the same text, as the callers do; their hashes are cached
// after the first round, so this is the chain walk and the key comparison.
static void BM_HashtableGetStringKey(benchmark::State& state) {
  std::vector<std::u16string> names = resourceNames();
  DHashtablePtr table = tableOf(stringsOf(names));
  std::vector<DStringPtr> probes = stringsOf(names);
  for (auto _ : state) {
    for (const DStringPtr& probe : probes) benchmark::DoNotOptimize(table->get(probe).rawGet());
  }
  state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_HashtableGetStringKey);

// A lookup whose key is made from text first, the common case of a resource name built by
// concatenation: allocation, first hash and lookup together.
static void BM_HashtableGetFreshKey(benchmark::State& state) {
  std::vector<std::u16string> names = resourceNames();
  DHashtablePtr table = tableOf(stringsOf(names));
  for (auto _ : state) {
    for (const std::u16string& name : names) {
      benchmark::DoNotOptimize(table->get(DStringPtr(new DString(name))).rawGet());
    }
  }
  state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_HashtableGetFreshKey);

// The integer form used for glyph and widget lookups: no key object at all.
static void BM_HashtableGetIntegerKey(benchmark::State& state) {
  DHashtablePtr table =
      new DHashtable(DHashtable::kDefaultCapacity, DHashtable::kDefaultLoadFactor);
  for (int32_t i = 0; i < kNames; ++i) table->put(new DInteger(i * 7), new DInteger(i));
  for (auto _ : state) {
    for (int32_t i = 0; i < kNames; ++i) benchmark::DoNotOptimize(table->get(i * 7).rawGet());
  }
  state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_HashtableGetIntegerKey);

BENCHMARK_MAIN();
