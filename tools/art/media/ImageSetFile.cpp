/*
 * Reads, writes, checks and queries image set descriptions. Encoding runs imageSetProblems before
 * it writes a byte, and decoding runs it after the last byte is read, so both directions hold to
 * the same rules on indices and aliases. The queries depend on those rules: they follow an alias
 * one step and no further, and index the frame rectangles with the numbers stored in the pieces.
 */
#include "ImageSetFile.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "DataStream.h"
#include "SourceError.h"

namespace sbmedia {
namespace {

// The top bit of a frame's first byte tells an alias from a list, which leaves seven bits for the
// number: 0x83 is an alias of frame 3, while 0x03 announces three pieces.
constexpr int kAliasBit = 0x80;
constexpr int kMaxPiecesOrAlias = 0x7F;
// A piece packs its rectangle index and mirror flag into one word: 0x8005 is rectangle 5,
// mirrored. This is why rectangle indices must stay within fifteen bits.
constexpr int kMirrorBit = 0x8000;
constexpr int kFrameIndexMask = 0x7FFF;
// Marks an animation's frame count as followed by the two header bytes: 0x8004 means four frames
// with a header, 0x0004 four frames without.
constexpr int kHeaderBit = 0x8000;
constexpr int kMaxFrames = 0x7FFF;
constexpr int kMaxCondition = 0xFF;

bool fitsShort(int v) {
  return v >= INT16_MIN && v <= INT16_MAX;
}

void addAliasProblems(const std::string& where, int count, int index, int alias, bool targetIsAlias,
                      std::vector<std::string>& problems) {
  // The second test can only matter for an alias that exists, so a frame gets one message at most.
  // A frame that aliases itself is reported as aliasing an alias.
  if (alias < 0 || alias >= count || alias > kMaxPiecesOrAlias)
    problems.push_back(where + " frame " + std::to_string(index) + " aliases a missing frame");
  else if (targetIsAlias)
    problems.push_back(where + " frame " + std::to_string(index) + " aliases an alias");
}

// Makes no checks of its own: an oversized count or alias would spill into the flag bits, so
// imageSetProblems has to pass first, as encodeImageSet ensures.
void writeAnimation(sbtools::DataWriter& out, const Animation& animation) {
  const int count = static_cast<int>(animation.frames.size());
  out.writeShort(count | (animation.header ? kHeaderBit : 0));
  if (animation.header) {
    out.writeByte(animation.header->first);
    out.writeByte(animation.header->second);
  }
  for (const AnimationFrame& frame : animation.frames) {
    if (frame.aliasOf >= 0) {
      out.writeByte(kAliasBit | frame.aliasOf);
      continue;
    }
    out.writeByte(static_cast<int>(frame.pieces.size()));
    for (const FramePiece& piece : frame.pieces) {
      out.writeShort(piece.x);
      out.writeShort(piece.y);
      out.writeShort(piece.frame | (piece.mirrored ? kMirrorBit : 0));
      out.writeByte(piece.condition);
    }
  }
  // The tag table is announced by this flag alone and carries no length, so the reader takes the
  // frame count for it. A table of another length would shift all that follows.
  out.writeByte(animation.tags.empty() ? 0 : 1);
  for (const TagFrame& frame : animation.tags) {
    if (frame.aliasOf >= 0) {
      out.writeByte(kAliasBit | frame.aliasOf);
      continue;
    }
    out.writeByte(static_cast<int>(frame.tags.size()));
    for (const FrameTag& tag : frame.tags) {
      out.writeShort(tag.id);
      out.writeShort(tag.x);
      out.writeShort(tag.y);
      out.writeShort(tag.width);
      out.writeShort(tag.height);
    }
  }
}

Animation readAnimation(sbtools::DataReader& in, const std::string& where) {
  Animation animation;
  const int head = in.readUnsignedShort();
  if (head & kHeaderBit) {
    // The first byte is read in a statement of its own because C++ leaves the order of evaluating
    // function arguments open; two reads inside make_pair could swap the bytes.
    const int first = in.readByte();
    animation.header = std::make_pair(first, in.readByte());
  }
  const int count = head & ~kHeaderBit;
  animation.frames.resize(static_cast<size_t>(count));
  for (AnimationFrame& frame : animation.frames) {
    const int b = in.readUnsignedByte();
    if (b & kAliasBit) {
      frame.aliasOf = b & kMaxPiecesOrAlias;
      continue;
    }
    frame.pieces.resize(static_cast<size_t>(b));
    for (FramePiece& piece : frame.pieces) {
      piece.x = in.readShort();
      piece.y = in.readShort();
      const int word = in.readUnsignedShort();
      piece.frame = word & kFrameIndexMask;
      piece.mirrored = (word & kMirrorBit) != 0;
      piece.condition = in.readUnsignedByte();
    }
  }
  // Checked here so that the error names the animation that was cut short.
  if (in.atEnd()) throw sbtools::DataError(where + ": ends before its tag flag");
  if (in.readUnsignedByte() == 0) return animation;
  // Sized by the frame count, since the record stores no separate number of tag frames.
  animation.tags.resize(static_cast<size_t>(count));
  for (TagFrame& frame : animation.tags) {
    const int b = in.readUnsignedByte();
    if (b & kAliasBit) {
      frame.aliasOf = b & kMaxPiecesOrAlias;
      continue;
    }
    frame.tags.resize(static_cast<size_t>(b));
    for (FrameTag& tag : frame.tags) {
      tag.id = in.readShort();
      tag.x = in.readShort();
      tag.y = in.readShort();
      tag.width = in.readShort();
      tag.height = in.readShort();
    }
  }
  return animation;
}

}  // namespace

// A negative frame counts as frame 0, while one past the end raises std::out_of_range. The result
// refers into the animation and is valid only as long as its frames are left unchanged.
const std::vector<FramePiece>& framePieces(const Animation& animation, int frame) {
  const AnimationFrame& own = animation.frames.at(static_cast<size_t>(std::max(frame, 0)));
  if (own.aliasOf < 0) return own.pieces;
  return animation.frames.at(static_cast<size_t>(own.aliasOf)).pieces;
}

// Unlike framePieces, an index outside the table gives an empty list instead of an error or frame
// 0, and the caller gets a copy.
std::vector<FrameTag> frameTags(const Animation& animation, int frame) {
  if (animation.tags.empty() || frame < 0 || frame >= static_cast<int>(animation.tags.size()))
    return {};
  const TagFrame& own = animation.tags[static_cast<size_t>(frame)];
  if (own.aliasOf < 0) return own.tags;
  return animation.tags.at(static_cast<size_t>(own.aliasOf)).tags;
}

// If an id occurs twice in a frame, the first one wins.
std::optional<FrameTag> findTag(const Animation& animation, int frame, int id) {
  for (const FrameTag& tag : frameTags(animation, frame)) {
    if (tag.id == id) return tag;
  }
  return std::nullopt;
}

// Takes in all pieces of the frame, whatever their condition or mirroring. Pieces at x -4 and 3
// with widths 10 and 8 reach right to 6 and 11, so minX is -4 and the width 15.
Box frameBox(const ImageSetFile& set, const Animation& animation, int frame) {
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  for (const FramePiece& piece : framePieces(animation, frame)) {
    const FrameRect& rect = set.frames.at(static_cast<size_t>(piece.frame));
    minX = std::min(minX, piece.x);
    minY = std::min(minY, piece.y);
    maxX = std::max(maxX, piece.x + rect.width);
    maxY = std::max(maxY, piece.y + rect.height);
  }
  // Still at its starting value, so the frame has no pieces; subtracting the extremes would
  // overflow.
  if (minX == INT_MAX) return Box{};
  return Box{minX, minY, maxX - minX, maxY - minY};
}

// Goes through the whole set and gathers what it finds instead of stopping at the first problem;
// encodeImageSet and decodeImageSet report just the first entry.
std::vector<std::string> imageSetProblems(const ImageSetFile& set) {
  std::vector<std::string> problems;
  const int frameCount = static_cast<int>(set.frames.size());
  if (frameCount > kMaxFrames || set.animations.size() > kMaxFrames)
    problems.push_back("more frames or animations than the format counts");
  for (size_t i = 0; i < set.frames.size(); ++i) {
    const FrameRect& r = set.frames[i];
    if (!fitsShort(r.x) || !fitsShort(r.y) || !fitsShort(r.width) || !fitsShort(r.height) ||
        r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0)
      problems.push_back("frame rectangle " + std::to_string(i) + " is empty or out of range");
  }
  for (size_t a = 0; a < set.animations.size(); ++a) {
    const Animation& animation = set.animations[a];
    const std::string where = "animation " + std::to_string(a);
    const int count = static_cast<int>(animation.frames.size());
    if (count == 0) problems.push_back(where + " has no frames");
    if (count > kMaxFrames) problems.push_back(where + " has too many frames");
    if (!animation.tags.empty() && static_cast<int>(animation.tags.size()) != count)
      problems.push_back(where + " has a tag table of another length than its frames");
    for (int f = 0; f < count; ++f) {
      const AnimationFrame& frame = animation.frames[static_cast<size_t>(f)];
      if (frame.aliasOf >= 0) {
        const bool targetIsAlias =
            frame.aliasOf < count &&
            animation.frames[static_cast<size_t>(frame.aliasOf)].aliasOf >= 0;
        addAliasProblems(where, count, f, frame.aliasOf, targetIsAlias, problems);
        continue;
      }
      if (frame.pieces.size() > kMaxPiecesOrAlias)
        problems.push_back(where + " frame " + std::to_string(f) + " has too many pieces");
      for (const FramePiece& piece : frame.pieces) {
        if (piece.frame < 0 || piece.frame >= frameCount)
          problems.push_back(where + " frame " + std::to_string(f) + " draws a missing rectangle");
        if (!fitsShort(piece.x) || !fitsShort(piece.y) || piece.condition < 0 ||
            piece.condition > kMaxCondition)
          problems.push_back(where + " frame " + std::to_string(f) + " has a piece out of range");
      }
    }
    // Tag frames have aliases of their own, which refer to other entries of the tag table and not
    // to the animation's frames.
    for (size_t f = 0; f < animation.tags.size(); ++f) {
      const TagFrame& frame = animation.tags[f];
      if (frame.aliasOf >= 0) {
        const bool targetIsAlias = frame.aliasOf < static_cast<int>(animation.tags.size()) &&
                                   animation.tags[static_cast<size_t>(frame.aliasOf)].aliasOf >= 0;
        addAliasProblems(where + " tag", static_cast<int>(animation.tags.size()),
                         static_cast<int>(f), frame.aliasOf, targetIsAlias, problems);
      } else if (frame.tags.size() > kMaxPiecesOrAlias) {
        problems.push_back(where + " tag frame " + std::to_string(f) + " has too many tags");
      }
    }
  }
  return problems;
}

std::vector<uint8_t> encodeImageSet(const ImageSetFile& set) {
  const std::vector<std::string> problems = imageSetProblems(set);
  if (!problems.empty()) throw std::invalid_argument("image set: " + problems.front());
  sbtools::DataWriter out;
  out.writeShort(static_cast<int>(set.frames.size()));
  for (const FrameRect& r : set.frames) {
    out.writeShort(r.x);
    out.writeShort(r.y);
    out.writeShort(r.width);
    out.writeShort(r.height);
  }
  out.writeShort(static_cast<int>(set.animations.size()));
  for (const Animation& animation : set.animations) writeAnimation(out, animation);
  return out.bytes();
}

ImageSetFile decodeImageSet(std::span<const uint8_t> bytes) {
  sbtools::DataReader in(bytes);
  ImageSetFile set;
  const int frameCount = in.readShort();
  if (frameCount < 0) throw sbtools::DataError("negative frame count");
  set.frames.resize(static_cast<size_t>(frameCount));
  for (FrameRect& r : set.frames) {
    r.x = in.readShort();
    r.y = in.readShort();
    r.width = in.readShort();
    r.height = in.readShort();
  }
  const int animationCount = in.readShort();
  if (animationCount < 0) throw sbtools::DataError("negative animation count");
  for (int a = 0; a < animationCount; ++a)
    set.animations.push_back(readAnimation(in, "animation " + std::to_string(a)));
  // Leftover bytes mean that some count was read wrongly or the data is not a description, even if
  // each field parsed.
  if (!in.atEnd())
    throw sbtools::DataError(std::to_string(in.remaining()) + " bytes after the last animation");
  // Bytes that parse can still hold dangling indices or alias chains. Here they raise DataError,
  // where the encoder raises std::invalid_argument for the same problems.
  const std::vector<std::string> problems = imageSetProblems(set);
  if (!problems.empty()) throw sbtools::DataError(problems.front());
  return set;
}

}  // namespace sbmedia
