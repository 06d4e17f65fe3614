/*
 * Two references to an application are kept apart here: current follows the newest object
 * constructed, while hostApplication changes only through setHostApplication and is the one
 * property lookups go through. The application also holds its display and drops that reference
 * when it is destroyed. Shell requests run through one helper that reports the outcome and a
 * wrapper that discards it.
 */
#include "win/microedition/midlet/DMIDlet.h"

#include "win/microedition/lcdui/DDisplay.h"
#include "wince/WinCE.h"

namespace zan::microedition::midlet {

using namespace zan::lang;

namespace {

// The record size of the device's shell request.
constexpr DWORD kShellExecuteInfoSize = 60;

DMIDletPtr hostApplication;

}  // namespace

DMIDletPtr DMIDlet::current;

DMIDlet::DMIDlet() {
  current = this;
}

DMIDlet::~DMIDlet() {
  // An application made later may have taken over current, so only this object's own entry is
  // cleared.
  if (current.rawGet() == this) current.detach();  // the reference is the one dying now
  display_.release();
}

void DMIDlet::setDisplay(lcdui::DDisplayPtr display) {
  display_ = std::move(display);
}

lcdui::DDisplayPtr DMIDlet::getDisplayOf() const {
  return display_;
}

DStringPtr DMIDlet::getAppProperty(DStringPtr) {
  return nullptr;
}

bool DMIDlet::openedByPlatform(DStringPtr url) {
  SHELLEXECUTEINFO info{};
  info.cbSize = kShellExecuteInfoSize;
  info.fMask = 0;
  info.hwnd = nullptr;
  info.lpVerb = nullptr;
  info.lpFile = url->chars();
  info.lpParameters = nullptr;
  info.lpDirectory = nullptr;
  info.nShow = SW_SHOWNORMAL;
  return ShellExecuteEx(&info) != FALSE;
}

bool DMIDlet::platformRequest(DStringPtr url) {
  openedByPlatform(std::move(url));
  return true;
}

DStringPtr DMIDlet::getCurrentAppProperty(DStringPtr key) {
  return hostApplication->getAppProperty(std::move(key));
}

void DMIDlet::setHostApplication(DMIDletPtr application) {
  hostApplication = std::move(application);
}

}  // namespace zan::microedition::midlet
