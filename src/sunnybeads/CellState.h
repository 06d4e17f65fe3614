// The state of a cell. States 0 to 2 are the resting states of a piece: only they take moods
// and can be selected.
#pragma once

#include <cstdint>

namespace sunnybeads {

struct CellState {
  enum : int32_t {
    kPlain = 0,
    kMood1 = 1,  // has a same-coloured partner
    kMood2 = 2,  // belongs to a same-coloured group of three or more
    kSelected = 3,
    kAppearing = 4,
    kDisappearing = 5,
    kSeed = 6,  // an announced piece on an empty cell
  };
  // The first state that is not a resting state.
  static constexpr int32_t kFirstNonResting = kSelected;
};

}  // namespace sunnybeads
