/*
 * Converts levels between their byte form and the Level struct, and judges whether a level, or a
 * run of levels, makes sense. A single level first has its values checked for range; only when
 * that finds nothing is it measured against the winnability model, which divides and indexes by
 * those values. The model turns a goal into a number of figures and compares the pieces left over
 * with the free cells. The check of a whole run uses the same figure count to compare time goals.
 * Problems are collected as data rather than thrown; only decoding raises errors.
 */
#include "Level.h"

#include <algorithm>
#include <map>
#include <queue>

#include "DataStream.h"
#include "SourceError.h"

namespace sbtools {
namespace {

// The winnability model: a figure is a line of L pieces or the smallest block (2 x 2); it costs
// one move per piece but the first, every move that scores nothing lets the announced pieces
// grow, and a move takes the player about kAssumedMoveMs of the time bar. A level is accepted
// when the board does not fill before its goal under that pace, and the goal needs at most
// kMaxFigures figures. The real rules are played headlessly by the game's own tests.
constexpr long long kAssumedMoveMs = 4000;
// Also the base of a marker: figuresNeeded answers one more than this when the goal cannot be
// reached.
constexpr long long kMaxFigures = 40;
constexpr int kBlockCells = 4;
constexpr int kBlockPoints = 4;  // 4 x (cells - 3) for a 2 x 2 block

int figureCells(const Level& level) {
  return level.rule == RemovalRule::kLines ? level.lineLength : kBlockCells;
}

int pointsPerFigure(const Level& level) {
  return level.rule == RemovalRule::kLines ? level.lineLength : kBlockPoints;
}

long long movesPerFigure(const Level& level) {
  return figureCells(level) - 1;
}

// Pieces the board gains per figure: every move except the scoring one adds the level's pieces,
// then the figure's cells are cleared. With lines of 5 and 3 pieces a turn that is 3 x 3 - 5 = 4.
// Zero or less means the board does not fill up.
long long growthPerFigure(const Level& level) {
  return (movesPerFigure(level) - 1) * level.pieces - figureCells(level);
}

int countCells(const Level& level, uint8_t type) {
  return static_cast<int>(std::count(level.cells.begin(), level.cells.end(), type));
}

// Walks every row, then every column. A hole resets the run to 0, and the inner assignment updates
// the run and feeds the maximum in one step.
int longestStraightRun(const Level& level) {
  int best = 0;
  for (int y = 0; y < level.height; ++y) {
    int run = 0;
    for (int x = 0; x < level.width; ++x)
      best = std::max(best, run = level.isField(x, y) ? run + 1 : 0);
  }
  for (int x = 0; x < level.width; ++x) {
    int run = 0;
    for (int y = 0; y < level.height; ++y)
      best = std::max(best, run = level.isField(x, y) ? run + 1 : 0);
  }
  return best;
}

bool hasBlockRoom(const Level& level) {
  // x and y are the upper left corner of the square, so both loops stop one short of the edge.
  for (int y = 0; y + 1 < level.height; ++y) {
    for (int x = 0; x + 1 < level.width; ++x) {
      if (level.isField(x, y) && level.isField(x + 1, y) && level.isField(x, y + 1) &&
          level.isField(x + 1, y + 1)) {
        return true;
      }
    }
  }
  return false;
}

// Pieces travel only over field cells, so a field split by holes strands pieces.
bool fieldIsConnected(const Level& level) {
  const int total = level.width * level.height - countCells(level, kHoleCell);
  // A board of holes only counts as connected; the checks for line or block room already report
  // it.
  if (total == 0) return true;
  std::vector<bool> seen(level.cells.size(), false);
  std::queue<std::pair<int, int>> open;
  // The first field cell found seeds the flood fill; which one it is does not matter, since a
  // connected field is reached in full from anywhere.
  for (int i = 0; i < static_cast<int>(level.cells.size()); ++i) {
    if (level.cells[static_cast<size_t>(i)] != kHoleCell) {
      open.push({i % level.width, i / level.width});
      seen[static_cast<size_t>(i)] = true;
      break;
    }
  }
  int reached = 0;
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  while (!open.empty()) {
    const auto [x, y] = open.front();
    open.pop();
    ++reached;
    for (const auto& step : steps) {
      const int nx = x + step[0];
      const int ny = y + step[1];
      // For a neighbour off the board this index is meaningless. isField must stay first in the
      // condition below, so that seen is not read with it.
      const auto index = static_cast<size_t>(ny * level.width + nx);
      if (level.isField(nx, ny) && !seen[index]) {
        // Marked when queued, not when taken out: otherwise a cell with two reached neighbours
        // could be queued twice, and the count would no longer match the total.
        seen[index] = true;
        open.push({nx, ny});
      }
    }
  }
  return reached == total;
}

// Collects every range problem instead of stopping at the first. Values that the chosen rule or
// goal does not use must hold their neutral setting, so a stray number in a source is reported
// rather than ignored.
void checkRanges(const Level& level, std::vector<LevelProblem>& problems) {
  auto add = [&](LevelField field, std::string message) {
    problems.push_back({field, std::move(message)});
  };
  if (level.width < 1 || level.height < 1 || level.width > kMaxBoardSide ||
      level.height > kMaxBoardSide) {
    add(LevelField::kSize, "board size must be 1 to 127 in both directions");
  }
  if (level.rule != RemovalRule::kLines && level.rule != RemovalRule::kBlocks) {
    add(LevelField::kRule, "unknown removal rule");
  }
  if (level.goal != GoalType::kNone && level.goal != GoalType::kTimeBar &&
      level.goal != GoalType::kPoints) {
    add(LevelField::kGoal, "unknown goal type");
  }
  if (level.colours < 1 || level.colours > kMaxColours) {
    add(LevelField::kColours, "colour count must be 1 to 5");
  }
  if (level.pieces < 1 || level.pieces > kMaxPiecesPerTurn) {
    add(LevelField::kPieces, "pieces per turn must be 1 to 10");
  }
  if (level.target < 1) add(LevelField::kTime, "time bar target must be at least 1");
  if (level.goal == GoalType::kTimeBar) {
    if (level.progressGain < 1 || level.progressGain > kMaxProgressGain) {
      add(LevelField::kTime, "time gain per point must be 1 to 1000000 ms");
    }
  } else if (level.progressGain != 0 || level.target != 1) {
    add(LevelField::kTime, "time bar values belong to the goal time only");
  }
  if (level.rule == RemovalRule::kLines) {
    if (level.lineLength < kMinLineLength || level.lineLength > kMaxBoardSide) {
      add(LevelField::kLineLength, "line length must be 3 to 127");
    }
  } else if (level.lineLength != 0) {
    add(LevelField::kLineLength, "line length belongs to the lines rule only");
  }
  if (level.goal == GoalType::kPoints) {
    if (level.pointsNeeded < 1 || level.pointsNeeded > kMaxPointsNeeded) {
      add(LevelField::kPoints, "points needed must be 1 to 32767 (a signed 16-bit field)");
    }
  } else if (level.pointsNeeded != 0) {
    add(LevelField::kPoints, "points needed belong to the goal points only");
  }
  if (level.decorationMs < 1 || level.decorationMs > kMaxDecorationMs) {
    add(LevelField::kDecoration, "decoration interval must be 1 to " +
                                     std::to_string(kMaxDecorationMs) +
                                     " ms (x 42 must fit in 32 bits)");
  }
  // Negative sides are raised to 0 before multiplying; otherwise -1 by -1 would ask for one cell.
  if (level.cells.size() !=
      static_cast<size_t>(std::max(level.width, 0) * std::max(level.height, 0))) {
    add(LevelField::kBoard, "board does not hold width x height cells");
    return;
  }
  // Stops at the first bad cell, so a damaged board gives one message and not one per cell.
  for (uint8_t cell : level.cells) {
    if (cell > kPieceCell) {
      add(LevelField::kBoard, "cell type must be 0 (hole), 1 (empty) or 2 (piece)");
      return;
    }
  }
}

// Expects a level that passed checkRanges: the cells must fill width x height and the line length
// must fit the rule. Shape problems are gathered together, while the two early returns stop where
// later figures would mean nothing.
void checkWinnable(const Level& level, std::vector<LevelProblem>& problems) {
  auto add = [&](LevelField field, std::string message) {
    problems.push_back({field, std::move(message)});
  };
  if (level.rule == RemovalRule::kLines && longestStraightRun(level) < level.lineLength) {
    add(LevelField::kBoard, "no row or column holds " + std::to_string(level.lineLength) +
                                " field cells in a row, so no line can form");
  }
  if (level.rule == RemovalRule::kBlocks && !hasBlockRoom(level)) {
    add(LevelField::kBoard, "no 2 x 2 field square, so no block can form");
  }
  if (!fieldIsConnected(level)) {
    add(LevelField::kBoard, "holes split the field: pieces cannot travel between the parts");
  }
  // Cells left for growth once the first pieces, one turn of announced pieces and one figure have
  // their place. A 9 x 9 board of empty cells with 3 pieces a turn and lines of 5 leaves 81 - 5 -
  // 3 - 5 = 68.
  const long long room =
      countCells(level, kEmptyCell) - kFirstPieces - level.pieces - figureCells(level);
  if (room < 0) {
    add(LevelField::kBoard, "too few empty cells for the first pieces, the seeds and a figure");
    return;
  }
  if (level.goal == GoalType::kTimeBar) {
    // Time won by one figure minus the time spent building it. A line of 5 at 5000 ms per point
    // wins 25000 and costs 4 x 4000, so 9000 remain.
    const long long net = static_cast<long long>(pointsPerFigure(level)) * level.progressGain -
                          movesPerFigure(level) * kAssumedMoveMs;
    if (net <= 0) {
      add(LevelField::kTime, "the time bar runs down faster than figures can fill it (gain " +
                                 std::to_string(level.progressGain) + " ms per point, about " +
                                 std::to_string(kAssumedMoveMs) + " ms per move)");
      // Going on would report the marker value from figuresNeeded as if it were a real count.
      return;
    }
  }
  // For the goal none this is 0, so neither of the two checks below can fire.
  const long long figures = figuresNeeded(level);
  if (figures > kMaxFigures) {
    add(level.goal == GoalType::kTimeBar ? LevelField::kTime : LevelField::kPoints,
        "the goal needs about " + std::to_string(figures) + " figures, more than " +
            std::to_string(kMaxFigures));
  }
  const long long growth = growthPerFigure(level);
  // With 4 more pieces per figure and room for 68, 17 figures just fit and 18 are too many.
  if (growth > 0 && figures * growth > room) {
    add(LevelField::kPieces, "the board fills before the goal: about " + std::to_string(figures) +
                                 " figures, each leaving " + std::to_string(growth) +
                                 " more pieces, and room for " + std::to_string(room));
  }
}

}  // namespace

// The order and widths here must match decodeLevel, and the fields before the cells must add up to
// kLevelHeaderBytes: six single bytes, 4 + 4, 1, 2 and 4 make 21. Nothing is range-checked, so a
// value too large for its field loses its upper bits; run levelProblems first.
std::vector<uint8_t> encodeLevel(const Level& level) {
  DataWriter out;
  out.writeByte(level.width);
  out.writeByte(level.height);
  out.writeByte(static_cast<int>(level.rule));
  out.writeByte(static_cast<int>(level.goal));
  out.writeByte(level.colours);
  out.writeByte(level.pieces);
  out.writeInt(level.target);
  out.writeInt(level.progressGain);
  out.writeByte(level.lineLength);
  out.writeShort(level.pointsNeeded);
  out.writeInt(level.decorationMs);
  out.writeBytes(level.cells);
  return out.bytes();
}

// Checks only that the size fits the data. Rule and goal are cast from whatever byte is there, and
// odd values are left for levelProblems to report.
Level decodeLevel(std::span<const uint8_t> bytes) {
  DataReader in(bytes);
  Level level;
  level.width = in.readByte();
  level.height = in.readByte();
  level.rule = static_cast<RemovalRule>(in.readByte());
  level.goal = static_cast<GoalType>(in.readByte());
  level.colours = in.readByte();
  level.pieces = in.readByte();
  level.target = in.readInt();
  level.progressGain = in.readInt();
  level.lineLength = in.readByte();
  level.pointsNeeded = in.readShort();
  level.decorationMs = in.readInt();
  // Sides are signed bytes, so 200 reads as -56. This must be refused before the product is turned
  // into an unsigned count.
  if (level.width < 1 || level.height < 1) throw DataError("board size below 1");
  const auto cellCount = static_cast<size_t>(level.width * level.height);
  // The reader now stands just behind the header, so exactly the cells must remain; a missing or
  // surplus byte is an error. A header cut short has already raised one in the reader.
  if (in.remaining() != cellCount) {
    throw DataError("holds " + std::to_string(bytes.size()) + " bytes, a " +
                    std::to_string(level.width) + " x " + std::to_string(level.height) +
                    " level has " + std::to_string(kLevelHeaderBytes + cellCount));
  }
  level.cells.assign(bytes.begin() + static_cast<long>(kLevelHeaderBytes), bytes.end());
  return level;
}

std::vector<LevelProblem> levelProblems(const Level& level) {
  std::vector<LevelProblem> problems;
  checkRanges(level, problems);
  // The model relies on values in range: a width of 0, for example, would be a divisor in the
  // connection check.
  if (problems.empty()) checkWinnable(level, problems);
  return problems;
}

long long figuresNeeded(const Level& level) {
  const long long points = pointsPerFigure(level);
  // Rounds up, since a part of a figure does not score: 101 points at 5 per line need 21 lines.
  if (level.goal == GoalType::kPoints) return (level.pointsNeeded + points - 1) / points;
  if (level.goal != GoalType::kTimeBar) return 0;
  // Progress starts at half the target and must rise above the target.
  const long long toGain = level.target - (level.target >> 1) + 1;
  const long long net = points * level.progressGain - movesPerFigure(level) * kAssumedMoveMs;
  // Also rounds up: a target of 60000 leaves 30001 to gain, which at 9000 per figure takes 4. When
  // a figure gains nothing the answer is the marker above kMaxFigures, so callers see a goal out
  // of reach and no division takes place.
  return net > 0 ? (toGain + net - 1) / net : kMaxFigures + 1;
}

// Expects levels in playing order. Each rule keeps its own last value, so a blocks level between
// two lines levels does not affect their comparison.
std::vector<SequenceProblem> sequenceProblems(const std::vector<Level>& levels) {
  std::vector<SequenceProblem> problems;
  if (levels.size() > static_cast<size_t>(kMaxLevels)) {
    // Used as an index, the limit names the first level too many, because levels count from 0.
    problems.push_back({kMaxLevels, "more than 128 levels"});
  }
  // Targets rise within each rule: blocks and lines score on different scales.
  std::map<RemovalRule, long long> lastPoints;
  std::map<RemovalRule, long long> lastTimeFigures;
  for (size_t i = 0; i < levels.size(); ++i) {
    const Level& level = levels[i];
    const int index = static_cast<int>(i);
    const std::string rule = ruleName(level.rule);
    if (level.goal == GoalType::kNone && i + 1 != levels.size()) {
      problems.push_back({index, "goal none never completes: only the last level may have it"});
    }
    if (level.goal == GoalType::kPoints) {
      // A rule not met before starts at 0. Equal values are accepted.
      long long& last = lastPoints[level.rule];
      if (level.pointsNeeded < last) {
        problems.push_back({index, "points needed fall below the previous " + rule +
                                       " points level (" + std::to_string(last) + ")"});
      }
      // Updated even after a problem, so each level is held against its direct predecessor: 500,
      // 300, 400 reports only the 300.
      last = level.pointsNeeded;
    }
    if (level.goal == GoalType::kTimeBar) {
      long long& last = lastTimeFigures[level.rule];
      // Time levels are compared by figures and not by target, because the gain per point and the
      // line length also decide how hard a target is.
      const long long figures = figuresNeeded(level);
      if (figures < last) {
        problems.push_back({index, "the time bar asks fewer figures (" + std::to_string(figures) +
                                       ") than the previous " + rule + " time level (" +
                                       std::to_string(last) + ")"});
      }
      last = figures;
    }
  }
  return problems;
}

// The question mark is reachable, because decodeLevel can yield a rule outside the enum; the same
// holds for goalName.
const char* ruleName(RemovalRule rule) {
  return rule == RemovalRule::kLines ? "lines" : rule == RemovalRule::kBlocks ? "blocks" : "?";
}

const char* goalName(GoalType goal) {
  switch (goal) {
    case GoalType::kNone:
      return "none";
    case GoalType::kTimeBar:
      return "time";
    case GoalType::kPoints:
      return "points";
  }
  return "?";
}

}  // namespace sbtools
