// The sound output as the host drives it: started with the application, paused and resumed
// with the window's activation, closed when the engine goes.
#pragma once

namespace zan::host {

class HostSound {
 public:
  static void start();
  static bool isStarted();
  // Only while the speaker exists and is open; otherwise nothing.
  static void pause();
  static void resume();
  // Releases the registry of players and closes and deletes the speaker.
  static void close();
};

}  // namespace zan::host
