// One GUI frame step (input pass and queue drain) and one paint of a menu screen with ten
// skinned buttons at 480 x 640. Besides the time, each benchmark reports "x_memcpy": its time
// per frame over the time of one memcpy of the RGB565 frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "GUIAction.h"
#include "GUIActionType.h"
#include "GUIEngine.h"
#include "GUIEventCode.h"
#include "GUIWidget.h"
#include "InputState.h"
#include "ScreenCanvas.h"
#include "SkinPart.h"
#include "WidgetAnchor.h"
#include "WidgetState.h"
#include "displaykit/DisplayKit.h"
#include "support/FrameMemcpy.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

using namespace gamelib;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kWidth = 480;
constexpr int32_t kHeight = 640;
// The buttons stack at a pitch of 48 + 12 = 60 from y = 40, so the tenth ends at 40 + 9 * 60 + 48
// = 628, inside the 640 rows. A larger count or gap would push buttons off the screen.
constexpr int32_t kButtons = 10;
constexpr int32_t kButtonWidth = 400;
constexpr int32_t kButtonHeight = 48;
constexpr int32_t kButtonGap = 12;
constexpr int32_t kTileWidth = 64;

double memcpySeconds(int32_t width, int32_t height) {
  return bench_support::frameMemcpySeconds(width, height);
}

DImagePtr solid(int32_t width, int32_t height, int32_t colour) {
  DImagePtr image = DImage::createImage(width, height);
  DGraphicsPtr g = image->getGraphics();
  g->setColor(colour);
  g->fillRect(0, 0, width - 1, height - 1);
  return image;
}

// A full-screen menu: a background box, ten buttons skinned like the game's (a tiled image
// face, a framed box for normal, focused, pressed and disabled), each tap pulsing the button.
GUIWidgetPtr buildMenu() {
  GUIWidgetPtr screen = new GUIWidget(1);
  screen->setFullScreen();
  screen->setClientRect(0, 0, kWidth, kHeight, false);
  screen->addColorBox(SkinPart::kBackground, 0x203040, -1, 0, 0);
  // One image serves all ten buttons. Its height equals the client area's, 48 - 8 = 40, while the
  // client width of 392 takes six full tiles and 8 pixels more.
  DImagePtr face = solid(kTileWidth, kButtonHeight - 8, 0x8090A0);
  for (int32_t i = 0; i < kButtons; ++i) {
    GUIWidgetPtr button = new GUIWidget(100 + i);
    button->setBounds(0, 40 + i * (kButtonHeight + kButtonGap), kButtonWidth, kButtonHeight);
    button->setClientRect(4, 4, kButtonWidth - 8, kButtonHeight - 8, false);
    button->setAnchors(WidgetAnchor::kTopCenter, WidgetAnchor::kTopCenter);
    button->setTabIndex(i);
    button->addColorBox(SkinPart::kBackground, 0x404040, 0xFFFFFF, 0, 0);
    button->addColorBox(SkinPart::kBackground, 0x606000, 0xFFFF00, WidgetState::kFocused,
                        WidgetState::kFocused);
    button->addColorBox(SkinPart::kBackground, 0x600000, 0xFF0000, WidgetState::kPressed,
                        WidgetState::kPressed);
    // The last two arguments act as a state value and the mask it is tested under: 0 under
    // kEnabled selects the disabled look, while 0 under 0 sets no condition.
    button->addColorBox(SkinPart::kBackground, 0x202020, 0x808080, 0, WidgetState::kEnabled);
    button->addImage(SkinPart::kClientBackground, face, 0, 0);
    // A press leads through two bindings: this one sets focus and pulse, and the pulse event then
    // has its own action, bound below.
    button->bindAction(GUIEventCode::kPointerPressed, GUIActionType::kSetState,
                       static_cast<int32_t>(WidgetState::kFocused | WidgetState::kPulse), nullptr,
                       nullptr);
    button->bindAction(GUIEventCode::kPulseSet, GUIActionType::kFirstGameId, 0, nullptr, nullptr);
    screen->addChild(button);
  }
  screen->bindAction(GUIEventCode::kDown, GUIActionType::kFocusNext, 0, nullptr, nullptr);
  return screen;
}

// Holds the global screen, engine and input state for one run. The constructor sets the screen
// size and graphics before it pushes the menu, and the destructor undoes the setup so that the
// next run starts afresh.
struct MenuScreen {
  MenuScreen() {
    target = DImage::createImage(kWidth, kHeight);
    ScreenCanvas::screenWidth = kWidth;
    ScreenCanvas::screenHeight = kHeight;
    ScreenCanvas::screenGraphics = target->getGraphics();
    GUIEngine::getInstance()->pushScreen(buildMenu());
    // The stylus held on the fifth button, as during a tap.
    InputState::pointerPressed = 1;
    InputState::pointerX = kWidth / 2;
    // The centre of the fifth button: 40 + 4 * 60 + 24 = 304, within its rows 280 to 327. The
    // press is set once here and step does not renew it.
    InputState::pointerY = 40 + 4 * (kButtonHeight + kButtonGap) + kButtonHeight / 2;
  }
  ~MenuScreen() {
    GUIEngine::shutdown();
    ScreenCanvas::screenGraphics = nullptr;
    InputState::clearFlags();
  }
  // Keeps the image behind ScreenCanvas::screenGraphics alive for as long as the menu is in use.
  DImagePtr target;
};

void step() {
  GUIEngine& engine = *GUIEngine::getInstance();
  // Input comes first because it can queue actions. The loop then polls until the queue gives
  // null, so actions queued by performAction during the drain are handled in the same step.
  engine.processInput();
  while (GUIActionPtr action = engine.pollAction()) engine.performAction(action);
}

template <class Frame>
void measure(benchmark::State& state, Frame frame) {
  const double baseline = memcpySeconds(kWidth, kHeight);
  MenuScreen menu;
  // Handles the initial press before the clock starts, so the timed frames leave out that first
  // step and BM_GuiPaint draws a menu that has already taken its input.
  step();
  const auto start = Clock::now();
  for (auto _ : state) {
    frame();
    // Makes the compiler treat memory as read here, so it cannot drop pixel writes that nothing
    // else looks at.
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double> spent = Clock::now() - start;
  // The iteration count is final only once the loop has ended, so the division has to stay below
  // it.
  const double perFrame = spent.count() / static_cast<double>(state.iterations());
  state.counters["x_memcpy"] = perFrame / baseline;
}

void BM_GuiStep(benchmark::State& state) {
  measure(state, step);
}

void BM_GuiPaint(benchmark::State& state) {
  // No step runs between paints, so each frame redraws the menu without new input or actions from
  // the queue.
  measure(state, [] { GUIEngine::getInstance()->paint(); });
}

void BM_GuiStepAndPaint(benchmark::State& state) {
  measure(state, [] {
    step();
    GUIEngine::getInstance()->paint();
  });
}

BENCHMARK(BM_GuiStep);
BENCHMARK(BM_GuiPaint);
BENCHMARK(BM_GuiStepAndPaint);

}  // namespace

BENCHMARK_MAIN();
