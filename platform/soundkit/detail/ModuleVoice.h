// The mixer's state of a music channel: its own libxmp player, rendering one tick at a time
// into a staging buffer the mix draws from.
#pragma once

#include <cstdint>
#include <memory>

#include "soundkit/detail/Gains.h"

namespace soundkit {

struct ModuleData;
struct OutputFormat;

class ModuleVoice {
 public:
  ModuleVoice();
  ~ModuleVoice();
  ModuleVoice(const ModuleVoice&) = delete;
  ModuleVoice& operator=(const ModuleVoice&) = delete;

  // Loads `module` into the player and starts it for `format`; only while the mixer does not
  // use this voice (stopped). False when libxmp refuses.
  bool load(const ModuleData& module, const OutputFormat& format);
  void start(const ModuleData* module);
  void stop() { module_ = nullptr; }
  bool plays(const void* source) const { return module_ != nullptr && module_ == source; }

  // As SampleVoice::mixAdd. Without loop the module ends after its first pass.
  bool mixAdd(int32_t* mix, int frames, int outputChannels, const Gains& gains, bool loop);
  void seek(int milliseconds);
  int positionMilliseconds() const { return positionMs_; }

 private:
  struct Player;
  bool renderTick(bool loop);

  std::unique_ptr<Player> player_;
  const ModuleData* module_ = nullptr;
  const int16_t* staged_ = nullptr;
  int stagedSamples_ = 0;
  int consumedSamples_ = 0;
  int passesDone_ = 0;
  int positionMs_ = 0;
};

}  // namespace soundkit
