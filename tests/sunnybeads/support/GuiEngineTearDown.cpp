// Pausing a game builds the in-game menu, whose widget tree is a cycle of counted pointers that
// only the GUI engine's shutdown breaks (the game's releaseResources does it in the running
// game). The rule tests never shut the engine down themselves, so it is done once after all of
// them.
#include <gtest/gtest.h>

#include "GUIEngine.h"

namespace {

class GuiEngineTearDown : public ::testing::Environment {
 public:
  void TearDown() override { gamelib::GUIEngine::shutdown(); }
};

const ::testing::Environment* const kGuiEngineTearDown =
    ::testing::AddGlobalTestEnvironment(new GuiEngineTearDown());

}  // namespace
