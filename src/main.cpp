// The sunnybeads program: the device's WinMain on the desktop. --help and --version are answered
// first, before anything of the device starts; the command line is then handed on as the device
// passes it, the words after the program's name joined by blanks. The host learns
// here how to make the application, since it cannot name the game library above it.
#include <iostream>
#include <optional>
#include <string>

#include "Game.h"
#include "GameLib.h"
#include "LinkOpenerChoice.h"
#include "ProgramOptions.h"
#include "win/host/ApplicationFactory.h"
#include "win/host/WinMain.h"
#include "wince/WinCE.h"

namespace {

zan::microedition::midlet::DMIDletPtr makeApplication() {
  return gamelib::GameLib::createInstance();
}

std::u16string commandLineOf(int argc, char** argv) {
  std::u16string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line.push_back(u' ');
    line += wince::fromUtf8(argv[i]);
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> answered =
          sunnybeads::answerProgramOptions(argc, argv, std::cout, std::cerr)) {
    return *answered;
  }
  sunnybeads::useRecordingOpenerWhenAsked();
  zan::host::ApplicationFactory::install(makeApplication);
  gamelib::GameLib::setGameFactory(sunnybeads::Game::create);
  std::u16string commandLine = commandLineOf(argc, argv);
  return zan::host::WinMain(nullptr, nullptr, commandLine.data(), SW_SHOW);
}
