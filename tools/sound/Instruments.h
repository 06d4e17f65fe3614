// The synthesised instruments of the tunes, each one module sample. A sample holds the pitch
// `baseMidi` recorded at the rate at which the module note `baseNote` plays it, so that note
// sounds at its true pitch; lower recording rates keep soft instruments small.
#pragma once

#include <string>
#include <vector>

#include "ProTrackerModule.h"

namespace sbsound {

struct Instrument {
  ModSample sample;
  int baseMidi = 60;
  int baseNote = 24;
  // A looping instrument sounds until told to stop, so rests fade it out.
  bool sustains() const { return sample.loopLength > 0; }
  // The module note of a pitch, moved by octaves into the three octaves a module can play.
  int noteFor(int midi) const;
};

// Intervals of a chord quality in semitones above the root ("maj7", "m7", "7", "6", "add9",
// "7sus4"); throws on an unknown quality.
const std::vector<int>& chordIntervals(const std::string& quality);

Instrument makeBass();
Instrument makeElectricPiano();
Instrument makeMallet();
Instrument makeFlute();
// Chord samples with the root C4, in the voicing of `quality`.
Instrument makePadChord(const std::string& quality);
Instrument makePianoChord(const std::string& quality);
Instrument makeKick();
Instrument makeRim();
Instrument makeHat();
Instrument makeShaker();

}  // namespace sbsound
