// One level file: 21 bytes of parameters, then one byte per cell, rows from the top. Numbers are
// big-endian; there is no header or version.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sbtools {

enum class RemovalRule : int { kLines = 0, kBlocks = 1 };
enum class GoalType : int { kNone = 0, kTimeBar = 1, kPoints = 2 };

enum CellByte : uint8_t { kHoleCell = 0, kEmptyCell = 1, kPieceCell = 2 };

inline constexpr int kMaxLevels = 128;
inline constexpr size_t kLevelHeaderBytes = 21;
inline constexpr int kMaxBoardSide = 127;  // a signed byte
inline constexpr int kMaxColours = 5;      // the game reads more as 5
inline constexpr int kMaxPiecesPerTurn = 10;
inline constexpr int kMaxPointsNeeded = 32767;  // a signed 16-bit field
inline constexpr int kStepMs = 42;              // the game's fixed step
inline constexpr int32_t kMaxDecorationMs = INT32_MAX / kStepMs;
inline constexpr int32_t kMaxProgressGain = 1000000;  // keeps a sweep's gain inside 32 bits
inline constexpr int kMinLineLength = 3;
inline constexpr int kFirstPieces = 5;  // pieces placed when a level starts

struct Level {
  int width = 0;
  int height = 0;
  RemovalRule rule = RemovalRule::kLines;
  GoalType goal = GoalType::kNone;
  int colours = 0;
  int pieces = 0;
  int32_t target = 1;
  int32_t progressGain = 0;
  int lineLength = 0;
  int pointsNeeded = 0;
  int32_t decorationMs = 0;
  std::vector<uint8_t> cells;  // width x height, row by row

  uint8_t cell(int x, int y) const { return cells[static_cast<size_t>(y * width + x)]; }
  bool isField(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && cell(x, y) != kHoleCell;
  }
};

std::vector<uint8_t> encodeLevel(const Level& level);

// Raises DataError when the bytes are not exactly one level file.
Level decodeLevel(std::span<const uint8_t> bytes);

// What a problem is about, so that a source compiler can point at the line that set it.
enum class LevelField {
  kLevel,
  kSize,
  kRule,
  kGoal,
  kColours,
  kPieces,
  kTime,
  kLineLength,
  kPoints,
  kDecoration,
  kBoard
};

struct LevelProblem {
  LevelField field;
  std::string message;
};

// Range checks of every value and whether the level can be won (see Level.cpp for the model).
std::vector<LevelProblem> levelProblems(const Level& level);

// Problems of the run of levels as a whole, by level index.
struct SequenceProblem {
  int level;
  std::string message;
};
std::vector<SequenceProblem> sequenceProblems(const std::vector<Level>& levels);

// Figures (lines or blocks) the model expects a level to need; 0 for the goal none.
long long figuresNeeded(const Level& level);

const char* ruleName(RemovalRule rule);
const char* goalName(GoalType goal);

}  // namespace sbtools
