// Every live speaker, so that freeing a sample or module can stop the channels playing it on
// whichever speaker they are.
#pragma once

class hssSpeaker;

namespace soundkit {

void registerSpeaker(hssSpeaker* speaker);
void unregisterSpeaker(hssSpeaker* speaker);
// hssSpeaker::detach on every live speaker.
void detachEverywhere(const void* source);

}  // namespace soundkit
