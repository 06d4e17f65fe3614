/*
 * Plays a module through libxmp and adds it to the mix. load prepares the player while the mixer
 * leaves the voice alone, and start then sets module_, which lets mixAdd and seek work. libxmp
 * renders one tick at a time, whose length is unrelated to the mixer's block, so mixAdd uses up
 * the staged tick across calls and asks renderTick for another when it runs out.
 */
#include "soundkit/detail/ModuleVoice.h"

#include <xmp.h>

#include <algorithm>

#include "soundkit/SoundKit.h"
#include "soundkit/detail/ModuleData.h"
#include "soundkit/detail/Owners.h"

namespace soundkit {
namespace {

// A tick that renders nothing would never let the mix fill its block; after this many the
// module counts as ended.
constexpr int kMaxEmptyTicks = 16;

}  // namespace

struct ModuleVoice::Player {
  XmpContextPtr context{xmp_create_context()};
  bool loaded = false;
  bool started = false;

  // Undoes only the steps that succeeded, in reverse order: the player ends before its module is
  // released. A second call does nothing.
  void unload() {
    if (started) {
      xmp_end_player(context.get());
      started = false;
    }
    if (loaded) {
      xmp_release_module(context.get());
      loaded = false;
    }
  }
  ~Player() { unload(); }
};

ModuleVoice::ModuleVoice() : player_(std::make_unique<Player>()) {}

ModuleVoice::~ModuleVoice() = default;

bool ModuleVoice::load(const ModuleData& module, const OutputFormat& format) {
  // The channel was stopped under the lock (module_ is null), so the mixer leaves all this alone.
  player_->unload();
  staged_ = nullptr;
  // The old counts refer to a buffer of the module just unloaded. With both at zero the first
  // mixAdd renders a new tick.
  stagedSamples_ = consumedSamples_ = 0;
  passesDone_ = positionMs_ = 0;
  xmp_context context = player_->context.get();
  if (context == nullptr ||
      xmp_load_module_from_memory(context, module.bytes.data(),
                                  static_cast<long>(module.bytes.size())) != 0) {
    return false;
  }
  player_->loaded = true;
  const int flags = format.channels == 1 ? XMP_FORMAT_MONO : 0;
  if (xmp_start_player(context, format.rate, flags) != 0) {
    player_->unload();
    return false;
  }
  player_->started = true;
  return true;
}

void ModuleVoice::start(const ModuleData* module) {
  // After a failed load module_ is not set, so mixAdd reports the voice as ended.
  if (player_->started) {
    module_ = module;
  }
}

// Returns false once the module has ended; frames added before that stay in the mix.
bool ModuleVoice::mixAdd(int32_t* mix, int frames, int outputChannels, const Gains& gains,
                         bool loop) {
  if (module_ == nullptr) {
    return false;
  }
  int done = 0;
  int emptyTicks = 0;
  while (done < frames) {
    if (consumedSamples_ >= stagedSamples_) {
      // The count covers one call, and the 17th empty tick ends the module.
      if (!renderTick(loop) || (stagedSamples_ == 0 && ++emptyTicks > kMaxEmptyTicks)) {
        return false;
      }
      continue;
    }
    const int available = (stagedSamples_ - consumedSamples_) / outputChannels;
    const int n = std::min(available, frames - done);
    const int16_t* in = staged_ + consumedSamples_;
    int32_t* out = mix + done * outputChannels;
    if (outputChannels == 2) {
      for (int i = 0; i < n; ++i) {
        // Volume 32 at the centre is a gain of 4096, so a sample of 1000 adds 500. At full gain
        // the product stays within 2^28 and fits in 32 bits.
        out[2 * i] += (in[2 * i] * gains.left) >> Gains::kShift;
        out[2 * i + 1] += (in[2 * i + 1] * gains.right) >> Gains::kShift;
      }
    } else {
      for (int i = 0; i < n; ++i) {
        out[i] += (in[i] * gains.mono) >> Gains::kShift;
      }
    }
    consumedSamples_ += n * outputChannels;
    done += n;
    if (n == 0) {
      // Less than a frame left over: drop it.
      consumedSamples_ = stagedSamples_;
    }
  }
  return true;
}

void ModuleVoice::seek(int milliseconds) {
  if (module_ == nullptr) {
    return;
  }
  xmp_context context = player_->context.get();
  xmp_seek_time(context, std::max(milliseconds, 0));
  xmp_frame_info info;
  xmp_get_frame_info(context, &info);
  // Takes over libxmp's pass count at the new position, so the next tick isn't mistaken for the
  // end of a pass.
  passesDone_ = info.loop_count;
  positionMs_ = std::max(milliseconds, 0);
  // Drops the rest of the old tick, so the next mix starts from the new position.
  consumedSamples_ = stagedSamples_;
}

// Plays one tick into the staging buffer. False when the module ended, or finished a pass
// while not looping.
bool ModuleVoice::renderTick(bool loop) {
  xmp_context context = player_->context.get();
  if (xmp_play_frame(context) != 0) {
    return false;
  }
  xmp_frame_info info;
  xmp_get_frame_info(context, &info);
  if (info.loop_count > passesDone_) {
    // Recorded while looping too, so turning the loop off later ends the module at its next wrap,
    // not at once.
    passesDone_ = info.loop_count;
    if (!loop) {
      return false;
    }
  }
  // Points into libxmp's own buffer, which the next xmp_play_frame may overwrite, so a new tick is
  // rendered only when this one is used up.
  staged_ = static_cast<const int16_t*>(info.buffer);
  // buffer_size is in bytes: 3528 bytes are 1764 samples, or 882 stereo frames.
  stagedSamples_ = std::max(info.buffer_size, 0) / static_cast<int>(sizeof(int16_t));
  consumedSamples_ = 0;
  positionMs_ = info.time;
  return true;
}

}  // namespace soundkit
