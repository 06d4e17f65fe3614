// The process-wide sound output: the kit's speaker, opened once from the "sound.*" system
// properties, and the registry naming the player last started on each kit channel. Players reach
// it through DPlayer's static operations; the host pauses, resumes and closes it.
//
// The speaker exists from the first use on (it holds the master volumes even while closed) and
// is deleted by close. Whatever is still open at program exit is closed before other statics go.
#pragma once

#include "common/microedition/media/DPlayerArray.h"

class hssChannel;
class hssSpeaker;

namespace zan::microedition::media {

class SoundOutput {
 public:
  // How a speaker is opened: hssSpeaker::open unless a test puts a mixer without a device in
  // its place. Answers 0 when open, a negative code otherwise.
  using Opener = int (*)(hssSpeaker& speaker, int rate, int bits, bool stereo, int musicChannels,
                         int soundChannels);

  // Opens the output once; while it stays closed every call tries again.
  static void start();
  static bool isStarted();

  // The speaker, made on first use.
  static hssSpeaker& speaker();
  // The registry while the output is started, else null.
  static DPlayerArray* registry();
  static int musicChannelCount();
  static int soundChannelCount();

  // The kit channel at a global index while the output is open, else null.
  static hssChannel* channel(int index);

  // The host's operations: the output driver follows the window's activation; close drops the
  // registry, closes the speaker and deletes it.
  static void pause();
  static void resume();
  static void close();

  // Null restores hssSpeaker::open.
  static void setOpener(Opener opener);
};

}  // namespace zan::microedition::media
