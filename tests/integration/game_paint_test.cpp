// The game screen painted with the real game.dat at 240 x 320, from positions made with a fixed
// random seed. Each case compares the whole painted frame with a reference frame: the same
// position painted with the feature under test switched off, then the images the feature must
// show drawn on top by hand at the positions the game screen's layout gives (the "img/Game"
// animation, bitmap-font text or pixel array, at its place). Every other feature that could
// overlap is switched off in both, so any difference in place, choice of animation, phase,
// frame or text shows as a differing pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CellState.h"
#include "CellType.h"
#include "GUIEngine.h"
#include "GUIText.h"
#include "Game.h"
#include "GameLib.h"
#include "GameResources.h"
#include "GameTables.h"
#include "ImageFont.h"
#include "ImageFontArray.h"
#include "ResourceLookup.h"
#include "ScreenCanvas.h"
#include "StringManager.h"
#include "lumakit/support/ArchiveFixture.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "win/io/D7zipInputStream.h"
#include "wince/WinCE.h"

namespace game_paint_test {
namespace {

namespace fs = std::filesystem;
using namespace zan::lang;
using gamelib::ImageFont;
using gamelib::ScreenCanvas;
using sunnybeads::Cell;
using sunnybeads::CellState;
using sunnybeads::CellType;
using sunnybeads::Game;
using sunnybeads::GameAnimation;
using sunnybeads::GamePtr;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
// startLevel makes a new generator from this seed, so the pieces, seeds and empty cells that
// firstCell finds are the same in each run.
constexpr uint32_t kSeed = 20240601u;
constexpr int32_t kPointsLevel = 0;
constexpr int32_t kTimeLevel = 5;
constexpr int32_t kMoveState = 3;
constexpr int32_t kGameOverState = 4;
constexpr int32_t kLevelCompleteState = 6;
constexpr int32_t kTextMargin = kWidth / 16;  // that of the message texts, each side

using Frame = std::vector<int32_t>;
using Draws = std::function<void(const DGraphicsPtr&)>;

using test_support::ascii;

// The fixture sets process-wide state (search paths, fonts, screen size, clock) before it makes
// the game, and TearDown undoes it. A setting added to SetUp needs its counterpart there, or it
// leaks into the next test in the same process.
class GamePaintTest : public archive_test::ArchiveFixture {
 protected:
  void SetUp() override {
    ArchiveFixture::SetUp();
    fs::create_symlink(SUNNYBEADS_BINARY_DIR "/game.dat", program / "game.dat");
    zan::io::D7zipInputStream::openArchive(ascii("game.dat"));
    DStringArrayPtr paths = new DStringArray(2);
    paths->set(0, ascii("240x320/"));
    paths->set(1, ascii("common/"));
    gamelib::ResourceLookup::searchPaths = paths;
    ImageFont::loadAll(nullptr, ascii(""));
    ScreenCanvas::screenWidth = kWidth;
    ScreenCanvas::screenHeight = kHeight;
    wince::useVirtualClock(1000, 50);
    game = new Game();
    game->init();
    startLevel(kPointsLevel);
  }

  void TearDown() override {
    // The resources are released while the game still exists, and the fonts and search paths it
    // was set up with go after it; the base fixture is torn down last.
    game->releaseResources();
    game = nullptr;
    ScreenCanvas::screenWidth = ScreenCanvas::screenHeight = 0;
    gamelib::GameLib::stringManager = nullptr;
    ImageFont::releaseAll();
    gamelib::ResourceLookup::searchPaths = nullptr;
    sunnybeads::GameResources::opener = nullptr;
    wince::useRealClock();
    ArchiveFixture::TearDown();
  }

  // A level with the fixed seed, in play, with every optional layer switched off.
  void startLevel(int32_t level) {
    // The generator is replaced before the level is started, so the board is drawn from the seed's
    // first numbers. TimeBarTest starts a second level, and without the new generator its board
    // would depend on how many numbers the first had used.
    game->random = new zan::util::DRandom(kSeed);
    game->startLevel(level);
    game->screenMode = Game::ScreenMode::kGame;
    game->gameState = 0;
    game->cursorShown = 0;
    game->touchScreen = 0;
    game->goalType = 0;
    // Row 320 still counts as on screen for a decoration, so the hidden position is 321, one row
    // further.
    for (auto& position : game->decorationPosition) position = {0, kHeight + 1};
  }

  // Painting is not a pure read: it advances the frame counters of appearing cells, of the bar's
  // runner and of the decorations on screen. Two calls may therefore give different frames with
  // nothing else changed.
  Frame paint() {
    DImagePtr screen = DImage::createImage(kWidth, kHeight);
    game->paint(screen->getGraphics());
    return pixelsOf(screen);
  }

  // The frame as painted now, then `draws` on top.
  Frame reference(const Draws& draws) {
    DImagePtr screen = DImage::createImage(kWidth, kHeight);
    // The game's state is read at this call, so the caller has to switch the feature off first.
    // What `draws` adds lies above everything the game painted, which is why other layers that
    // could overlap it must be off.
    game->paint(screen->getGraphics());
    draws(screen->getGraphics());
    return pixelsOf(screen);
  }

  static Frame pixelsOf(const DImagePtr& image) {
    DintArrayPtr rgb = new DintArray(kWidth * kHeight);
    image->getRGB(rgb, 0, kWidth, 0, 0, kWidth, kHeight);
    return Frame(rgb->data(), rgb->data() + rgb->length());
  }

  // The first differing pixel as "x,y", or "" when the frames agree.
  static std::string firstDifference(const Frame& a, const Frame& b) {
    // Both frames must have the same length, as b is indexed by a's size; pixelsOf gives 76800
    // values for each. Index 725 is reported as "5,3", since 725 % 240 = 5 and 725 / 240 = 3.
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] != b[i]) return std::to_string(i % kWidth) + "," + std::to_string(i / kWidth);
    }
    return "";
  }

  int32_t draw(const DGraphicsPtr& g, int32_t animation, int32_t x, int32_t y, int32_t frame = 0) {
    return game->gameImages->drawAnimation(g, animation, x, y, frame, 0, 0);
  }

  int32_t centreX(int32_t column) const { return game->cellLeft(column) + (game->cellSize >> 1); }
  int32_t centreY(int32_t row) const { return game->cellTop(row) + (game->cellSize >> 1); }

  // The first cell of the type in reading order (optionally not in a seed state).
  std::pair<int32_t, int32_t> firstCell(int32_t type, bool seed) const {
    for (int32_t y = 0; y < game->boardHeight; ++y) {
      for (int32_t x = 0; x < game->boardWidth; ++x) {
        Cell* cell = game->cellAt(x, y);
        // Comparing the seed test with the flag selects both ways: true finds cells in the seed
        // state, false finds those in any other state. An empty cell with a seed draws something,
        // so tests that need a blank cell pass false.
        if (cell->type == type && (cell->state == CellState::kSeed) == seed) return {x, y};
      }
    }
    ADD_FAILURE() << "no such cell";
    return {0, 0};
  }

  void setCell(int32_t x, int32_t y, int32_t type, int32_t state, int32_t colour) {
    Cell* cell = game->cellAt(x, y);
    cell->setType(type);
    cell->setState(state);
    cell->colour = colour;
  }

  GamePtr game;
};

TEST_F(GamePaintTest, BoardPictureHasTranslucentSquaresOverTheBackground) {
  DImagePtr back = Game::loadGameImage(u"img/back");
  DintArrayPtr backPixel = new DintArray(1);
  DintArrayPtr shownPixel = new DintArray(1);
  // A screen corner is plain background; a field cell's middle is covered by its square.
  back->getRGB(backPixel, 0, 1, 1, kHeight - 2, 1, 1);
  game->backdrop->getRGB(shownPixel, 0, 1, 1, kHeight - 2, 1, 1);
  EXPECT_EQ(shownPixel->elementAt(0), backPixel->elementAt(0));
  auto [x, y] = firstCell(CellType::kEmpty, false);
  back->getRGB(backPixel, 0, 1, centreX(x), centreY(y), 1, 1);
  game->backdrop->getRGB(shownPixel, 0, 1, centreX(x), centreY(y), 1, 1);
  EXPECT_NE(shownPixel->elementAt(0), backPixel->elementAt(0));
}

TEST_F(GamePaintTest, WithNoPiecesAndNoLayersTheFrameIsTheBoardPicture) {
  for (int32_t y = 0; y < game->boardHeight; ++y) {
    for (int32_t x = 0; x < game->boardWidth; ++x) {
      // An empty cell in state 0 draws nothing; holes never do.
      if (game->cellAt(x, y)->type != CellType::kHole) {
        setCell(x, y, CellType::kEmpty, CellState::kPlain, 0);
      }
    }
  }
  game->titlePixels = nullptr;
  DImagePtr expected = DImage::createImage(kWidth, kHeight);
  // With the lcdui anchors, 1 | 16 is horizontal centre and top, so x = 120 is the middle of the
  // picture and y = 0 its top edge.
  expected->getGraphics()->drawImageOpaque(game->backdrop, kWidth >> 1, 0, 1 | 16);
  EXPECT_EQ(firstDifference(paint(), pixelsOf(expected)), "");
}

// Each colour has a block of seven animations. Taken from the cases below, the offsets are plain
// 0, first mood 1, second mood 2, seed 3, appearing 4, disappearing 5 and selected 6; a selected
// piece of colour 3 is 7 * 3 + 6 = 27.
struct CellCase {
  int32_t type;
  int32_t state;
  int32_t colour;
  int32_t animation;  // 7 x colour + the state's offset (selected 6, seed 3)
};

class CellPaintTest : public GamePaintTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(CellPaintTest, ACellShowsItsStateAndColoursAnimationAtItsCorner) {
  const CellCase c = GetParam();
  game->titlePixels = nullptr;
  auto [x, y] = firstCell(CellType::kEmpty, false);
  // This frame of the blank cell guards against a comparison that holds because nothing was drawn
  // in either frame.
  const Frame without = reference([](const DGraphicsPtr&) {});
  setCell(x, y, c.type, c.state, c.colour);
  const Frame painted = paint();
  setCell(x, y, CellType::kEmpty, CellState::kPlain, 0);
  // The captures x = x and y = y make copies because C++17 does not let a lambda capture
  // structured bindings directly.
  const Frame expected = reference([&, x = x, y = y](const DGraphicsPtr& g) {
    draw(g, c.animation, game->cellLeft(x), game->cellTop(y));
  });
  EXPECT_EQ(firstDifference(painted, expected), "");
  EXPECT_NE(firstDifference(painted, without), "");
}

INSTANTIATE_TEST_SUITE_P(States, CellPaintTest,
                         ::testing::Values(CellCase{CellType::kPiece, CellState::kPlain, 0, 0},
                                           CellCase{CellType::kPiece, CellState::kMood1, 1, 8},
                                           CellCase{CellType::kPiece, CellState::kMood2, 2, 16},
                                           CellCase{CellType::kPiece, CellState::kSelected, 3, 27},
                                           CellCase{CellType::kPiece, CellState::kAppearing, 4, 32},
                                           CellCase{CellType::kPiece, CellState::kDisappearing, 0,
                                                    5},
                                           // A seed shows although its cell is empty.
                                           CellCase{CellType::kEmpty, CellState::kSeed, 2, 17}));

TEST_F(GamePaintTest, AnAppearingPieceCountsALoopWhenItsAnimationWraps) {
  auto [x, y] = firstCell(CellType::kEmpty, false);
  setCell(x, y, CellType::kPiece, CellState::kAppearing, 1);
  const int32_t frames = game->gameAnimationFrameCount(7 * 1 + 4);
  ASSERT_GE(frames, 2) << "the spawn could never end";
  Cell* cell = game->cellAt(x, y);
  // A paint shows the current frame and then moves to the next. With four frames, three paints
  // leave the counter at 1, 2 and 3 with no loop counted; the fourth puts it back to 0 and counts
  // one.
  for (int32_t i = 0; i < frames - 1; ++i) {
    paint();
    EXPECT_EQ(cell->frame, i + 1);
    EXPECT_EQ(cell->loops, 0);
  }
  paint();
  EXPECT_EQ(cell->frame, 0);
  EXPECT_EQ(cell->loops, 1);
}

TEST_F(GamePaintTest, ARestingPieceDoesNotAdvance) {
  auto [x, y] = firstCell(CellType::kPiece, false);
  Cell* cell = game->cellAt(x, y);
  paint();
  paint();
  EXPECT_EQ(cell->frame, 0);
  EXPECT_EQ(cell->loops, 0);
}

TEST_F(GamePaintTest, DuringAMoveTheRouteShowsTheWaypointsAheadAndTheTarget) {
  game->titlePixels = nullptr;
  auto [px, py] = firstCell(CellType::kPiece, false);
  // The empty cell farthest along the reading order, for a long route.
  int32_t tx = -1, ty = -1;
  for (int32_t y = 0; y < game->boardHeight; ++y) {
    for (int32_t x = 0; x < game->boardWidth; ++x) {
      Cell* cell = game->cellAt(x, y);
      // There is no early exit, so a later match replaces an earlier one and the last empty cell
      // without a seed remains.
      if (cell->type == CellType::kEmpty && cell->state != CellState::kSeed) tx = x, ty = y;
    }
  }
  // findPath takes just the target; the start is the selected cell, so the selection must be set
  // before the call. On success the route is left in game->path as indices into pathNodes.
  game->selectedX = px;
  game->selectedY = py;
  ASSERT_TRUE(game->findPath(tx, ty));
  // With pathStep at 1 the dots begin at index 2, so a length of 4 ensures at least two waypoints
  // ahead, at indices 2 and 3.
  ASSERT_GE(game->path->length(), 4);
  game->gameState = kMoveState;
  game->movingAnimation = -1;  // nothing drawn for the piece itself here
  game->pathStep = 1;
  const Frame without = reference([](const DGraphicsPtr&) {});
  game->targetX = tx;
  game->targetY = ty;
  const Frame painted = paint();
  // A targetX of -1 switches the route off while the move state stays, so the rest of the frame is
  // painted under the same conditions.
  game->targetX = -1;
  const Frame expected = reference([&](const DGraphicsPtr& g) {
    // Waypoints up to and including the current step have no dot any more; the target gets its dot
    // separately after the loop.
    for (int32_t i = game->pathStep + 1; i < game->path->length(); ++i) {
      const sunnybeads::PathNode& node = game->pathNodes[game->path->elementAt(i)];
      draw(g, GameAnimation::kRouteDot, centreX(node.x), centreY(node.y));
    }
    draw(g, GameAnimation::kRouteDot, centreX(tx), centreY(ty));
  });
  EXPECT_EQ(firstDifference(painted, expected), "");
  EXPECT_NE(firstDifference(painted, without), "");
}

TEST_F(GamePaintTest, TheMovingPieceIsDrawnAtItsOffsetFromTheBoard) {
  game->titlePixels = nullptr;
  const int32_t animation = 7 * 2 + 3;
  // The two offsets differ, so exchanged axes would show. They count from boardX and boardY, not
  // from the screen's corner.
  game->movingX = 37;
  game->movingY = 51;
  game->movingAnimation = animation;
  game->gameState = kMoveState;
  const Frame painted = paint();
  game->gameState = 0;
  const Frame expected = reference(
      [&](const DGraphicsPtr& g) { draw(g, animation, game->boardX + 37, game->boardY + 51); });
  EXPECT_EQ(firstDifference(painted, expected), "");
}

struct EndCase {
  int32_t state;
  const char* headline;
};

class EndTextTest : public GamePaintTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndTextTest, TheEndTextAndTheScoreAreCentredBelowTheMiddle) {
  game->titlePixels = nullptr;
  game->points = 1234;
  game->gameState = GetParam().state;
  const Frame painted = paint();
  game->gameState = 0;
  const Frame expected = reference([&](const DGraphicsPtr& g) {
    ImageFont* font = ImageFont::registry()->rawAt(1);
    // Anchor 1 centres the text on x = 120, and the headline is placed at y = 160. The score
    // follows one font height and 2 pixels lower: with a font 20 pixels high, at 182.
    font->drawString(g, ascii(GetParam().headline), kWidth / 2, kHeight / 2, 1);
    font->drawString(g, ascii("SCORE 1234"), kWidth / 2, kHeight / 2 + font->getHeight() + 2, 1);
  });
  EXPECT_EQ(firstDifference(painted, expected), "");
}

INSTANTIATE_TEST_SUITE_P(States, EndTextTest,
                         ::testing::Values(EndCase{kGameOverState, "GAME OVER"},
                                           EndCase{kLevelCompleteState, "LEVEL COMPLETE"},
                                           EndCase{kLevelCompleteState + 1, "LEVEL COMPLETE"}));

TEST_F(GamePaintTest, TheSidePanelShowsNextPiecesScoreAndRuleIcon) {
  game->points = 4711;
  game->rule = 0;
  const Frame painted = paint();
  DintArrayPtr panel = game->titlePixels;
  // Without its pixels the whole panel is skipped, pieces, score and icon included, so the
  // reference can draw them by hand. The pointer was kept to put the panel back afterwards.
  game->titlePixels = nullptr;
  const Frame expected = reference([&](const DGraphicsPtr& g) {
    // The first piece's width serves as the size of all of them, in height too. For a width of 20
    // and titleX at 4, the first three pieces stand at x = 14, 36 and 58, a step of 22.
    const int32_t w71 = game->gameAnimationWidth(GameAnimation::kFirstNextPiece);
    for (int32_t i = 0; i < game->piecesPerTurn; ++i) {
      draw(g, GameAnimation::kFirstNextPiece + game->nextPieces->get(i)->colour,
           game->titleX + w71 / 2 + i * (w71 + 2), game->titleY + (game->titleHeight - w71) / 2);
    }
    ImageFont* score = ImageFont::registry()->rawAt(3);
    // This is the right edge of the score: anchor 8 makes the text end here, so it grows to the
    // left.
    const int32_t sx = game->titleX + game->titleWidth - w71 / 2;
    score->drawString(g, ascii("4711"), sx,
                      game->titleY + (game->titleHeight - score->getHeight()) / 2, 8);
    const int32_t icon = GameAnimation::kRuleLines;
    // The icon stands left of the room for six digits, whatever the score is, so it does not move
    // when 4711 grows to five or six digits.
    draw(g, icon, sx - score->stringWidth(ascii("000000")) - game->gameAnimationWidth(icon),
         game->titleY + (game->titleHeight - game->gameAnimationHeight(icon)) / 2);
  });
  game->titlePixels = panel;
  EXPECT_EQ(firstDifference(painted, expected), "");
}

class TimeBarTest : public GamePaintTest {
 protected:
  void SetUp() override {
    GamePaintTest::SetUp();
    // The base SetUp must come first, as it makes the game. startLevel sets goalType to 0, so the
    // bar is switched on after it.
    startLevel(kTimeLevel);
    game->titlePixels = nullptr;
    game->goalType = 1;
    ASSERT_GT(game->barWidth, 0);
    ASSERT_FALSE(game->barImage.isNull());
  }

  // The bar as the layout gives it for a progress p, phase and runner.
  Frame expectedBar(int64_t p, int32_t phase, int32_t runner) {
    game->goalType = 0;
    Frame frame = reference([&](const DGraphicsPtr& g) {
      // The product is formed in 64 bits before the division, so a large progress does not
      // overflow. With a bar 100 wide and a target of 60000, p = 15000 gives a fill of 25.
      const int32_t fill = static_cast<int32_t>(p * game->barWidth / game->target);
      g->setClip(game->barX, game->barY, fill, game->barHeight);
      g->drawImage(game->barImage, game->barX, game->barY, 0);
      g->setClip(0, 0, kWidth, kHeight);
      // Each phase has four animations from 40 + 4 * phase on: below the bar, left end, right end,
      // above the bar. Phase 1 uses 44 to 47.
      const int32_t left = 41 + 4 * phase;
      const int32_t yb = game->barY + (game->barHeight - game->gameAnimationHeight(left)) / 2;
      draw(g, left, game->barX - game->gameAnimationWidth(left), yb);
      draw(g, 42 + 4 * phase, game->barX + game->barWidth, yb);
      const int32_t h = game->gameAnimationHeight(43 + 4 * phase);
      g->setClip(game->barX, game->barY - h, game->barWidth, game->barHeight);
      draw(g, 43 + 4 * phase, game->barX, game->barY - h);
      g->setClip(game->barX, game->barY + game->barHeight, game->barWidth, game->barHeight);
      draw(g, 40 + 4 * phase, game->barX, game->barY + game->barHeight);
      g->setClip(0, 0, kWidth, kHeight);
      // The runner stands where the fill ends; a negative number means none is drawn.
      if (runner >= 0) draw(g, runner, game->barX + fill, game->barY + game->barHeight, 0);
    });
    game->goalType = 1;
    return frame;
  }
};

TEST_F(TimeBarTest, AQuarterFullBarUsesPhaseOneAndTheFirstRunner) {
  game->progress = game->target / 4;
  game->runnerFrame = 0;
  const Frame painted = paint();
  EXPECT_EQ(firstDifference(painted, expectedBar(game->progress, 1, GameAnimation::kRunnerFirst)),
            "");
}

TEST_F(TimeBarTest, AFullBarUsesTheLastPhaseAndTheLastRunner) {
  game->progress = game->target;
  game->runnerFrame = 0;
  const Frame painted = paint();
  EXPECT_EQ(firstDifference(painted, expectedBar(game->target, 6, GameAnimation::kRunnerLast)), "");
  // Past the end the bar stays full.
  game->progress = game->target * 3;
  // The paint above moved the runner on; without this reset the two frames could differ in the
  // runner alone.
  game->runnerFrame = 0;
  EXPECT_EQ(firstDifference(paint(), painted), "");
}

TEST_F(TimeBarTest, AnExhaustedBarIsEmptyWithoutARunner) {
  game->progress = -5000;
  const Frame painted = paint();
  EXPECT_EQ(firstDifference(painted, expectedBar(0, 0, -1)), "");
  EXPECT_GE(game->runnerFrame, 0);
}

TEST_F(TimeBarTest, TheRunnerAdvancesOneFramePerPaintAndWraps) {
  game->progress = game->target / 2;
  const int32_t frames = game->gameAnimationFrameCount(GameAnimation::kRunnerMiddle);
  // The number lies outside this runner's frames. It has to be taken as 0 and then advanced to 1;
  // a remainder would not do, as with six frames 9 would become 3 and then 4.
  game->runnerFrame = frames + 3;  // left by a longer runner
  paint();
  EXPECT_EQ(game->runnerFrame, frames > 1 ? 1 : 0);
}

struct GoalCase {
  int32_t earned;
  const char* shown;
};

class PointsGoalTest : public GamePaintTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(PointsGoalTest, ThePointsGoalShowsThePointsStillNeededNeverBelowZero) {
  game->titlePixels = nullptr;
  game->goalType = 2;
  // 30 points are needed from a start at 100. With 112 points, 12 are earned and 18 are shown;
  // with 135 the difference is -5 and "0" is shown.
  game->pointsNeeded = 30;
  game->pointsAtLevelStart = 100;
  game->points = 100 + GetParam().earned;
  const Frame painted = paint();
  game->goalType = 0;
  const Frame without = paint();
  const Frame expected = reference([&](const DGraphicsPtr& g) {
    gamelib::GUITextPtr line = new gamelib::GUIText();
    line->setTextKey(ascii("PTS_TO_WIN"));
    line->anchor = gamelib::GUIText::kLeft | gamelib::GUIText::kVCenter;
    line->setObject(ascii("%REST_SCORE%"), ascii(GetParam().shown));
    const int32_t top = game->boardY + game->boardPixelHeight + game->borderImage->getHeight();
    line->paint(g, kTextMargin, top, kWidth - 2 * kTextMargin, kHeight - top);
  });
  EXPECT_EQ(firstDifference(painted, expected), "");
  EXPECT_NE(firstDifference(painted, without), "");
  // The line keeps the message texts' margin from the screen's left edge.
  int32_t leftmost = kWidth;
  // leftmost starts at 240, which would pass the margin check if no pixel differed; the check
  // above makes sure that some do.
  for (size_t i = 0; i < painted.size(); ++i) {
    if (painted[i] != without[i]) leftmost = std::min(leftmost, static_cast<int32_t>(i % kWidth));
  }
  EXPECT_GE(leftmost, kTextMargin);
}

INSTANTIATE_TEST_SUITE_P(Earned, PointsGoalTest,
                         ::testing::Values(GoalCase{12, "18"}, GoalCase{35, "0"},
                                           GoalCase{30, "0"}));

TEST_F(GamePaintTest, TheCursorBobsAtTheMiddleOfItsCell) {
  game->titlePixels = nullptr;
  game->cursorX = 2;
  game->cursorY = 3;
  // The offset is fixed point with 16 fraction bits: 3 << 16 moves the cursor down by 3 pixels.
  game->bobOffset = 3 << 16;
  game->cursorShown = 1;
  const Frame painted = paint();
  game->cursorShown = 0;
  const Frame expected = reference(
      [&](const DGraphicsPtr& g) { draw(g, GameAnimation::kCursor, centreX(2), centreY(3) + 3); });
  EXPECT_EQ(firstDifference(painted, expected), "");
}

TEST_F(GamePaintTest, DecorationsOnScreenAdvanceAndTheMenuButtonSitsInTheCorner) {
  game->titlePixels = nullptr;
  game->decorationPosition[4] = {60, 90};
  game->decorationPosition[9] = {120, kHeight};  // the last row still counts
  game->touchScreen = 1;
  const Frame painted = paint();
  const int32_t frames = game->gameAnimationFrameCount(GameAnimation::kDecoration);
  EXPECT_EQ(game->decorationFrame[4], frames > 1 ? 1 : 0);
  EXPECT_EQ(game->decorationFrame[9], frames > 1 ? 1 : 0);
  EXPECT_EQ(game->decorationFrame[0], 0);  // below the screen: not drawn
  game->decorationFrame = {};
  game->touchScreen = 0;
  // The decorations go back below the screen, so the reference holds just the ones drawn by hand.
  for (auto& position : game->decorationPosition) position = {0, kHeight + 1};
  const Frame expected = reference([&](const DGraphicsPtr& g) {
    draw(g, GameAnimation::kDecoration, 120, kHeight);
    draw(g, GameAnimation::kDecoration, 60, 90);
    draw(g, GameAnimation::kMenuButton, 0, 0);
  });
  EXPECT_EQ(firstDifference(painted, expected), "");
}

}  // namespace
}  // namespace game_paint_test
