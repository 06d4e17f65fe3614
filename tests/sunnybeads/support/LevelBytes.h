// Level files built in the test: a header of named fields and a layout of cell bytes, served to
// the game through the resource seam under "<level>.bin".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sunnybeads::test {

struct LevelHeader {
  int8_t width = 9;
  int8_t height = 9;
  int8_t rule = 0;
  int8_t goal = 0;
  int8_t colours = 5;
  int8_t pieces = 3;
  int32_t target = 60000;
  int32_t gain = 100;
  int8_t lineLength = 5;
  int16_t pointsNeeded = 100;
  int32_t decorationMillis = 5000;
};

// The header's 21 bytes, big-endian, then the cells (width x height of `cell` unless given).
std::vector<uint8_t> levelBytes(const LevelHeader& header, int8_t cell = 1);
std::vector<uint8_t> levelBytes(const LevelHeader& header, const std::vector<int8_t>& cells);

// Serves these files (by resource name) to the game until the next call or reset.
void serveLevels(std::map<std::string, std::vector<uint8_t>> files);
void stopServingLevels();
// How many times a resource was asked for since serveLevels.
int resourceRequests();

}  // namespace sunnybeads::test
