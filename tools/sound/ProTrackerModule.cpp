/*
 * Checks a module held as plain structs and serialises it into the bytes of a module file. The
 * encoder validates samples, orders and cells before it writes anything, so the packing steps can
 * narrow values without losing bits. It then appends title, sample headers, order table,
 * signature, patterns and sample data, in that fixed sequence. One period table serves both the
 * packed cells and the playback rates given to callers, so the two agree. The playing time is
 * worked out apart from this, with no validation of the module.
 */
#include "ProTrackerModule.h"

#include <algorithm>
#include <stdexcept>

namespace sbsound {
namespace {

constexpr std::array<int, kModNoteCount> kPeriods = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,  // C-1 .. B-1
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,  // C-2 .. B-2
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,  // C-3 .. B-3
};
constexpr size_t kTitleSize = 20;
constexpr size_t kSampleNameSize = 22;
constexpr size_t kMaxSampleBytes = 2 * 0xFFFF;
constexpr uint8_t kProTrackerRestartByte = 0x7F;
constexpr int kMinTempo = 0x20;
constexpr int kDefaultTempo = 125;
// Seconds of a tick at tempo 1: a tick lasts 2.5 / BPM seconds.
constexpr double kTickSecondsAtTempo1 = 2.5;

void fail(const std::string& message) {
  throw std::invalid_argument("module: " + message);
}

// Text longer than the field is cut and shorter text is padded with zeros; text that fills the
// field gets no terminator.
void putText(std::vector<uint8_t>& out, const std::string& text, size_t size) {
  for (size_t i = 0; i < size; ++i)
    out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

// The high byte goes first, as the module format stores its words.
void putWord(std::vector<uint8_t>& out, size_t words) {
  out.push_back(static_cast<uint8_t>(words >> 8));
  out.push_back(static_cast<uint8_t>(words));
}

// Lengths are stored in words of two bytes, so an odd sample counts as one byte longer: 5 bytes
// become 6. encode() has to append that extra byte.
size_t evenLength(const ModSample& sample) {
  return (sample.data.size() + 1) & ~size_t{1};
}

void checkSample(const ModSample& sample, size_t index) {
  const std::string which = "sample " + std::to_string(index + 1);
  if (sample.data.empty()) fail(which + " holds no data");
  if (evenLength(sample) > kMaxSampleBytes) fail(which + " is longer than 128 KB");
  if (sample.volume < 0 || sample.volume > 64) fail(which + " has a volume outside 0..64");
  if (sample.loopLength > 0) {
    if (sample.loopStart % 2 != 0 || sample.loopLength % 2 != 0)
      fail(which + " has a loop of odd start or length");
    if (sample.loopStart + sample.loopLength > evenLength(sample))
      fail(which + " loops past its end");
  }
}

void checkCell(const ModCell& cell, size_t samples) {
  if (cell.note < -1 || cell.note >= kModNoteCount) fail("a note outside C-1..B-3");
  // Cells number samples from 1, so a number equal to the count is still valid.
  if (cell.sample < 0 || static_cast<size_t>(cell.sample) > samples)
    fail("a cell names sample " + std::to_string(cell.sample) + " of " + std::to_string(samples));
  // putCell() ORs the effect in unmasked, so a fifth bit would spill into the sample number.
  if (cell.effect > 0xF) fail("an effect outside 0..F");
}

// Packs a cell into four bytes, with the sample number split around the 12-bit period. Sample 17
// (0x11) on note 24 (period 214, 0xD6) with effect 0xC and parameter 0x20 gives 10 D6 1C 20. A
// cell without a note stores period 0.
void putCell(std::vector<uint8_t>& out, const ModCell& cell) {
  const int period = cell.note < 0 ? 0 : periodOfNote(cell.note);
  out.push_back(static_cast<uint8_t>((cell.sample & 0xF0) | ((period >> 8) & 0x0F)));
  out.push_back(static_cast<uint8_t>(period & 0xFF));
  out.push_back(static_cast<uint8_t>(((cell.sample & 0x0F) << 4) | cell.effect));
  out.push_back(cell.parameter);
}

}  // namespace

int periodOfNote(int note) {
  if (note < 0 || note >= kModNoteCount) throw std::out_of_range("note outside C-1..B-3");
  return kPeriods[static_cast<size_t>(note)];
}

double playbackRateOfNote(int note) {
  return kAmigaClock / periodOfNote(note);
}

double ProTrackerModule::secondsPerPass() const {
  int speed = kModDefaultSpeed;
  int tempo = kDefaultTempo;
  if (!order.empty() && static_cast<size_t>(order.front()) < patterns.size()) {
    for (const ModCell& cell : patterns[static_cast<size_t>(order.front())].rows.front()) {
      if (cell.effect != kEffectSpeed || cell.parameter == 0) continue;
      if (cell.parameter < kMinTempo)
        speed = cell.parameter;
      else
        tempo = cell.parameter;
    }
  }
  // One order at speed 6 and tempo 125 lasts 64 * 6 * 2.5 / 125 = 7.68 seconds.
  return static_cast<double>(order.size()) * kModRows * speed * kTickSecondsAtTempo1 / tempo;
}

std::vector<uint8_t> ProTrackerModule::encode() const {
  if (samples.empty() || samples.size() > kModMaxSamples) fail("1 to 31 samples");
  if (patterns.empty() || patterns.size() > kModMaxPatterns) fail("1 to 64 patterns");
  if (order.empty() || order.size() > kModMaxOrders) fail("1 to 128 orders");
  for (size_t i = 0; i < samples.size(); ++i) checkSample(samples[i], i);
  for (int p : order) {
    if (p < 0 || static_cast<size_t>(p) >= patterns.size()) fail("an order names no pattern");
  }
  for (const ModPattern& pattern : patterns) {
    for (const ModRow& row : pattern.rows) {
      for (const ModCell& cell : row) checkCell(cell, samples.size());
    }
  }

  std::vector<uint8_t> out;
  putText(out, title, kTitleSize);
  for (size_t i = 0; i < kModMaxSamples; ++i) {
    // The format has 31 sample headers whatever the number used, so free slots are filled with
    // empty ones, whose loop length is one word like that of a sample without a loop.
    if (i >= samples.size()) {
      putText(out, "", kSampleNameSize);
      putWord(out, 0);
      out.push_back(0);
      out.push_back(0);
      putWord(out, 0);
      putWord(out, 1);
      continue;
    }
    const ModSample& sample = samples[i];
    putText(out, sample.name, kSampleNameSize);
    putWord(out, evenLength(sample) / 2);
    out.push_back(0);  // finetune
    out.push_back(static_cast<uint8_t>(sample.volume));
    putWord(out, sample.loopLength > 0 ? sample.loopStart / 2 : 0);
    putWord(out, sample.loopLength > 0 ? sample.loopLength / 2 : 1);
  }
  out.push_back(static_cast<uint8_t>(order.size()));
  out.push_back(kProTrackerRestartByte);
  for (size_t i = 0; i < kModMaxOrders; ++i)
    out.push_back(i < order.size() ? static_cast<uint8_t>(order[i]) : 0);
  const char signature[] = "M.K.";
  out.insert(out.end(), signature, signature + 4);
  // Every pattern up to the highest one the order names is stored.
  const int stored = *std::max_element(order.begin(), order.end()) + 1;
  // Orders are pattern indexes, so a skipped pattern below the highest is written too: the order
  // {0, 2} stores three patterns. Patterns above it are checked but left out.
  for (int p = 0; p < stored; ++p) {
    for (const ModRow& row : patterns[static_cast<size_t>(p)].rows) {
      for (const ModCell& cell : row) putCell(out, cell);
    }
  }
  // Sample data follows without separators, so a reader finds each sample by adding up the header
  // lengths; the padding must match evenLength().
  for (const ModSample& sample : samples) {
    for (int8_t s : sample.data) out.push_back(static_cast<uint8_t>(s));
    if (sample.data.size() % 2 != 0) out.push_back(0);
  }
  return out;
}

}  // namespace sbsound
