// Small building blocks of the synthesiser: float buffers at a known rate, partial-based tones,
// one-pole filters, envelopes and the conversions to the integer sample formats the files hold.
// Everything is deterministic (the noise has a fixed seed), so a build always makes the same
// bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sbsound {

using Samples = std::vector<float>;

double midiToHz(double midiNote);
size_t secondsToSamples(double seconds, int rate);

// A partial of a tone: a sine at `ratio` times the fundamental, decaying exponentially with the
// time constant `decaySeconds` (0 keeps it at its level).
struct Partial {
  double ratio = 1.0;
  double amplitude = 1.0;
  double decaySeconds = 0.0;
};

struct ToneShape {
  double attackSeconds = 0.002;
  // Vibrato that fades in after `vibratoDelaySeconds`: depth in semitones, rate in Hz.
  double vibratoDepth = 0.0;
  double vibratoRate = 5.0;
  double vibratoDelaySeconds = 0.0;
  // Frequency glides exponentially from `glideFromRatio` x the fundamental to the fundamental.
  double glideFromRatio = 1.0;
  double glideSeconds = 0.0;
};

// Adds a tone of `frequency` Hz at `gain`, `length` samples from `start` (growing `out` as needed).
void addTone(Samples& out, int rate, size_t start, size_t length, double frequency, double gain,
             const std::vector<Partial>& partials, const ToneShape& shape = {});

// Adds decaying noise (white, shaped by the filters below afterwards by the caller).
void addNoise(Samples& out, size_t start, size_t length, double gain, double decaySamples,
              uint32_t seed);

void lowPass(Samples& samples, int rate, double cutoffHz);
void highPass(Samples& samples, int rate, double cutoffHz);

// Linear fade-in and fade-out over the first and last samples, so nothing starts or ends on a step.
void fadeEdges(Samples& samples, int rate, double inSeconds, double outSeconds);

float peakOf(const Samples& samples);
void normalise(Samples& samples, double peak);

// Blends the last `fade` samples before `loopEnd` into the samples before `loopStart`, so a
// player that jumps from loopEnd back to loopStart continues without a step.
void crossfadeLoop(Samples& samples, size_t loopStart, size_t loopEnd, size_t fade);

std::vector<int8_t> toSigned8(const Samples& samples);
std::vector<int16_t> toSigned16(const Samples& samples);

}  // namespace sbsound
