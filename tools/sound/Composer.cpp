/*
 * Fills one pattern per section by laying each part into its channel's cells. composeTune builds a
 * SectionWriter for each section, which first spreads the chord text over the rows so that a part
 * can look up the chord under any row. The writers share one SampleBank, which makes an instrument
 * at its first use and gives it the number the cells carry, so numbers agree across patterns. The
 * tempo is added only after the parts are written, because it needs an effect slot they left free.
 */
#include "Composer.h"

#include <array>
#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>

#include "Instruments.h"

namespace sbsound {
namespace {

constexpr int kRowsPerBar = 16;
constexpr int kBarsPerSection = kModRows / kRowsPerBar;
constexpr int kTonesPerOctave = 4;
constexpr int kMaxTempo = 255;
// ProTracker reads a speed parameter below 0x20 as ticks per row and from 0x20 up as beats per
// minute, so a lower tempo cannot be written.
constexpr int kMinTempo = 0x20;
constexpr double kSoftHitShare = 0.6;
// Fades per tick when a sounding note must stop: quick for a melody, gentle for pads and bass.
constexpr uint8_t kMelodyRelease = 0x08;
constexpr uint8_t kPadRelease = 0x03;
constexpr uint8_t kBassRelease = 0x04;

void fail(const std::string& message) {
  throw std::invalid_argument("tune: " + message);
}

// intervals points into the table behind chordIntervals, which lives as long as the program, so
// chords can be copied freely. It is null until parseChord sets it.
struct Chord {
  int root = 0;  // pitch class, C = 0
  const std::vector<int>* intervals = nullptr;
  std::string quality;

  // Counts up through the chord and moves an octave higher at each wrap: tone 5 of a "maj7" on 48
  // is 48 + 4 + 12 = 64. The index must not be negative.
  int tone(int index, int rootMidi) const {
    const int size = static_cast<int>(intervals->size());
    return rootMidi + (*intervals)[static_cast<size_t>(index % size)] + 12 * (index / size);
  }
};

int pitchClass(const std::string& text, size_t& at) {
  static const std::map<char, int> kNatural = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                               {'G', 7}, {'A', 9}, {'B', 11}};
  if (at >= text.size() || !kNatural.contains(text[at])) fail("no note name in \"" + text + "\"");
  int pc = kNatural.at(text[at++]);
  if (at < text.size() && text[at] == '#')
    ++pc, ++at;
  else if (at < text.size() && text[at] == 'b')
    --pc, ++at;
  // Adding 12 keeps the remainder non-negative for "Cb", where -1 becomes 11; "B#" wraps from 12
  // to 0.
  return (pc + 12) % 12;
}

// Whatever follows the root is the quality: "F#m7" gives 6 and "m7". A bare "C" leaves an empty
// quality, which chordIntervals rejects.
Chord parseChord(const std::string& symbol) {
  size_t at = 0;
  Chord chord;
  chord.root = pitchClass(symbol, at);
  chord.quality = symbol.substr(at);
  chord.intervals = &chordIntervals(chord.quality);
  return chord;
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// The chord sounding at each row of a section.
std::array<Chord, kModRows> chordsOfSection(const std::string& text) {
  std::array<Chord, kModRows> rows{};
  std::vector<std::string> bars;
  std::istringstream in(text);
  for (std::string bar; std::getline(in, bar, '|');) bars.push_back(bar);
  if (bars.size() != kBarsPerSection) fail("a section needs four bars of chords: " + text);
  for (size_t b = 0; b < bars.size(); ++b) {
    const std::vector<std::string> symbols = words(bars[b]);
    // The emptiness test comes first so that the remainder never divides by zero. Three chords do
    // not split 16 rows evenly and fail.
    if (symbols.empty() || kRowsPerBar % symbols.size() != 0) fail("bar \"" + bars[b] + "\"");
    const size_t rowsEach = kRowsPerBar / symbols.size();
    for (size_t i = 0; i < symbols.size(); ++i) {
      const Chord chord = parseChord(symbols[i]);
      for (size_t r = 0; r < rowsEach; ++r) rows[b * kRowsPerBar + i * rowsEach + r] = chord;
    }
  }
  return rows;
}

struct Token {
  std::string what;  // a tone index, a note name or "r"
  int rows = 0;
};

// Since each token lasts at least one row and the total must equal expectedRows, callers can
// advance by the lengths without leaving the pattern.
std::vector<Token> tokens(const std::string& text, int expectedRows) {
  std::vector<Token> out;
  int total = 0;
  for (const std::string& word : words(text)) {
    const size_t slash = word.find('/');
    if (slash == std::string::npos) fail("token \"" + word + "\" has no /rows");
    Token token{word.substr(0, slash), std::stoi(word.substr(slash + 1))};
    if (token.rows <= 0) fail("token \"" + word + "\" lasts no rows");
    total += token.rows;
    out.push_back(token);
  }
  if (total != expectedRows)
    fail("\"" + text + "\" lasts " + std::to_string(total) + " rows, not " +
         std::to_string(expectedRows));
  return out;
}

int midiOfNote(const std::string& name) {
  size_t at = 0;
  const int pc = pitchClass(name, at);
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') fail("note \"" + name + "\"");
  return 12 * (name[at] - '0' + 1) + pc;
}

// Finds the lowest pitch of that class at or above lowMidi: root C with lowMidi 40 gives 40 + (0 -
// 4 + 24) % 12 = 48. The 24 keeps the dividend positive.
int rootIn(int pitchClassOfRoot, int lowMidi) {
  return lowMidi + (pitchClassOfRoot - lowMidi % 12 + 24) % 12;
}

// The samples of a tune, made once each and numbered from 1 in the order first used.
class SampleBank {
 public:
  int use(const std::string& key, Instrument (*make)()) {
    return add(key, [make] { return make(); });
  }
  int use(const std::string& key, Instrument (*make)(const std::string&), const std::string& arg) {
    return add(key, [make, &arg] { return make(arg); });
  }
  // The reference points into a vector that a later use() may grow, so it must not be held across
  // one.
  const Instrument& instrument(int number) const {
    return instruments_[static_cast<size_t>(number - 1)];
  }
  std::vector<ModSample> samples() const {
    std::vector<ModSample> out;
    for (const Instrument& i : instruments_) out.push_back(i.sample);
    return out;
  }

 private:
  template <typename Make>
  int add(const std::string& key, Make make) {
    const auto found = numbers_.find(key);
    if (found != numbers_.end()) return found->second;
    // The size after the push is the new number, which makes the first one 1. If make throws, the
    // key stays unregistered.
    instruments_.push_back(make());
    return numbers_[key] = static_cast<int>(instruments_.size());
  }
  std::map<std::string, int> numbers_;
  std::vector<Instrument> instruments_;
};

// Writes the parts of one section into one pattern. It keeps references to the bank, section and
// pattern, so they must outlive it.
class SectionWriter {
 public:
  SectionWriter(SampleBank& bank, const Section& section, ModPattern& pattern)
      : bank_(bank),
        section_(section),
        pattern_(pattern),
        chords_(chordsOfSection(section.chords)) {}

  void write(const Part& part, size_t channel) {
    channel_ = channel;
    switch (part.kind) {
      case PartKind::kBass:
      case PartKind::kArpeggio:
        writeChordTones(part);
        break;
      case PartKind::kChords:
        writeChords(part);
        break;
      case PartKind::kMelody:
        writeMelody(part);
        break;
      case PartKind::kDrums:
        writeDrums(part);
        break;
    }
  }

 private:
  ModCell& cell(int row) { return pattern_.rows[static_cast<size_t>(row)][channel_]; }

  // Leaves the effect slot alone, so a struck cell can still take the tempo. noteFor moves a pitch
  // outside the module's range by octaves instead of failing.
  void strike(int row, int sampleNumber, int midi) {
    ModCell& c = cell(row);
    c.sample = sampleNumber;
    c.note = bank_.instrument(sampleNumber).noteFor(midi);
  }

  // With the upper half of the parameter zero, the slide goes down by the lower half. ProTracker
  // slides on every tick but the first, so at six ticks a row kBassRelease takes 4 * 5 = 20 off
  // the volume.
  void release(int row, uint8_t perTick) {
    ModCell& c = cell(row);
    c.effect = kEffectVolumeSlide;
    c.parameter = perTick;
  }

  // The two chord voices need a sample per quality, because the whole chord is recorded in it and
  // a single note plays it.
  int voiceSample(Voice voice, const std::string& quality = "") {
    switch (voice) {
      case Voice::kBass:
        return bank_.use("bass", makeBass);
      case Voice::kPiano:
        return bank_.use("piano", makeElectricPiano);
      case Voice::kMallet:
        return bank_.use("mallet", makeMallet);
      case Voice::kFlute:
        return bank_.use("flute", makeFlute);
      case Voice::kPad:
        return bank_.use("pad " + quality, makePadChord, quality);
      case Voice::kPianoChords:
        return bank_.use("keys " + quality, makePianoChord, quality);
      case Voice::kDrumKit:
        break;
    }
    fail("a voice that plays no notes");
    // Never reached, since fail throws; it gives the function a value on that path.
    return 0;
  }

  void writeChordTones(const Part& part) {
    if (part.bars.empty()) fail("a bass or arpeggio part without its bar");
    const std::vector<Token> bar = tokens(part.bars.front(), kRowsPerBar);
    const uint8_t fade = part.kind == PartKind::kBass ? kBassRelease : kMelodyRelease;
    for (int b = 0; b < kBarsPerSection; ++b) {
      int row = b * kRowsPerBar;
      for (const Token& t : bar) {
        if (t.what == "r") {
          release(row, fade);
        } else {
          // The chord is taken at the token's first row, so a tone held across a chord change
          // keeps the earlier chord.
          const Chord& chord = chords_[static_cast<size_t>(row)];
          const int index = std::stoi(t.what);
          if (index < 0 || index > 2 * kTonesPerOctave) fail("chord tone " + t.what);
          strike(row, voiceSample(part.voice), chord.tone(index, rootIn(chord.root, part.lowMidi)));
        }
        row += t.rows;
      }
    }
  }

  void writeChords(const Part& part) {
    const std::string rhythm = part.bars.empty() ? "" : part.bars.front();
    if (!rhythm.empty() && rhythm.size() != kRowsPerBar) fail("a chord rhythm of 16 rows");
    for (int row = 0; row < kModRows; ++row) {
      const Chord& chord = chords_[static_cast<size_t>(row)];
      const char beat = rhythm.empty() ? '.' : rhythm[static_cast<size_t>(row % kRowsPerBar)];
      // Row 0 is tested first because it has no row before it. Comparing root and quality lets a
      // chord repeated in the next bar ring on.
      const bool changes = row == 0 || chord.root != chords_[static_cast<size_t>(row - 1)].root ||
                           chord.quality != chords_[static_cast<size_t>(row - 1)].quality;
      // With a rhythm, only its characters count, and an 'x' strikes whichever chord holds at that
      // row. Without one, beat is '.', so nothing is released.
      if (rhythm.empty() ? changes : beat == 'x')
        strike(row, voiceSample(part.voice, chord.quality), rootIn(chord.root, part.lowMidi));
      else if (beat == '-')
        release(row, kPadRelease);
    }
  }

  void writeMelody(const Part& part) {
    if (section_.melody.empty()) {
      // Fades a note still sounding from the pattern played before.
      release(0, kMelodyRelease);
      return;
    }
    int row = 0;
    const int sampleNumber = voiceSample(part.voice);
    for (const Token& t : tokens(section_.melody, kModRows)) {
      if (t.what == "r") {
        if (bank_.instrument(sampleNumber).sustains()) release(row, kMelodyRelease);
      } else {
        const int midi = midiOfNote(t.what);
        const Instrument& instrument = bank_.instrument(sampleNumber);
        // The same sum as in noteFor, but checked instead of folded, because an octave jump would
        // change the melody's line. On the piano "E5" gives 76 - 76 + 24 = 24.
        const int note = midi - instrument.baseMidi + instrument.baseNote;
        if (note < 0 || note >= kModNoteCount)
          fail("melody note " + t.what + " lies outside the instrument's three octaves");
        strike(row, sampleNumber, midi);
      }
      row += t.rows;
    }
  }

  void writeDrums(const Part& part) {
    if (part.bars.empty()) fail("a drum part without bars");
    for (int b = 0; b < kBarsPerSection; ++b) {
      const bool last = b == kBarsPerSection - 1;
      const std::string& bar = last && !part.fill.empty()
                                   ? part.fill
                                   : part.bars[static_cast<size_t>(b) % part.bars.size()];
      if (bar.size() != kRowsPerBar) fail("drum bar \"" + bar + "\" is not 16 rows");
      for (int r = 0; r < kRowsPerBar; ++r) hit(b * kRowsPerBar + r, bar[static_cast<size_t>(r)]);
    }
  }

  void hit(int row, char what) {
    using Maker = Instrument (*)();
    static const std::map<char, std::pair<const char*, Maker>> kKit = {
        {'k', {"kick", makeKick}},
        {'s', {"rim", makeRim}},
        {'h', {"hat", makeHat}},
        {'z', {"shaker", makeShaker}}};
    if (what == '.') return;
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(what)));
    const auto found = kKit.find(lower);
    if (found == kKit.end()) fail(std::string("drum '") + what + "'");
    const int number = bank_.use(found->second.first, found->second.second);
    ModCell& c = cell(row);
    c.sample = number;
    c.note = bank_.instrument(number).baseNote;
    // Lower case means a soft hit and occupies the effect slot: a kick of volume 46 is set to 27,
    // the fraction of 27.6 being cut. A capital keeps the sample's own volume.
    if (lower == what) {
      c.effect = kEffectSetVolume;
      c.parameter = static_cast<uint8_t>(bank_.instrument(number).sample.volume * kSoftHitShare);
    }
  }

  SampleBank& bank_;
  const Section& section_;
  ModPattern& pattern_;
  const std::array<Chord, kModRows> chords_;
  size_t channel_ = 0;
};

// The tempo goes on the first row of the first pattern played, so every pass starts alike.
void setTempo(int tempo, ModPattern& first) {
  if (tempo < kMinTempo || tempo > kMaxTempo) fail("a tempo outside 32..255 BPM");
  for (ModCell& cell : first.rows.front()) {
    // A soft drum hit or a release on this row already uses its cell's effect, so the first
    // channel without one takes the tempo.
    if (!cell.hasEffect()) {
      cell.effect = kEffectSpeed;
      cell.parameter = static_cast<uint8_t>(tempo);
      return;
    }
  }
  fail("the first row has no free cell for the tempo");
}

}  // namespace

ProTrackerModule composeTune(const TuneSpec& tune) {
  if (tune.parts.size() != kModChannels) fail("four parts, one per channel");
  if (tune.sections.empty() || tune.order.empty()) fail("sections and an order");
  SampleBank bank;
  ProTrackerModule module;
  module.title = tune.title;
  module.patterns.resize(tune.sections.size());
  for (size_t s = 0; s < tune.sections.size(); ++s) {
    SectionWriter writer(bank, tune.sections[s], module.patterns[s]);
    for (size_t c = 0; c < tune.parts.size(); ++c) writer.write(tune.parts[c], c);
  }
  // Checked before setTempo's pattern is picked with the first entry as an index.
  for (int s : tune.order) {
    if (s < 0 || static_cast<size_t>(s) >= tune.sections.size()) fail("an order names no section");
  }
  module.order = tune.order;
  setTempo(tune.tempo, module.patterns[static_cast<size_t>(tune.order.front())]);
  module.samples = bank.samples();
  return module;
}

}  // namespace sbsound
