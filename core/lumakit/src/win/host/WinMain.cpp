#include "win/host/WinMain.h"

#include "win/host/AygShell.h"
#include "win/host/CGameEngine.h"
#include "win/host/CommandLine.h"
#include "win/host/MessageText.h"
#include "win/lang/DExceptionBase.h"
#include "wince/WinCE.h"

namespace zan::host {

using namespace zan::lang;

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  AygShell::load();
  const DisplaySize screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const DisplaySize size = CommandLine::displaySize(wince::wideView(commandLine), screen);
  const int status = runGameEngine(instance, size.width, size.height);
  AygShell::unload();
  return status;
}

int runGameEngine(HINSTANCE instance, int32_t width, int32_t height) {
  CGameEngine* engine = new CGameEngine;
  try {
    engine->Run(instance, width, height);
  } catch (DExceptionBase* raw) {
    CaughtException caught(raw);
    MessageText::showError(
        MessageText::runException(caught->code, exceptionName(caught->code), caught->message));
    return kExitNormally;
  } catch (...) {
    MessageText::showError(MessageText::kRunUnknown);
    return kExitNormally;
  }
  const int status = engine->startFailed() ? kExitStartFailed : kExitNormally;
  delete engine;
  return status;
}

}  // namespace zan::host
