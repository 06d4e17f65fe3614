/*
 * Keeps a process-wide list of speakers behind one lock, which add, remove and detach all take.
 */
#include "soundkit/detail/SpeakerRegistry.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "soundkit/SoundKit.h"

namespace soundkit {
namespace {

struct Registry {
  std::mutex lock;
  std::vector<hssSpeaker*> speakers;
};

// Never destroyed: samples held in static objects are freed after other statics are gone.
Registry& registry() {
  static Registry* instance = new Registry;
  return *instance;
}

}  // namespace

void registerSpeaker(hssSpeaker* speaker) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  r.speakers.push_back(speaker);
}

void unregisterSpeaker(hssSpeaker* speaker) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  r.speakers.erase(std::remove(r.speakers.begin(), r.speakers.end(), speaker), r.speakers.end());
}

// The lock is held for the whole loop, so a speaker being destroyed waits in unregisterSpeaker
// until its detach call has returned. A speaker must therefore not register or unregister from
// within detach.
void detachEverywhere(const void* source) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  for (hssSpeaker* speaker : r.speakers) {
    speaker->detach(source);
  }
}

}  // namespace soundkit
