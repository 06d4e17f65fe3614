/*
 * Synthesises the tune's instruments as signed 8-bit samples. A maker takes the playback rate of a
 * chosen base note from record, builds the sound at that rate in floating point, and hands it to
 * finish, which scales it, loops it if asked and converts it. Because rate and pitch are paired
 * this way, playing the base note gives baseMidi, and noteFor finds the module note for other
 * pitches. chordIntervals serves both the makers that record whole chords and the code that picks
 * single chord tones.
 */
#include "Instruments.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "Synth.h"

namespace sbsound {
namespace {

// Module notes: 12 is C-2 (recorded at about 8287 Hz), 24 is C-3 (about 16574 Hz).
constexpr int kNoteC2 = 12;
constexpr int kNoteC3 = 24;
constexpr int kMidiC4 = 60;
constexpr double kSamplePeak = 0.97;
constexpr double kChorusCents = 7.0;

struct Recording {
  int rate;
  Samples samples;
};

// A maker must pass the same base note here and to finish, which works the rate out again to place
// the loop; otherwise the pitch and the loop times would be wrong.
Recording record(int baseNote) {
  return {static_cast<int>(std::lround(playbackRateOfNote(baseNote))), {}};
}

Instrument finish(const std::string& name, int baseMidi, int baseNote, int volume, Samples samples,
                  double loopStartSeconds = 0.0, double crossfadeSeconds = 0.0) {
  normalise(samples, kSamplePeak);
  Instrument instrument;
  instrument.baseMidi = baseMidi;
  instrument.baseNote = baseNote;
  instrument.sample.name = name;
  instrument.sample.volume = volume;
  const int rate = static_cast<int>(std::lround(playbackRateOfNote(baseNote)));
  if (loopStartSeconds > 0.0) {
    // Modules store loop points in two-byte words, so both ends are rounded down to even: 0.5 s at
    // 16574 Hz is 8287 samples and becomes 8286.
    const size_t loopStart = secondsToSamples(loopStartSeconds, rate) & ~size_t{1};
    const size_t loopEnd = samples.size() & ~size_t{1};
    samples.resize(loopEnd);
    crossfadeLoop(samples, loopStart, loopEnd, secondsToSamples(crossfadeSeconds, rate));
    instrument.sample.loopStart = loopStart;
    instrument.sample.loopLength = loopEnd - loopStart;
  }
  instrument.sample.data = toSigned8(samples);
  return instrument;
}

// A tone that dies away: a soft attack, partials decaying at their own pace, faded to silence.
Samples decayingTone(int rate, double seconds, double frequency,
                     const std::vector<Partial>& partials, double attackSeconds) {
  Samples out;
  ToneShape shape;
  shape.attackSeconds = attackSeconds;
  addTone(out, rate, 0, secondsToSamples(seconds, rate), frequency, 1.0, partials, shape);
  // The fade covers the last quarter, 0.2 s of a 0.8 s tone, so a tone cut off before its partials
  // have died ends without a click.
  fadeEdges(out, rate, 0.0, seconds * 0.25);
  return out;
}

// Two slightly detuned copies of a soft, few-harmonic wave: a warm chorus.
void addWarmVoice(Samples& out, int rate, size_t length, double frequency, double gain,
                  double attackSeconds) {
  std::vector<Partial> partials;
  for (int n = 1; n <= 6; ++n)
    partials.push_back({static_cast<double>(n), 1.0 / std::pow(n, 1.6), 0.0});
  ToneShape shape;
  shape.attackSeconds = attackSeconds;
  const double spread = std::pow(2.0, kChorusCents / 1200.0);
  addTone(out, rate, 0, length, frequency * spread, gain, partials, shape);
  addTone(out, rate, 0, length, frequency / spread, gain, partials, shape);
}

const std::vector<Partial> kPianoPartials = {
    {1.0, 1.0, 0.9}, {2.0, 0.45, 0.3}, {3.0, 0.14, 0.15}, {5.0, 0.05, 0.05}};

}  // namespace

// Moves by whole octaves until the note fits, so the pitch class survives. For the bass, whose 48
// is recorded at note 12, midi 30 gives -6 and is raised to 6.
int Instrument::noteFor(int midi) const {
  int note = midi - baseMidi + baseNote;
  while (note < 0) note += 12;
  while (note >= kModNoteCount) note -= 12;
  return note;
}

// Each list has four tones, and the returned reference stays valid for the whole program. In
// "add9" the fourth tone lies 14 semitones up, above the octave of the root that follows it as
// tone 4.
const std::vector<int>& chordIntervals(const std::string& quality) {
  static const std::map<std::string, std::vector<int>> kQualities = {
      {"maj7", {0, 4, 7, 11}}, {"m7", {0, 3, 7, 10}},   {"7", {0, 4, 7, 10}},
      {"6", {0, 4, 7, 9}},     {"add9", {0, 4, 7, 14}}, {"7sus4", {0, 5, 7, 10}},
  };
  const auto found = kQualities.find(quality);
  if (found == kQualities.end()) throw std::invalid_argument("unknown chord quality " + quality);
  return found->second;
}

Instrument makeBass() {
  constexpr int kBaseMidi = 48;  // C3, played an octave or two lower
  const Recording r = record(kNoteC2);
  Samples s = decayingTone(r.rate, 1.3, midiToHz(kBaseMidi),
                           {{1, 1.0, 1.2}, {2, 0.4, 0.35}, {3, 0.16, 0.2}, {4, 0.06, 0.12}}, 0.004);
  return finish("bass", kBaseMidi, kNoteC2, 42, s);
}

Instrument makeElectricPiano() {
  constexpr int kBaseMidi = 76;  // E5: melodies from E3 up to D#6
  const Recording r = record(kNoteC3);
  Samples s = decayingTone(r.rate, 1.3, midiToHz(kBaseMidi), kPianoPartials, 0.003);
  return finish("piano", kBaseMidi, kNoteC3, 44, s);
}

Instrument makeMallet() {
  constexpr int kBaseMidi = 76;
  const Recording r = record(kNoteC3);
  Samples s = decayingTone(r.rate, 0.8, midiToHz(kBaseMidi),
                           {{1, 1.0, 0.4}, {3.93, 0.2, 0.07}, {9.2, 0.05, 0.02}}, 0.002);
  return finish("mallet", kBaseMidi, kNoteC3, 42, s);
}

Instrument makeFlute() {
  constexpr int kBaseMidi = 76;
  constexpr double kLength = 1.1;
  constexpr double kLoopStart = 0.5;  // the loop holds three vibrato cycles of 5 Hz
  const Recording r = record(kNoteC3);
  Samples s;
  ToneShape shape;
  shape.attackSeconds = 0.06;
  shape.vibratoDepth = 0.12;
  shape.vibratoRate = 5.0;
  shape.vibratoDelaySeconds = 0.2;
  addTone(s, r.rate, 0, secondsToSamples(kLength, r.rate), midiToHz(kBaseMidi), 1.0,
          {{1, 1.0, 0.0}, {2, 0.2, 0.0}, {3, 0.08, 0.0}, {4, 0.03, 0.0}}, shape);
  Samples breath;
  addNoise(breath, 0, secondsToSamples(0.15, r.rate), 0.12, 0.04 * r.rate, 77);
  lowPass(breath, r.rate, 3000);
  // The breath lasts 0.15 s, shorter than the tone, so the index stays inside s. It also ends
  // before the loop starts at 0.5 s and is heard once per note.
  for (size_t i = 0; i < breath.size(); ++i) s[i] += breath[i];
  return finish("flute", kBaseMidi, kNoteC3, 40, s, kLoopStart, 0.2);
}

// All the tones go into one sample because a channel plays one sample at a time. C4 is the
// recorded root, so the caller strikes the chord's root alone.
Instrument makePadChord(const std::string& quality) {
  constexpr double kLength = 1.6;
  constexpr double kLoopStart = 0.6;
  // Half the rate of kNoteC3 also halves the sample's size, and the low-pass at 1800 Hz stays well
  // under the highest frequency this rate can hold, about 4143 Hz.
  const Recording r = record(kNoteC2);
  Samples s;
  const size_t length = secondsToSamples(kLength, r.rate);
  for (int interval : chordIntervals(quality))
    addWarmVoice(s, r.rate, length, midiToHz(kMidiC4 + interval), 1.0, 0.35);
  addWarmVoice(s, r.rate, length, midiToHz(kMidiC4 - 12), 0.5, 0.35);  // a soft root below
  lowPass(s, r.rate, 1800);
  return finish("pad " + quality, kMidiC4, kNoteC2, 26, s, kLoopStart, 0.4);
}

Instrument makePianoChord(const std::string& quality) {
  const Recording r = record(kNoteC3);
  Samples s;
  for (int interval : chordIntervals(quality)) {
    const Samples tone = decayingTone(r.rate, 0.9, midiToHz(kMidiC4 + interval),
                                      {{1, 1.0, 0.45}, {2, 0.4, 0.2}, {3, 0.12, 0.1}}, 0.003);
    // On the first pass s is empty and takes the tone's length. The sum may exceed full scale,
    // which finish scales back.
    s.resize(std::max(s.size(), tone.size()), 0.0f);
    for (size_t i = 0; i < tone.size(); ++i) s[i] += tone[i];
  }
  return finish("keys " + quality, kMidiC4, kNoteC3, 36, s);
}

Instrument makeKick() {
  const Recording r = record(kNoteC3);
  Samples s;
  ToneShape shape;
  shape.attackSeconds = 0.001;
  // The pitch drops from 2.6 * 52 = 135.2 Hz to 52 Hz within 0.06 s, which gives the drum its
  // thump.
  shape.glideFromRatio = 2.6;
  shape.glideSeconds = 0.06;
  addTone(s, r.rate, 0, secondsToSamples(0.32, r.rate), 52.0, 1.0, {{1, 1.0, 0.12}, {2, 0.1, 0.04}},
          shape);
  Samples click;
  addNoise(click, 0, secondsToSamples(0.01, r.rate), 0.25, 0.002 * r.rate, 5);
  lowPass(click, r.rate, 2500);
  for (size_t i = 0; i < click.size(); ++i) s[i] += click[i];
  fadeEdges(s, r.rate, 0.0, 0.08);
  return finish("kick", kMidiC4, kNoteC3, 46, s);
}

Instrument makeRim() {
  const Recording r = record(kNoteC3);
  Samples s;
  addNoise(s, 0, secondsToSamples(0.2, r.rate), 0.8, 0.045 * r.rate, 11);
  highPass(s, r.rate, 900);
  lowPass(s, r.rate, 5000);
  // Added after the filters, since the high-pass at 900 Hz would thin out this 320 Hz body.
  addTone(s, r.rate, 0, secondsToSamples(0.2, r.rate), 320.0, 0.5,
          {{1, 1.0, 0.03}, {1.5, 0.4, 0.02}});
  fadeEdges(s, r.rate, 0.0, 0.05);
  return finish("rim", kMidiC4, kNoteC3, 26, s);
}

Instrument makeHat() {
  const Recording r = record(kNoteC3);
  Samples s;
  addNoise(s, 0, secondsToSamples(0.08, r.rate), 1.0, 0.018 * r.rate, 23);
  highPass(s, r.rate, 5000);
  fadeEdges(s, r.rate, 0.0, 0.02);
  return finish("hat", kMidiC4, kNoteC3, 14, s);
}

Instrument makeShaker() {
  const Recording r = record(kNoteC3);
  Samples s;
  addNoise(s, 0, secondsToSamples(0.11, r.rate), 1.0, 0.04 * r.rate, 31);
  highPass(s, r.rate, 3000);
  lowPass(s, r.rate, 7000);
  // The 15 ms fade-in gives a softer start than the hat's, which begins at once.
  fadeEdges(s, r.rate, 0.015, 0.03);
  return finish("shaker", kMidiC4, kNoteC3, 16, s);
}

}  // namespace sbsound
