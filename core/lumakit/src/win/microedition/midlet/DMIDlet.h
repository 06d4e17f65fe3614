// The application base class. The host drives an application only through it: startApp once,
// tick per loop pass while active, pauseApp on deactivation, destroyApp at the end; it watches
// the alive flag, which notifyDestroyed clears, after each call returns.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "win/lang/DObject.h"
#include "win/lang/DString.h"
#include "win/microedition/lcdui/DDisplay.ptr"
#include "win/microedition/midlet/DMIDlet.ptr"

namespace zan::microedition::midlet {

class DMIDlet : public zan::lang::DObject {
 public:
  // The application, set by the constructor, cleared by the destructor and the host's shut-down.
  static DMIDletPtr current;

  DMIDlet();
  ~DMIDlet() override;

  virtual void destroyApp(bool unconditional) = 0;
  virtual void pauseApp() = 0;
  virtual void startApp() = 0;
  virtual void tick() = 0;
  // Null for every key here; the game library answers "app.name".
  virtual zan::lang::DStringPtr getAppProperty(zan::lang::DStringPtr key);

  // Ends the application once the current startApp or tick returns.
  void notifyDestroyed() { alive_ = 0; }
  bool isAlive() const { return alive_ != 0; }
  // Ends the application because its start failed; the host reports `what` (one line naming
  // what failed and why) and the program ends with a failure status.
  void notifyStartFailed(std::u16string what) {
    startFailure_ = std::move(what);
    notifyDestroyed();
  }
  const std::u16string& startFailure() const { return startFailure_; }

  // Asks the shell to open the text (only web addresses are opened); always answers true.
  static bool platformRequest(zan::lang::DStringPtr url);
  // The same request, answering whether the shell really opened it.
  static bool openedByPlatform(zan::lang::DStringPtr url);

  // getAppProperty of the application the host holds; raises NullPointerException without one.
  static zan::lang::DStringPtr getCurrentAppProperty(zan::lang::DStringPtr key);
  // The host registers the application it runs here (tests do too).
  static void setHostApplication(DMIDletPtr application);

  // The display registers itself here when it is made.
  void setDisplay(zan::microedition::lcdui::DDisplayPtr display);
  zan::microedition::lcdui::DDisplayPtr getDisplayOf() const;

 private:
  int32_t alive_ = 1;
  std::u16string startFailure_;
  zan::microedition::lcdui::DDisplayPtr display_;
};

}  // namespace zan::microedition::midlet
