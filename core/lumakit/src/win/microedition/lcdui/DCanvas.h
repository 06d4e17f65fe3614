// The displayable that receives key and pointer input and owns an off-screen 16-bit surface the
// size of the display. It also turns raw key codes into game actions: a fixed default table,
// named key profiles that replace the defaults action by action, and the key map built from
// them for the selected profile.
#pragma once

#include <cstdint>

#include "common/util/DHashtable.h"
#include "displaykit/DisplayKit.h"
#include "win/lang/DString.h"
#include "win/lang/DintArray.h"
#include "win/lang/DintArray2d.h"
#include "win/microedition/lcdui/DCanvas.ptr"
#include "win/microedition/lcdui/DDisplayable.h"
#include "win/microedition/lcdui/DGraphics.ptr"

namespace zan::microedition::lcdui {

class DCanvas : public DDisplayable {
 public:
  // The profile of the default keys alone, used in menus and on pause.
  static constexpr int32_t kDefaultProfile = 0;
  static constexpr int32_t kNoProfile = -1;

  // Takes its size from the current application's display (NullPointerException without an
  // application or display), selects profile 0 and makes the off-screen surface; a size the
  // display kit cannot allocate raises IllegalArgumentException.
  DCanvas();
  ~DCanvas() override;
  const char* getClassName() const override { return "DCanvas"; }

  // The input and visibility hooks, in slot order; all do nothing here.
  void sizeChanged(int32_t width, int32_t height) override;
  virtual void showNotify();
  virtual void pointerPressed(int32_t x, int32_t y);
  virtual void pointerReleased(int32_t x, int32_t y);
  virtual void hideNotify();
  virtual void keyPressed(int32_t keyCode);
  virtual void keyReleased(int32_t keyCode);
  virtual void keyRepeated(int32_t keyCode);
  virtual void paint(DGraphicsPtr graphics);
  virtual void pointerDragged(int32_t x, int32_t y);

  // The action the key map gives the code, or kActionNone.
  int32_t getGameAction(int32_t keyCode) const;
  // Stores the profile (one row per action; a null row keeps that action's defaults) under the
  // id, or removes the id for a null profile. Selecting it again when it is the current one
  // makes the key map follow at once.
  void setKeyProfile(int32_t id, zan::lang::DintArray2dPtr profile);
  // Rebuilds the key map from the defaults and the id's profile, if any.
  void selectKeyProfile(int32_t id);
  int32_t getKeyProfile() const { return currentProfile_; }

  static zan::lang::DStringPtr getKeyName(int32_t keyCode);
  static zan::lang::DintArrayPtr getDefaultKeyCodes(int32_t action, int32_t count);

  // Deletes an off-screen record: the kit surface through its destructor, then the record.
  static void deleteOffscreen(displaykit::KeyedSurface* offscreen);
  // The canvas's off-screen surface (colour key -1); owned by the canvas.
  displaykit::KeyedSurface* getOffscreen() const { return offscreen_; }

 private:
  static zan::util::DHashtablePtr newTable();
  void mapKey(int32_t keyCode, int32_t action);
  static bool profileKeepsDefaults(const zan::lang::DintArray2d* profile, int32_t action);

  displaykit::KeyedSurface* offscreen_ = nullptr;
  zan::util::DHashtablePtr keyProfiles_;
  zan::util::DHashtablePtr keyMap_;
  int32_t currentProfile_ = kNoProfile;
};

}  // namespace zan::microedition::lcdui
