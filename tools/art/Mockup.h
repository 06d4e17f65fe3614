// Sample screens composed from the staged art the way the game paints them (board with its
// frame, translucent squares and title panel, time bar, menus with their labels, the name
// entry), so that a contact sheet shows the art as a player meets it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Picture.h"

namespace sbart {

// Finds a staged file by name and extensions; nullopt when absent.
using StagedBytes = std::function<std::optional<std::vector<uint8_t>>(
    const std::string& name, const std::vector<std::string>& extensions)>;

// The sample screens of one resolution; empty when a picture they need is missing.
std::vector<std::pair<std::string, sbmedia::Picture>> mockScreens(const StagedBytes& staged,
                                                                  int width, int height);

}  // namespace sbart
