/*
 * Works out in whole pixels where the parts of the game screen land for one level and resolution,
 * then lists what does not fit. layoutProblems takes its positions from placeBoard, so a change to
 * a placement rule also changes what is accepted.
 */
#include "ScreenLayout.h"

namespace sbtools {
namespace {

constexpr int kScoreDigits = 6;  // the title panel keeps room for a six-digit score
constexpr int kIconGap = 2;

}  // namespace

BoardPlacement placeBoard(const Level& level, const ScreenLayout& layout) {
  BoardPlacement p{};
  p.boardWidth = level.width * layout.cell;
  p.boardHeight = level.height * layout.cell;
  // Goes negative when the board is wider than the screen: 240 - 270 gives -30 and so -15.
  // layoutProblems relies on that to notice it.
  p.boardX = (layout.width - p.boardWidth) >> 1;
  p.boardY = ((layout.height - p.boardHeight) >> 1) + 4;
  p.titleWidth = layout.width - 2 * layout.cell;
  p.titleX = (layout.width - p.titleWidth) >> 1;
  p.titleY = p.boardY - ((3 * layout.border) >> 1) - layout.title;
  p.barX = p.boardX + layout.barEnd;
  p.barY = p.boardY + ((3 * layout.border) >> 1) + p.boardHeight + 1;
  p.barWidth = p.boardWidth - 2 * layout.barEnd;
  // The bar moves down by a quarter of its height only if there is room. With a bar of 8 on a
  // height of 320 it moves by 2 while barY is below 308.
  if (p.barY + ((5 * layout.bar) >> 2) < layout.height - 2) p.barY += layout.bar >> 2;
  p.goalTextTop = p.boardY + p.boardHeight + layout.border;
  return p;
}

std::vector<std::string> layoutProblems(const Level& level, const ScreenLayout& layout) {
  std::vector<std::string> problems;
  const BoardPlacement p = placeBoard(level, layout);
  const std::string where = "at " + layout.name + " (cell " + std::to_string(layout.cell) + "): ";
  if (p.boardX - layout.border < 0 || p.boardX + p.boardWidth + layout.border > layout.width) {
    problems.push_back(where + "the board and its frame are wider than the screen");
  }
  if (p.titleY < 0) problems.push_back(where + "the title panel above the board leaves the screen");
  if (p.boardY + p.boardHeight + layout.border > layout.height) {
    problems.push_back(where + "the board's frame leaves the bottom of the screen");
  }
  // The button fills the top-left corner, so the panel overlaps it only when it starts inside it
  // in both directions.
  if (p.titleY < layout.menuButton && p.titleX < layout.menuButton) {
    problems.push_back(where + "the title panel runs under the menu button");
  }
  // Pieces grow from the left and the score from the right, each half an icon in. With titleX 16,
  // icon 16 and three pieces this is 16 + 8 + 54 = 78.
  const int piecesRight = p.titleX + (layout.icon >> 1) + level.pieces * (layout.icon + kIconGap);
  const int scoreLeft =
      p.titleX + p.titleWidth - (layout.icon >> 1) - kScoreDigits * layout.digit - layout.ruleIcon;
  if (piecesRight > scoreLeft) {
    problems.push_back(where + "the next pieces run into the score in the title panel");
  }
  // The bar and the points text are checked only for the goal that uses them.
  if (level.goal == GoalType::kTimeBar) {
    if (p.barWidth < 2 * layout.cell) problems.push_back(where + "the time bar is too short");
    if (p.barY + layout.bar + layout.barEdge > layout.height) {
      problems.push_back(where + "the time bar leaves the bottom of the screen");
    }
  }
  if (level.goal == GoalType::kPoints && layout.height - p.goalTextTop < layout.textLine) {
    problems.push_back(where + "no room below the board for the points still needed");
  }
  return problems;
}

}  // namespace sbtools
