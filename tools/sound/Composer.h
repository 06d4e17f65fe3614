// Turns a tune written as chords, parts and melodies into a ProTracker module.
//
// A tune is a list of sections of four bars of 4/4 (one pattern each, 16 rows a bar) and the
// order they play in; the song loops from its last order back to the first. Each of the four
// channels plays one part:
//   bass, arpeggio  one bar of "tone/rows" tokens, repeated every bar: tone 0..3 is the chord's
//                   root, third, fifth and seventh, 4.. the same an octave up; "r" rests
//   chords          a 16-row rhythm ('x' strikes the chord, '-' lets it fade), or empty to
//                   strike at every chord change
//   melody          each section's own "note/rows" tokens ("F#5/4", "r/2"), 64 rows in all
//   drums           bars of 16 characters, repeated ('k' kick, 's' rim, 'h' hat, 'z' shaker,
//                   capitals accented, '.' nothing), and an optional fill for each section's
//                   last bar
// Players of four-channel modules sound channels 0 and 3 on the left and 1 and 2 on the right
// (and ignore pan commands), so a tune balances its parts across the two sides.
// Chords are written per bar, bars separated by '|', one or two chords a bar ("Gm7 C7" changes
// on the third beat). Mistakes (a bar that does not add up, a note out of range, an unknown
// chord) throw std::invalid_argument.
#pragma once

#include <string>
#include <vector>

#include "ProTrackerModule.h"

namespace sbsound {

enum class PartKind { kBass, kChords, kArpeggio, kMelody, kDrums };
enum class Voice { kBass, kPiano, kMallet, kFlute, kPad, kPianoChords, kDrumKit };

struct Part {
  PartKind kind = PartKind::kBass;
  Voice voice = Voice::kBass;
  // The lowest root of bass, chords and arpeggios (their roots lie within the octave above).
  int lowMidi = 36;
  std::vector<std::string> bars;
  std::string fill;
};

struct Section {
  std::string chords;
  std::string melody;  // empty: the melody part rests
};

struct TuneSpec {
  std::string title;
  int tempo = 100;
  std::vector<Part> parts;  // one per channel: left, right, right, left
  std::vector<Section> sections;
  std::vector<int> order;
};

ProTrackerModule composeTune(const TuneSpec& tune);

}  // namespace sbsound
