// The game's fixed tables: the animations of the "img/Game" image set by use, the offsets of a
// cell's animation within its colour's block, and the sound table (name, kind, group).
#pragma once

#include <array>
#include <cstdint>

namespace sunnybeads {

struct GameAnimation {
  enum : int32_t {
    kColourBlock = 7,  // animations per piece colour, from 7 x colour
    kDecoration = 35,
    kRunnerMiddle = 36,
    kRunnerFirst = 37,  // its width also decides whether a runner is drawn
    kRunnerLast = 38,
    kCursor = 39,
    // Time-bar frame of phase p: kBarBottom + 4p and so on.
    kBarBottom = 40,
    kBarLeft = 41,
    kBarRight = 42,
    kBarTop = 43,
    kRuleBlocks = 68,
    kRuleLines = 69,
    kMenuButton = 70,
    kFirstNextPiece = 71,  // colour c is 71 + c; 71 also gives the icons' spacing
    kRouteDot = 76,
  };
  static constexpr int32_t kBarPhaseStride = 4;
  static constexpr int32_t kLastBarPhase = 6;  // the phases run from 0 to this one
};

struct GameTables {
  static constexpr int32_t kCellStates = 7;
  static constexpr int32_t kColours = 5;
  // Offset within a colour's block per cell state: plain, mood 1, mood 2, seed, appearing,
  // disappearing, selected in the block's order.
  static constexpr std::array<int32_t, kCellStates> kStateOffsets{0, 1, 2, 6, 4, 5, 3};

  // Sound kinds and groups of the sound manager.
  static constexpr int32_t kKindEffect = 1;
  static constexpr int32_t kKindMusic = 0;
  static constexpr int32_t kGroupMenuMusic = 0;
  static constexpr int32_t kGroupGameMusic = 1;
  static constexpr int32_t kGroupMenuEffects = 2;
  static constexpr int32_t kGroupGameEffects = 3;
  static constexpr int32_t kSoundGroups = 4;

  struct Sound {
    const char16_t* name;
    int32_t kind;
    int32_t group;
  };
  static constexpr std::array<Sound, 14> kSounds{{
      {u"snd/dec", kKindEffect, kGroupGameEffects},
      {u"snd/inc", kKindEffect, kGroupGameEffects},
      {u"snd/move", kKindEffect, kGroupGameEffects},
      {u"snd/select", kKindEffect, kGroupGameEffects},
      {u"snd/fun", kKindEffect, kGroupGameEffects},
      {u"snd/no", kKindEffect, kGroupGameEffects},
      {u"snd/victory", kKindEffect, kGroupGameEffects},
      {u"snd/defeat", kKindEffect, kGroupGameEffects},
      {u"snd/menu_move", kKindMusic, kGroupMenuEffects},
      {u"snd/menu_select", kKindMusic, kGroupMenuEffects},
      {u"snd/menu", kKindMusic, kGroupMenuMusic},
      {u"snd/game1", kKindMusic, kGroupGameMusic},
      {u"snd/game2", kKindMusic, kGroupGameMusic},
      {u"snd/game3", kKindMusic, kGroupGameMusic},
  }};
};

}  // namespace sunnybeads
