// The system's standard output and error streams. The host makes them, without a target, when
// the application starts and releases them at shut-down; whatever is printed is dropped.
#pragma once

#include "win/io/DPrintStream.h"

namespace zan::host {

class SystemStreams {
 public:
  static zan::io::DPrintStreamPtr out;
  static zan::io::DPrintStreamPtr err;

  static void create();
  static void release();
};

}  // namespace zan::host
