/*
 * Builds the complete list of sound files in memory and measures it against the size limits.
 * Effects go from a generator's float buffer through 16-bit conversion to a wave file, while tunes
 * go from a specification through the composer to an encoded module. Both end up as the same
 * record, whose kind decides how the budget check counts its bytes.
 */
#include "SoundSet.h"

#include <algorithm>
#include <functional>

#include "Composer.h"
#include "Effects.h"
#include "Tunes.h"
#include "WaveFile.h"

namespace sbsound {
namespace {

SoundFile effect(const char* name, Samples (*make)(), bool looped = false) {
  SoundFile file;
  file.name = name;
  file.extension = ".wav";
  file.kind = SoundKind::kEffect;
  // The header rate must be the one the generator rendered at, or the effect plays at the wrong
  // pitch and length.
  file.bytes = encodeWave16(toSigned16(make()), kEffectRate);
  file.looped = looped;
  return file;
}

SoundFile tune(const char* name, TuneSpec (*spec)()) {
  const ProTrackerModule module = composeTune(spec());
  SoundFile file;
  file.name = name;
  file.extension = ".mod";
  file.kind = SoundKind::kMusic;
  file.bytes = module.encode();
  // Taken from the same module that was encoded, so the stated length follows the tempo in the
  // file.
  file.secondsPerPass = module.secondsPerPass();
  return file;
}

}  // namespace

std::vector<SoundFile> makeSoundSet() {
  // In the order of the game's sound table.
  std::vector<SoundFile> set;
  set.push_back(effect("snd/dec", removalPop));
  set.push_back(effect("snd/inc", spawnBloop));
  set.push_back(effect("snd/move", rollingLoop, true));
  set.push_back(effect("snd/select", selectTock));
  set.push_back(effect("snd/fun", happyChime));
  set.push_back(effect("snd/no", noWayBonk));
  set.push_back(effect("snd/victory", victoryPhrase));
  set.push_back(effect("snd/defeat", defeatPhrase));
  set.push_back(effect("snd/menu_move", menuTick));
  set.push_back(effect("snd/menu_select", menuBlip));
  set.push_back(tune("snd/menu", menuTune));
  set.push_back(tune("snd/game1", gameTune1));
  set.push_back(tune("snd/game2", gameTune2));
  set.push_back(tune("snd/game3", gameTune3));
  return set;
}

std::vector<std::string> budgetProblems(const std::vector<SoundFile>& set) {
  std::vector<std::string> problems;
  size_t effects = 0;
  size_t largestTune = 0;
  for (const SoundFile& file : set) {
    if (file.kind == SoundKind::kEffect) {
      effects += file.bytes.size();
      continue;
    }
    largestTune = std::max(largestTune, file.bytes.size());
    if (file.bytes.size() > kTuneBudget) {
      problems.push_back(file.fileName() + " takes " + std::to_string(file.bytes.size()) +
                         " bytes, over the " + std::to_string(kTuneBudget) + " of a tune");
    }
  }
  if (effects > kEffectsBudget) {
    problems.push_back("the effects take " + std::to_string(effects) + " bytes, over their " +
                       std::to_string(kEffectsBudget));
  }
  // The limits are exclusive, so a size exactly on one passes. This total can only fail together
  // with one of the checks above, since both budgets add up to 480000 of 512000. A tune of 210000
  // bytes beside 280000 of effects breaks its own budget but not this limit.
  if (largestTune + effects > kSoundMemoryLimit) {
    problems.push_back("the largest tune and the effects take " +
                       std::to_string(largestTune + effects) + " bytes, over the limit of " +
                       std::to_string(kSoundMemoryLimit));
  }
  return problems;
}

}  // namespace sbsound
