// Result codes and value ranges of the sound kit, shared by its classes and their callers.
#pragma once

namespace soundkit {

// Results of open, load and play. Play calls answer a channel index (0 or above) or kNoChannel.
inline constexpr int kOk = 0;
inline constexpr int kBadParameters = -1;
inline constexpr int kNoDevice = -2;
inline constexpr int kAlreadyOpen = -3;
inline constexpr int kBadData = -4;
inline constexpr int kUnsupportedEncoding = -5;
inline constexpr int kNoChannel = -1000;

// Volumes: a channel's own volume and the master volumes of each kind run 0..64; a channel is
// heard at own × master / 64, and 64 with a master of 64 is full scale.
inline constexpr int kMaxVolume = 64;
inline constexpr int kDefaultMasterVolume = 32;

// Pan: 0 is all left, 255 all right, 128 the centre (both sides at full level).
inline constexpr int kPanLeft = 0;
inline constexpr int kPanCentre = 128;
inline constexpr int kPanRight = 255;

// What open accepts.
inline constexpr int kMinRate = 8000;
inline constexpr int kMaxRate = 48000;
inline constexpr int kMaxChannelsOfAKind = 256;

}  // namespace soundkit
