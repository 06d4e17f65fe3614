// The game screen, drawn fresh every frame over the board picture. Painting also advances the
// animations of selected, appearing and disappearing cells, the time-bar runner and the falling
// decorations, and counts the cells' loops that the play update waits for.
#include <algorithm>

#include "Animation.h"
#include "AnimationArray.h"
#include "CellState.h"
#include "CellType.h"
#include "Game.h"
#include "GameResources.h"
#include "GameTables.h"
#include "GoalType.h"
#include "ImageFont.h"
#include "ImageFontArray.h"

namespace sunnybeads {

using zan::lang::DString;
using zan::lang::DStringPtr;
using zan::microedition::lcdui::DGraphics;
using zan::microedition::lcdui::DGraphicsPtr;

namespace {

constexpr const char16_t* kGameOverText = u"GAME OVER";
constexpr const char16_t* kLevelCompleteText = u"LEVEL COMPLETE";
// Ends in a space because the points are appended straight after it, so 1250 points read "SCORE
// 1250".
constexpr const char16_t* kScorePrefix = u"SCORE ";
// Room kept left of the score for six digits.
constexpr const char16_t* kScoreRoom = u"000000";
// This index and the next go to both registryFont, which tests that the font can be used, and
// setCurrent, which selects it for drawing. The two calls must get the same index.
constexpr int32_t kEndTextFont = 1;
constexpr int32_t kScoreFont = 3;
constexpr int32_t kEndTextAnchor = 3;     // centred; bitmap fonts put the top at y
constexpr int32_t kScoreAnchor = 8 | 16;  // right, top
constexpr int32_t kEndTextLineGap = 2;
constexpr int32_t kNextPieceGap = 2;
constexpr int32_t kBobShift = 16;  // the bob is 16.16 fixed point
constexpr int32_t kRuleLines = 0;
constexpr const char16_t* kPointsToWinKey = u"PTS_TO_WIN";
constexpr const char16_t* kRestScoreName = u"%REST_SCORE%";
// The points line keeps the margin of the message texts: a sixteenth of the screen's width on
// each side.
constexpr int32_t kTextMarginShift = 4;

// Null when there is no registry, the index is past its end, the slot is empty or the font has no
// parts. The index must not be negative. Callers here use the result only as a test and then draw
// through the current font.
gamelib::ImageFont* registryFont(int32_t index) {
  gamelib::ImageFontArrayPtr fonts = gamelib::ImageFont::registry();
  if (fonts.isNull() || index >= fonts->length()) return nullptr;
  gamelib::ImageFont* font = fonts->rawAt(index);
  return font != nullptr && font->getPartCount() > 0 ? font : nullptr;
}

// In these states paintCells stores the frame that drawing returns; cells in other states are
// drawn at frame 0 each time.
bool animatesWhenPainted(int32_t state) {
  return state == CellState::kSelected || state == CellState::kAppearing ||
         state == CellState::kDisappearing;
}

}  // namespace

// The order of the calls is the stacking order: what is drawn later covers what is already there,
// so the cursor and the decorations lie over the board, and the touch menu button over everything.
// Each optional part has its own guard, so a missing picture drops that part alone.
void Game::paintGame(DGraphicsPtr g) {
  if (!backdrop.isNull()) {
    g->drawImageOpaque(backdrop, GameResources::screenWidth >> 1, 0,
                       DGraphics::kHCenter | DGraphics::kTop);
  }
  if (!squarePixels.isNull() && !board.isNull()) paintCells(g);
  paintRoute(g);
  paintStateDisplay(g);
  if (!titlePixels.isNull()) paintSidePanel(g);
  if (goalType == GoalType::kTimeBar) paintTimeBar(g);
  if (goalType == GoalType::kPoints) paintPointsGoal(g);
  paintCursor(g);
  paintDecorations(g);
  if (touchScreen) drawGameAnimation(g, GameAnimation::kMenuButton, 0, 0, 0);
}

// Returns the frame to draw next time. Without the animation the given frame comes back unchanged,
// so a caller that stores the result stays where it was and no loop is counted.
int32_t Game::drawGameAnimation(const DGraphicsPtr& g, int32_t animation, int32_t x, int32_t y,
                                int32_t frame) {
  if (gameAnimation(animation) == nullptr) return frame;
  return gameImages->drawAnimation(g, animation, x, y, frame, 0, 0);
}

void Game::paintCells(const DGraphicsPtr& g) {
  if (animationTable.isNull()) return;
  for (int32_t y = 0; y < boardHeight; ++y) {
    for (int32_t x = 0; x < boardWidth; ++x) {
      Cell* cell = cellAt(x, y);
      if (cell == nullptr) continue;
      // A cell with no piece has nothing to show, except in the seed state, which has a picture of
      // its own.
      if (cell->type <= CellType::kEmpty && cell->state != CellState::kSeed) continue;
      // State and colour index the animation table below, so values outside it must be dropped
      // first.
      if (cell->state < 0 || cell->state >= GameTables::kCellStates || cell->colour < 0 ||
          cell->colour >= GameTables::kColours) {
        continue;
      }
      const int32_t animation = animationTable->rawAt(cell->state)->elementAt(cell->colour);
      if (animation < 0) continue;
      if (!animatesWhenPainted(cell->state)) {
        drawGameAnimation(g, animation, cellLeft(x), cellTop(y), 0);
        continue;
      }
      const int32_t before = cell->frame;
      cell->frame = drawGameAnimation(g, animation, cellLeft(x), cellTop(y), before);
      // A loop is complete when the frame falls back to 0 from another one. If drawing returns 1,
      // 2 and 0 in turn, the third paint counts. An animation that stays at frame 0 never counts a
      // loop.
      if (cell->frame == 0 && before != 0) ++cell->loops;
    }
  }
}

void Game::paintRoute(const DGraphicsPtr& g) {
  if (targetX < 0 || targetY < 0 || pathFoundNode < 0 || path.isNull()) return;
  const int32_t half = cellSize >> 1;
  // During a move only the steps still ahead keep their dots: with pathStep 2 and a path of five
  // entries, entries 3 and 4 are drawn.
  const int32_t first = gameState == GameState::kMove ? pathStep + 1 : 0;
  for (int32_t i = std::max(first, 0); i < path->length(); ++i) {
    const int32_t node = path->elementAt(i);
    // Path entries are indexes into the node buffer, which searches reuse, so each is checked
    // against the current node count.
    if (pathNodes == nullptr || node < 0 || node >= pathNodeCount) continue;
    drawGameAnimation(g, GameAnimation::kRouteDot, cellLeft(pathNodes[node].x) + half,
                      cellTop(pathNodes[node].y) + half, 0);
  }
  // The route ends at the node next to the target, because findPath stops at a node that leads to
  // it. The target therefore needs a dot of its own.
  drawGameAnimation(g, GameAnimation::kRouteDot, cellLeft(targetX) + half, cellTop(targetY) + half,
                    0);
}

void Game::paintStateDisplay(const DGraphicsPtr& g) {
  switch (gameState) {
    case GameState::kMove:
      drawGameAnimation(g, movingAnimation, boardX + movingX, boardY + movingY, 0);
      break;
    case GameState::kGameOver:
      paintEndText(g, kGameOverText);
      break;
    case GameState::kLevelComplete:
    case GameState::kLastLevelComplete:
      paintEndText(g, kLevelCompleteText);
      break;
    default:
      break;
  }
}

void Game::paintEndText(const DGraphicsPtr& g, const char16_t* headline) {
  gamelib::ImageFont* font = registryFont(kEndTextFont);
  if (font == nullptr) return;
  // The current font is shared state: drawCurrent and currentHeight below depend on this call.
  gamelib::ImageFont::setCurrent(kEndTextFont);
  const int32_t x = GameResources::screenWidth >> 1;
  const int32_t y = GameResources::screenHeight >> 1;
  gamelib::ImageFont::drawCurrent(g, new DString(headline), x, y, kEndTextAnchor);
  gamelib::ImageFont::drawCurrent(g, DString::concat(new DString(kScorePrefix), points), x,
                                  y + gamelib::ImageFont::currentHeight() + kEndTextLineGap,
                                  kEndTextAnchor);
}

void Game::paintSidePanel(const DGraphicsPtr& g) {
  clipToScreen(*g);
  // The first piece's width serves for all the pieces, both as their spacing and as their height
  // when centring. With a width of 20 they start 10, 32 and 54 pixels from the title's left edge.
  const int32_t w71 = gameAnimationWidth(GameAnimation::kFirstNextPiece);
  if (!nextPieces.isNull()) {
    const int32_t count = std::min(piecesPerTurn, nextPieces->length());
    for (int32_t i = 0; i < count; ++i) {
      Cell* piece = nextPieces->rawAt(i);
      // Positions follow the index, so an empty slot leaves a gap and the other pieces stay put.
      if (piece == nullptr) continue;
      drawGameAnimation(g, GameAnimation::kFirstNextPiece + piece->colour,
                        titleX + (w71 >> 1) + i * (w71 + kNextPieceGap),
                        titleY + ((titleHeight - w71) >> 1), 0);
    }
  }
  gamelib::ImageFont* font = registryFont(kScoreFont);
  if (font == nullptr) return;
  gamelib::ImageFont::setCurrent(kScoreFont);
  const int32_t sx = titleX + titleWidth - (w71 >> 1);
  const int32_t fontHeight = gamelib::ImageFont::currentHeight();
  gamelib::ImageFont::drawCurrent(g, DString::concat(new DString(u""), points), sx,
                                  titleY + ((titleHeight - fontHeight) >> 1), kScoreAnchor);
  const int32_t icon = rule == kRuleLines ? GameAnimation::kRuleLines : GameAnimation::kRuleBlocks;
  // Measured from the fixed digits, not from the score, so the icon does not move as the score
  // grows.
  const int32_t iconX = sx - gamelib::ImageFont::currentStringWidth(new DString(kScoreRoom)) -
                        gameAnimationWidth(icon);
  drawGameAnimation(g, icon, iconX, titleY + ((titleHeight - gameAnimationHeight(icon)) >> 1), 0);
}

void Game::paintTimeBar(const DGraphicsPtr& g) {
  // The target is the divisor of the fill and the phase below.
  if (target <= 0) return;
  // Past the end the progress runs negative; the bar shows it empty.
  const int64_t p = std::clamp<int64_t>(progress, 0, target);
  // The product is taken in 64 bits, so long times cannot overflow it. A progress of 30000 out of
  // 120000 fills 50 pixels of a 200 pixel bar.
  const int32_t fill = static_cast<int32_t>(p * barWidth / target);
  // The clip uncovers the picture from the left; the picture itself is not scaled.
  g->setClip(barX, barY, fill, barHeight);
  if (!barImage.isNull()) g->drawImage(barImage, barX, barY, 0);
  clipToScreen(*g);
  // The phase picks the matching set of frame pieces for all four sides. Division rounds down, so
  // the last phase appears only when the progress reaches the target.
  const int32_t phase = GameAnimation::kBarPhaseStride *
                        static_cast<int32_t>(p * GameAnimation::kLastBarPhase / target);
  const int32_t left = GameAnimation::kBarLeft + phase;
  const int32_t endY = barY + ((barHeight - gameAnimationHeight(left)) >> 1);
  drawGameAnimation(g, left, barX - gameAnimationWidth(left), endY, 0);
  drawGameAnimation(g, GameAnimation::kBarRight + phase, barX + barWidth, endY, 0);
  const int32_t top = GameAnimation::kBarTop + phase;
  const int32_t topHeight = gameAnimationHeight(top);
  g->setClip(barX, barY - topHeight, barWidth, barHeight);
  drawGameAnimation(g, top, barX, barY - topHeight, 0);
  g->setClip(barX, barY + barHeight, barWidth, barHeight);
  drawGameAnimation(g, GameAnimation::kBarBottom + phase, barX, barY + barHeight, 0);
  clipToScreen(*g);
  // The runner stays hidden, and its frame stands still, until the fill is wider than the first
  // runner.
  if (gameAnimationWidth(GameAnimation::kRunnerFirst) >= fill) return;
  int32_t runner = GameAnimation::kRunnerLast;
  // With a target of 90, the first runner shows below 30, the middle one from 30 to 59 and the
  // last from 60.
  if (p < target / 3) {
    runner = GameAnimation::kRunnerFirst;
  } else if (p < (2 * target) / 3) {
    runner = GameAnimation::kRunnerMiddle;
  }
  // The three runners may differ in length: the frame wraps within the one drawn.
  const int32_t frames = gameAnimationFrameCount(runner);
  if (runnerFrame < 0 || runnerFrame >= frames) runnerFrame = 0;
  runnerFrame = drawGameAnimation(g, runner, barX + fill, barY + barHeight, runnerFrame);
}

void Game::paintPointsGoal(const DGraphicsPtr& g) {
  // Starting at 1000 points with 500 needed, a score of 1200 leaves 300; from 1500 on the line
  // shows 0.
  const int64_t rest = std::max<int64_t>(int64_t{pointsAtLevelStart} - points + pointsNeeded, 0);
  // The text object is made once and kept; later frames only replace the number.
  if (pointsToWinText.isNull()) {
    pointsToWinText = new gamelib::GUIText();
    pointsToWinText->setTextKey(new DString(kPointsToWinKey));
    pointsToWinText->anchor = gamelib::GUIText::kLeft | gamelib::GUIText::kVCenter;
  }
  pointsToWinText->setObject(new DString(kRestScoreName), DString::fromAscii(std::to_string(rest)));
  const int32_t borderHeight = borderImage.isNull() ? 0 : borderImage->getHeight();
  // The rectangle runs from below the board's border to the bottom of the screen, and the text is
  // centred upright in it.
  const int32_t top = boardY + boardPixelHeight + borderHeight;
  const int32_t margin = GameResources::screenWidth >> kTextMarginShift;
  pointsToWinText->paint(g, margin, top, GameResources::screenWidth - 2 * margin,
                         GameResources::screenHeight - top);
}

void Game::paintCursor(const DGraphicsPtr& g) {
  if (!cursorShown) return;
  const int32_t half = cellSize >> 1;
  // The shift turns the bob into whole pixels, rounding down: 131072 moves the cursor by 2, and
  // -32768 by -1.
  drawGameAnimation(g, GameAnimation::kCursor, cellLeft(cursorX) + half,
                    cellTop(cursorY) + half + (bobOffset >> kBobShift), 0);
}

void Game::paintDecorations(const DGraphicsPtr& g) {
  // Drawn from last to first, so decorations with a lower index lie on top.
  for (int32_t i = kDecorationCount - 1; i >= 0; --i) {
    const auto& position = decorationPosition[static_cast<size_t>(i)];
    // One that has fallen below the screen is skipped and keeps its frame.
    if (position[1] > GameResources::screenHeight) continue;
    int32_t& frame = decorationFrame[static_cast<size_t>(i)];
    frame = drawGameAnimation(g, GameAnimation::kDecoration, position[0], position[1], frame);
  }
}

// Undoes a narrowed clip, which would otherwise stay on the graphics object and cut off whatever
// is painted next.
void Game::clipToScreen(DGraphics& g) const {
  g.setClip(0, 0, GameResources::screenWidth, GameResources::screenHeight);
}

}  // namespace sunnybeads
