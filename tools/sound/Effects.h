// The game's sound effects, synthesised as mono samples at kEffectRate.
#pragma once

#include "Synth.h"

namespace sbsound {

inline constexpr int kEffectRate = 22050;

Samples removalPop();     // "snd/dec": a figure of beads pops away
Samples spawnBloop();     // "snd/inc": new beads appear
Samples rollingLoop();    // "snd/move": looped while a bead travels; one whole period
Samples selectTock();     // "snd/select": a bead is picked up
Samples happyChime();     // "snd/fun": the beads cheer up
Samples noWayBonk();      // "snd/no": no path to the tapped cell
Samples victoryPhrase();  // "snd/victory": the level is won
Samples defeatPhrase();   // "snd/defeat": the board is full or time ran out
Samples menuTick();       // "snd/menu_move": the focus moves
Samples menuBlip();       // "snd/menu_select": an entry is chosen

}  // namespace sbsound
