// Every sound of the game as the files the archive holds, and the memory budget they keep.
//
// The game's sound manager keeps at most kSoundMemoryLimit bytes of sound files loaded, counted
// by file size, and never drops a sound that plays. One tune plays at a time, and any of the
// effects may play over it (the in-game menu's clicks included), so the budget is: the largest
// tune plus all effects together stay within the limit, and nothing ever needs to be dropped
// while it is wanted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sbsound {

inline constexpr size_t kSoundMemoryLimit = 512000;
inline constexpr size_t kTuneBudget = 200000;
inline constexpr size_t kEffectsBudget = 280000;
static_assert(kTuneBudget + kEffectsBudget <= kSoundMemoryLimit);

enum class SoundKind { kEffect, kMusic };

struct SoundFile {
  std::string name;       // as the game asks for it, "snd/dec"
  std::string extension;  // ".wav" or ".mod"
  SoundKind kind = SoundKind::kEffect;
  std::vector<uint8_t> bytes;
  // Effects played looped (the move sound) must join end to start without a step.
  bool looped = false;
  // Tunes: the length of one pass of the song.
  double secondsPerPass = 0.0;

  std::string fileName() const { return name + extension; }
};

std::vector<SoundFile> makeSoundSet();

// Problems with the set against the budget, empty when it keeps it.
std::vector<std::string> budgetProblems(const std::vector<SoundFile>& set);

}  // namespace sbsound
