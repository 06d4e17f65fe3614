/*
 * Renders tones and noise into float buffers, then filters, scales, fades and loops them and
 * converts them to integer samples. The generators add to what the buffer already holds and
 * lengthen it when needed, so layers can be stacked, whereas the other processing steps rewrite
 * the buffer in place. No state outlives a call, so filters and phases start from zero each time.
 * Levels may exceed 1 while mixing; the final conversion clamps them.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sbsound {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kA4Hz = 440.0;
constexpr int kA4Midi = 69;

void growTo(Samples& out, size_t size) {
  if (out.size() < size) out.resize(size, 0.0f);
}

// The share of the distance to the input that the filter covers in one sample: 1000 Hz at a rate
// of 22050 gives about 0.25.
double onePoleCoefficient(int rate, double cutoffHz) {
  return 1.0 - std::exp(-kTwoPi * cutoffHz / rate);
}

}  // namespace

double midiToHz(double midiNote) {
  return kA4Hz * std::pow(2.0, (midiNote - kA4Midi) / 12.0);
}

size_t secondsToSamples(double seconds, int rate) {
  // Negative times become 0 before the cast, which could not represent them as an unsigned size.
  return static_cast<size_t>(std::lround(std::max(seconds, 0.0) * rate));
}

void addTone(Samples& out, int rate, size_t start, size_t length, double frequency, double gain,
             const std::vector<Partial>& partials, const ToneShape& shape) {
  growTo(out, start + length);
  std::vector<double> phases(partials.size(), 0.0);
  // At least one sample, which also avoids dividing by zero when no attack is wanted.
  const double attack = std::max(shape.attackSeconds * rate, 1.0);
  for (size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / rate;
    double semitones = 0.0;
    if (shape.vibratoDepth > 0.0 && t > shape.vibratoDelaySeconds) {
      // The depth grows from zero over 0.3 seconds after the delay, so the pitch does not jump
      // when the vibrato sets in.
      const double fadeIn = std::min((t - shape.vibratoDelaySeconds) / 0.3, 1.0);
      semitones = shape.vibratoDepth * fadeIn * std::sin(kTwoPi * shape.vibratoRate * t);
    }
    double glide = 1.0;
    if (shape.glideSeconds > 0.0 && t < shape.glideSeconds) {
      // The exponent runs from 1 to 0: a start ratio of 2 is down to about 1.41 halfway through
      // and reaches 1 at the end.
      glide = std::pow(shape.glideFromRatio, 1.0 - t / shape.glideSeconds);
    }
    const double f = frequency * glide * std::pow(2.0, semitones / 12.0);
    const double envelope = std::min(static_cast<double>(i) / attack, 1.0);
    double value = 0.0;
    for (size_t p = 0; p < partials.size(); ++p) {
      const Partial& partial = partials[p];
      const double pf = f * partial.ratio;
      if (pf >= rate / 2.0) continue;  // above Nyquist it would fold back as noise
      const double decay = partial.decaySeconds > 0.0 ? std::exp(-t / partial.decaySeconds) : 1.0;
      value += partial.amplitude * decay * std::sin(phases[p]);
      // Phase is accumulated rather than computed from the time, so a changing frequency bends the
      // wave without a jump. Each step is below half a turn because of the Nyquist check, so one
      // subtraction is enough to wrap it.
      phases[p] += kTwoPi * pf / rate;
      if (phases[p] > kTwoPi) phases[p] -= kTwoPi;
    }
    out[start + i] += static_cast<float>(gain * envelope * value);
  }
}

void addNoise(Samples& out, size_t start, size_t length, double gain, double decaySamples,
              uint32_t seed) {
  growTo(out, start + length);
  // The xorshift steps below would keep a zero state at zero for good, so seed 0 is replaced.
  uint32_t state = seed == 0 ? 0x9E3779B9u : seed;
  for (size_t i = 0; i < length; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
    const double decay = decaySamples > 0.0 ? std::exp(-static_cast<double>(i) / decaySamples) : 1;
    out[start + i] += static_cast<float>(gain * decay * white);
  }
}

void lowPass(Samples& samples, int rate, double cutoffHz) {
  const double a = onePoleCoefficient(rate, cutoffHz);
  double state = 0.0;
  for (float& s : samples) {
    state += a * (s - state);
    s = static_cast<float>(state);
  }
}

void highPass(Samples& samples, int rate, double cutoffHz) {
  const double a = onePoleCoefficient(rate, cutoffHz);
  double low = 0.0;
  for (float& s : samples) {
    low += a * (s - low);
    // What the low-pass follows is subtracted, leaving the fast changes; the input must be read
    // before it is overwritten here.
    s = static_cast<float>(s - low);
  }
}

void fadeEdges(Samples& samples, int rate, double inSeconds, double outSeconds) {
  // Each fade is limited to the buffer. On a short buffer they may overlap, and then both factors
  // apply.
  const size_t in = std::min(secondsToSamples(inSeconds, rate), samples.size());
  const size_t out = std::min(secondsToSamples(outSeconds, rate), samples.size());
  for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) {
    samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
  }
}

float peakOf(const Samples& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void normalise(Samples& samples, double peak) {
  const float current = peakOf(samples);
  // Silence has no peak to scale by and is left as it is.
  if (current <= 0.0f) return;
  const auto scale = static_cast<float>(peak / current);
  for (float& s : samples) s *= scale;
}

void crossfadeLoop(Samples& samples, size_t loopStart, size_t loopEnd, size_t fade) {
  // The blend reads before loopStart and writes inside the loop, so it can be no longer than
  // either; a loop starting at 0 gets none. The caller keeps loopEnd within the buffer and not
  // before loopStart.
  fade = std::min({fade, loopStart, loopEnd - loopStart});
  for (size_t i = 0; i < fade; ++i) {
    // Equal-power blend: the two parts are not in phase, so a linear blend would dip.
    const double w = static_cast<double>(i + 1) / static_cast<double>(fade + 1);
    const double keep = std::cos(w * std::numbers::pi / 2.0);
    const double take = std::sin(w * std::numbers::pi / 2.0);
    const size_t at = loopEnd - fade + i;
    // With a loop from 100 to 500, sample 499 is blended mostly towards sample 99, the one that
    // leads into sample 100.
    samples[at] = static_cast<float>(keep * samples[at] + take * samples[loopStart - fade + i]);
  }
}

std::vector<int8_t> toSigned8(const Samples& samples) {
  std::vector<int8_t> out(samples.size());
  std::transform(samples.begin(), samples.end(), out.begin(), [](float s) {
    // The range is symmetric, so -128 does not occur; 1.2 scales to 152 and is held at 127.
    return static_cast<int8_t>(std::clamp(std::lround(s * 127.0f), -127L, 127L));
  });
  return out;
}

std::vector<int16_t> toSigned16(const Samples& samples) {
  std::vector<int16_t> out(samples.size());
  std::transform(samples.begin(), samples.end(), out.begin(), [](float s) {
    return static_cast<int16_t>(std::clamp(std::lround(s * 32767.0f), -32767L, 32767L));
  });
  return out;
}

}  // namespace sbsound
