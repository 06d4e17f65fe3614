// The board picture of a level: the background, the translucent squares of the playing field,
// the field's frame, the title panel and the time bar's background, composed once when the
// level starts, so a frame only copies it.
#include <algorithm>

#include "BoardFrame.h"
#include "CellType.h"
#include "Game.h"
#include "GameResources.h"
#include "GameTables.h"
#include "GoalType.h"

namespace sunnybeads {

using zan::lang::DString;
using zan::microedition::lcdui::DGraphics;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

namespace {

constexpr const char16_t* kBarBackImage = u"pbar_back";
constexpr const char16_t* kBarFillImage = u"pbar_sel";
// The bar's background is drawn 80 % opaque.
constexpr uint32_t kTranslucentMask = 0xCCFFFFFFu;

// A blank image of the size with the tile drawn across it from x 0 while x is inside.
DImagePtr tiledImage(int32_t width, int32_t height, const DImagePtr& tile) {
  DImagePtr image = DImage::createImage(width, height);
  if (tile.isNull()) return image;
  DGraphicsPtr g = image->getGraphics();
  const int32_t step = std::max(tile->getWidth(), 1);
  for (int32_t x = 0; x < width; x += step) g->drawImage(tile, x, 0, 0);
  return image;
}

}  // namespace

void Game::prepareBoardPicture() {
  DImagePtr back = loadGameImage(kBackdropImage);
  if (back.isNull()) return;
  DImagePtr picture = DImage::createImage(back->getWidth(), back->getHeight());
  DGraphicsPtr g = picture->getGraphics();
  g->drawImageOpaque(back, 0, 0, 0);
  if (!squarePixels.isNull()) drawBoardSquares(*g);
  renderBoardBackdrop(g);
  g->setClip(0, 0, picture->getWidth(), picture->getHeight());
  drawTitlePanelOnto(*g);
  if (goalType == GoalType::kTimeBar) prepareTimeBar(*g);
  g = nullptr;
  backdrop = picture;
}

void Game::renderBoardBackdrop(DGraphicsPtr g) {
  if (borderImage.isNull() || borderImageVertical.isNull() || cornerImages.isNull()) return;
  const DImagePtr images[] = {borderImage,          borderImageVertical,  cornerImages->get(0),
                              cornerImages->get(1), cornerImages->get(2), cornerImages->get(3)};
  for (const FrameDraw& draw :
       BoardFrame::plan(*this, borderImage->getHeight(), borderImageVertical->getWidth())) {
    if (draw.clipped) {
      g->setClip(draw.clipX, draw.clipY, draw.clipWidth, draw.clipHeight);
    } else {
      clipToScreen(*g);
    }
    const DImagePtr& image = images[draw.image];
    if (!image.isNull()) g->drawImage(image, draw.x, draw.y, draw.anchor);
  }
  clipToScreen(*g);
}

void Game::drawBoardSquares(DGraphics& g) {
  for (int32_t y = 0; y < boardHeight; ++y) {
    for (int32_t x = 0; x < boardWidth; ++x) {
      const Cell* cell = cellAt(x, y);
      if (cell == nullptr || cell->type == CellType::kHole) continue;
      g.drawRGB(squarePixels, 0, cellSize, cellLeft(x), cellTop(y), cellSize, cellSize, true);
    }
  }
}

void Game::drawTitlePanelOnto(DGraphics& g) {
  placeTitlePanel(borderImage.isNull() ? 0 : borderImage->getHeight());
  if (titlePixels.isNull()) return;
  g.drawRGB(titlePixels, 0, titleWidth, titleX, titleY, titleWidth, titleHeight, true);
}

void Game::prepareTimeBar(DGraphics& g) {
  DImagePtr barBack = loadGameImage(kBarBackImage);
  if (barBack.isNull()) return;
  const int32_t borderHeight = borderImage.isNull() ? 0 : borderImage->getHeight();
  if (!placeTimeBar(gameAnimationWidth(GameAnimation::kBarLeft), borderHeight,
                    barBack->getHeight())) {
    return;
  }
  DImagePtr background = tiledImage(barWidth, barHeight, barBack);
  zan::lang::DintArrayPtr pixels = new zan::lang::DintArray(barWidth * barHeight);
  background->getRGB(pixels, 0, barWidth, 0, 0, barWidth, barHeight);
  int32_t* data = pixels->data();
  for (int32_t i = 0; i < pixels->length(); ++i) {
    data[i] = static_cast<int32_t>(static_cast<uint32_t>(data[i]) & kTranslucentMask);
  }
  g.drawRGB(pixels, 0, barWidth, barX, barY, barWidth, barHeight, true);
  // The fill is made once and kept; a level whose bar has another size gets its own.
  if (!barImage.isNull() && barImageFits(barImage->getWidth(), barImage->getHeight())) return;
  barImage = tiledImage(barWidth, barHeight, loadGameImage(kBarFillImage));
}

}  // namespace sunnybeads
