// Inside the kit: writes presented frames to a folder as numbered PNG files (see Display).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "displaykit/DisplayKit.h"

namespace displaykit {

class FrameDump {
 public:
  // From SUNNYBEADS_DUMP (the folder, made when missing) and SUNNYBEADS_DUMP_EVERY; null when
  // no folder is named.
  static std::unique_ptr<FrameDump> FromEnvironment();
  // every = 0: only frames that differ from the last one written.
  FrameDump(std::string folder, uint32_t every);

  void Offer(const Surface& frame);

 private:
  bool IsWanted(const Surface& frame) const;
  bool IsSameAsLast(const Surface& frame) const;
  void Remember(const Surface& frame);

  std::string folder_;
  uint32_t every_;
  uint64_t presented_ = 0;
  bool reportedFailure_ = false;
  int32_t lastWidth_ = 0;
  int32_t lastHeight_ = 0;
  std::vector<uint16_t> last_;
};

}  // namespace displaykit
