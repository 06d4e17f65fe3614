#include "Tunes.h"

namespace sbsound {
namespace {

Part bass(const char* bar) {
  return {PartKind::kBass, Voice::kBass, 36, {bar}, ""};
}

}  // namespace

// F major, unhurried: round bass, a soft pad, a mallet arpeggio and the melody on the piano.
// The first section lets the arpeggio run alone; the last turns on C7 back to the start.
TuneSpec menuTune() {
  TuneSpec t;
  t.title = "sunny porch";
  t.tempo = 88;
  t.parts = {
      bass("0/6 2/2 4/4 2/4"),
      {PartKind::kArpeggio, Voice::kMallet, 55, {"0/2 1/2 2/2 3/2 4/2 3/2 2/2 1/2"}, ""},
      {PartKind::kMelody, Voice::kPiano, 0, {}, ""},
      {PartKind::kChords, Voice::kPad, 53, {}, ""},
  };
  t.sections = {
      {"Fmaj7 | Am7 | Bbmaj7 | C7", ""},
      {"Fmaj7 | Dm7 | Bbmaj7 | C7",
       "A5/4 G5/2 F5/2 C5/6 r/2  D5/2 F5/2 A5/4 G5/6 r/2  "
       "F5/2 D5/2 Bb4/4 D5/2 F5/2 A5/4  G5/8 E5/4 C5/4"},
      {"Fmaj7 | Am7 | Bbmaj7 | Gm7 C7",
       "A5/4 G5/2 F5/2 C6/6 r/2  C6/2 A5/2 E5/4 G5/6 r/2  "
       "F5/2 G5/2 A5/2 Bb5/2 D6/4 C6/4  Bb5/4 A5/4 G5/4 E5/4"},
      {"Dm7 | Am7 | Bbmaj7 | C7",
       "r/4 A5/2 C6/2 D6/4 C6/4  A5/4 E5/2 G5/2 A5/8  "
       "r/4 F5/2 A5/2 D6/4 C6/2 Bb5/2  A5/4 G5/4 E5/4 G5/4"},
      {"Fmaj7 | Dm7 | Gm7 | C7",
       "A5/4 G5/2 F5/2 C5/6 r/2  D5/2 F5/2 A5/4 C6/6 r/2  "
       "Bb5/4 A5/2 G5/2 F5/4 D5/4  E5/8 G5/4 r/4"},
  };
  t.order = {0, 1, 2, 3, 4};
  return t;
}

// C major, bouncy: off-beat piano chords, the melody on the mallet, a light kit.
TuneSpec gameTune1() {
  TuneSpec t;
  t.title = "bead garden";
  t.tempo = 104;
  t.parts = {
      bass("0/3 0/3 4/2 2/4 0/2 1/2"),
      {PartKind::kChords, Voice::kPianoChords, 55, {"..x...x...x...x."}, ""},
      {PartKind::kMelody, Voice::kMallet, 0, {}, ""},
      {PartKind::kDrums, Voice::kDrumKit, 0, {"K.h.S.h.K.hkS.hh"}, "K.h.S.hkK.k.S.SS"},
  };
  t.sections = {
      {"Cmaj7 | Am7 | Dm7 | G7",
       "E5/2 G5/2 B5/2 G5/2 C6/4 B5/2 G5/2  A5/4 G5/2 E5/2 C5/4 E5/4  "
       "F5/2 E5/2 D5/2 F5/2 A5/4 C6/4  B5/4 A5/2 G5/2 F5/2 D5/2 B4/4"},
      {"Fmaj7 | Em7 | Dm7 | G7",
       "A5/2 C6/2 D6/2 C6/2 A5/4 F5/4  G5/4 E5/2 B4/2 D5/4 E5/4  "
       "F5/2 A5/2 C6/2 A5/2 F5/4 D5/4  G5/6 F5/2 D5/4 B4/4"},
      {"Fmaj7 | G7 | Em7 Am7 | Dm7 G7",
       "C6/4 A5/4 F5/4 A5/4  B5/4 G5/4 D5/4 F5/4  "
       "E5/4 G5/4 A5/2 C6/2 E5/4  F5/4 D5/4 G5/2 B5/2 D6/4"},
      {"Cmaj7 | Am7 | Dm7 | G7", "r/16  r/8 G5/4 E5/4  r/16  r/8 D5/4 B4/4"},
  };
  t.order = {0, 1, 0, 2, 3};
  return t;
}

// A minor, lazy: a warm pad, the melody on the flute, shaker and rim.
TuneSpec gameTune2() {
  TuneSpec t;
  t.title = "lazy afternoon";
  t.tempo = 92;
  t.parts = {
      bass("0/6 2/2 0/4 4/4"),
      {PartKind::kChords, Voice::kPad, 53, {}, ""},
      {PartKind::kMelody, Voice::kFlute, 0, {}, ""},
      {PartKind::kDrums, Voice::kDrumKit, 0, {"k.z.S.z.k.zkS.zz"}, "k.z.S.z.k.z.S.ss"},
  };
  t.sections = {
      {"Am7 | Dm7 | G7 | Cmaj7",
       "E5/6 C5/2 D5/4 E5/4  F5/6 E5/2 D5/4 A4/4  B4/4 D5/4 G5/6 F5/2  E5/12 r/4"},
      {"Fmaj7 | Dm7 | E7 | Am7",
       "A5/6 G5/2 F5/4 E5/4  D5/6 E5/2 F5/4 A5/4  G#5/6 F5/2 E5/4 D5/4  E5/12 r/4"},
      {"Fmaj7 | G7 | Em7 | Am7",
       "C6/6 A5/2 F5/4 A5/4  B5/6 G5/2 D5/4 G5/4  E5/4 G5/4 B5/4 G5/4  A5/12 r/4"},
      {"Am7 | Fmaj7 | Dm7 | E7", ""},
  };
  t.order = {0, 1, 0, 2, 3};
  return t;
}

// G major, strolling: a mallet arpeggio under the piano melody, a brisk kit.
TuneSpec gameTune3() {
  TuneSpec t;
  t.title = "sunny stroll";
  t.tempo = 112;
  t.parts = {
      bass("0/4 4/2 0/2 2/4 0/2 1/2"),
      {PartKind::kArpeggio, Voice::kMallet, 55, {"0/2 2/2 4/2 2/2 1/2 2/2 3/2 2/2"}, ""},
      {PartKind::kMelody, Voice::kPiano, 0, {}, ""},
      {PartKind::kDrums, Voice::kDrumKit, 0, {"K.h.S.hkK.h.S.hh"}, "K.h.S.hkK.hkS.SS"},
  };
  t.sections = {
      {"Gmaj7 | Em7 | Am7 | D7",
       "D5/2 G5/2 B5/4 A5/2 G5/2 F#5/4  G5/2 E5/2 B4/4 D5/4 E5/4  "
       "C6/2 B5/2 A5/4 E5/4 G5/4  F#5/6 E5/2 D5/4 A4/4"},
      {"Cmaj7 | Bm7 | Am7 | D7",
       "E5/2 G5/2 B5/4 C6/4 B5/4  D6/4 B5/2 A5/2 F#5/8  "
       "E5/2 G5/2 A5/4 C6/4 B5/2 A5/2  F#5/4 A5/4 D6/4 C6/4"},
      {"Em7 | Cmaj7 | Am7 Bm7 | Cmaj7 D7",
       "B5/6 G5/2 E5/8  C6/6 B5/2 G5/8  A5/4 C6/4 B5/4 D6/4  C6/4 B5/4 A5/4 F#5/4"},
      {"Gmaj7 | Em7 | Am7 | D7", ""},
  };
  t.order = {0, 1, 0, 2, 3};
  return t;
}

}  // namespace sbsound
