#include "Effects.h"

#include <cmath>
#include <numbers>

namespace sbsound {
namespace {

constexpr int kRate = kEffectRate;
// Effects peak a few dB under full scale, so two of them over a tune stay clear of clipping.
constexpr double kLoudPeak = 0.7;
constexpr double kSoftPeak = 0.45;

const std::vector<Partial> kBell = {
    {1.0, 1.0, 0.5}, {2.0, 0.35, 0.25}, {3.0, 0.12, 0.12}, {4.2, 0.1, 0.05}};
const std::vector<Partial> kSoftBell = {{1.0, 1.0, 0.35}, {2.0, 0.25, 0.15}, {3.0, 0.08, 0.08}};
const std::vector<Partial> kWood = {{1.0, 1.0, 0.02}, {2.3, 0.3, 0.008}};
const std::vector<Partial> kMellow = {{1.0, 1.0, 0.0}, {2.0, 0.3, 0.0}, {3.0, 0.1, 0.0}};

size_t at(double seconds) {
  return secondsToSamples(seconds, kRate);
}

void bell(Samples& out, double startSeconds, double midi, double seconds, double gain,
          const std::vector<Partial>& partials = kBell) {
  addTone(out, kRate, at(startSeconds), at(seconds), midiToHz(midi), gain, partials);
}

Samples finished(Samples s, double peak, double fadeOutSeconds) {
  lowPass(s, kRate, 9000);
  fadeEdges(s, kRate, 0.001, fadeOutSeconds);
  normalise(s, peak);
  return s;
}

}  // namespace

Samples removalPop() {
  Samples s;
  ToneShape pop;
  pop.glideFromRatio = 0.45;
  pop.glideSeconds = 0.04;
  addTone(s, kRate, 0, at(0.07), 1100.0, 0.8, {{1.0, 1.0, 0.025}, {2.0, 0.2, 0.01}}, pop);
  bell(s, 0.05, 88, 0.35, 0.35, kSoftBell);  // E6
  bell(s, 0.10, 95, 0.30, 0.25, kSoftBell);  // B6
  return finished(s, kLoudPeak, 0.08);
}

Samples spawnBloop() {
  Samples s;
  ToneShape rise;
  rise.attackSeconds = 0.004;
  rise.glideFromRatio = 0.5;
  rise.glideSeconds = 0.08;
  addTone(s, kRate, 0, at(0.18), 600.0, 1.0, {{1.0, 1.0, 0.06}, {2.0, 0.15, 0.03}}, rise);
  return finished(s, kSoftPeak + 0.1, 0.05);
}

// Four soft ticks of a bead over the cells, each dying out well before the next, so the end
// of the buffer runs straight on into its start.
Samples rollingLoop() {
  constexpr int kTicks = 4;
  constexpr double kTickSeconds = 0.084;  // two game steps of 42 ms
  constexpr double kTickHz[kTicks] = {2100.0, 1850.0, 2250.0, 1950.0};
  Samples s(at(kTicks * kTickSeconds), 0.0f);
  for (int i = 0; i < kTicks; ++i) {
    addTone(s, kRate, at(i * kTickSeconds), at(0.06), kTickHz[i], 0.8, {{1.0, 1.0, 0.006}});
    addTone(s, kRate, at(i * kTickSeconds), at(0.08), 420.0, 0.5, {{1.0, 1.0, 0.012}});
  }
  s.resize(at(kTicks * kTickSeconds));
  normalise(s, kSoftPeak);
  return s;
}

Samples selectTock() {
  Samples s;
  ToneShape drop;
  drop.glideFromRatio = 1.3;
  drop.glideSeconds = 0.015;
  addTone(s, kRate, 0, at(0.07), 780.0, 1.0, kWood, drop);
  return finished(s, kSoftPeak + 0.15, 0.02);
}

Samples happyChime() {
  Samples s;
  bell(s, 0.00, 84, 0.45, 0.8);   // C6
  bell(s, 0.07, 88, 0.45, 0.7);   // E6
  bell(s, 0.14, 91, 0.45, 0.65);  // G6
  bell(s, 0.21, 96, 0.40, 0.5);   // C7
  return finished(s, kLoudPeak, 0.15);
}

Samples noWayBonk() {
  Samples s;
  const std::vector<Partial> round = {{1.0, 1.0, 0.08}, {3.0, 0.12, 0.03}};
  addTone(s, kRate, 0, at(0.14), midiToHz(64), 1.0, round);        // E4
  addTone(s, kRate, at(0.13), at(0.2), midiToHz(59), 1.0, round);  // B3
  return finished(s, kSoftPeak + 0.1, 0.06);
}

// A rising C major arpeggio that opens into a ringing chord over a soft low C.
Samples victoryPhrase() {
  Samples s;
  const double notes[] = {67, 72, 76, 79};  // G4 C5 E5 G5
  for (int i = 0; i < 4; ++i) bell(s, 0.11 * i, notes[i], 0.5, 0.8);
  for (double midi : {72.0, 76.0, 79.0, 84.0}) bell(s, 0.46, midi, 1.4, 0.5);
  addTone(s, kRate, at(0.46), at(1.4), midiToHz(48), 0.35, {{1.0, 1.0, 0.6}, {2.0, 0.3, 0.3}});
  return finished(s, kLoudPeak, 0.4);
}

// Three notes that sink and a last one that wavers away: sorry, not harsh.
Samples defeatPhrase() {
  Samples s;
  const double notes[] = {67, 66, 65};  // G4 F#4 F4
  for (int i = 0; i < 3; ++i) {
    Samples note;
    ToneShape shape;
    shape.attackSeconds = 0.02;
    addTone(note, kRate, 0, at(0.26), midiToHz(notes[i]), 1.0, kMellow, shape);
    fadeEdges(note, kRate, 0.0, 0.08);
    const size_t start = at(0.28 * i);
    s.resize(std::max(s.size(), start + note.size()), 0.0f);
    for (size_t k = 0; k < note.size(); ++k) s[start + k] += note[k];
  }
  ToneShape last;
  last.attackSeconds = 0.03;
  last.vibratoDepth = 0.25;
  last.vibratoRate = 5.5;
  last.vibratoDelaySeconds = 0.1;
  addTone(s, kRate, at(0.84), at(0.8), midiToHz(64), 1.0,
          {{1.0, 1.0, 0.5}, {2.0, 0.3, 0.3}, {3.0, 0.1, 0.2}}, last);  // E4
  lowPass(s, kRate, 2500);
  return finished(s, kSoftPeak, 0.35);
}

Samples menuTick() {
  Samples s;
  addTone(s, kRate, 0, at(0.035), 1500.0, 1.0, {{1.0, 1.0, 0.007}, {2.0, 0.15, 0.003}});
  return finished(s, kSoftPeak - 0.1, 0.01);
}

Samples menuBlip() {
  Samples s;
  addTone(s, kRate, 0, at(0.06), midiToHz(81), 1.0, kSoftBell);          // A5
  addTone(s, kRate, at(0.045), at(0.08), midiToHz(88), 0.9, kSoftBell);  // E6
  return finished(s, kSoftPeak, 0.04);
}

}  // namespace sbsound
