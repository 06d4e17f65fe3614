/*
 * Owns a private copy of a module's bytes, so the caller's buffer is not needed after load. A
 * failed load still drops the previous module.
 */
#include "soundkit/SoundKit.h"

#include <cstdint>

#include "soundkit/detail/ModuleCheck.h"
#include "soundkit/detail/ModuleData.h"
#include "soundkit/detail/SpeakerRegistry.h"

hssMusic::hssMusic() = default;

hssMusic::~hssMusic() {
  free();
}

int hssMusic::load(const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  const bool complete = soundkit::moduleIsComplete(bytes, size);
  free();
  if (!complete) {
    return soundkit::kBadData;
  }
  auto module = std::make_unique<soundkit::ModuleData>();
  module->bytes.assign(bytes, bytes + size);
  data_ = std::move(module);
  return soundkit::kOk;
}

void hssMusic::free() {
  if (data_ == nullptr) {
    return;
  }
  // Channels hold the bare pointer, so they must let go before the data is destroyed.
  soundkit::detachEverywhere(data_.get());
  data_.reset();
}
