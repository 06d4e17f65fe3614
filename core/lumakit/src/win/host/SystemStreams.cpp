/*
 * Holds the two process-wide print streams, which are usable only between create and release; both
 * are made with a null target.
 */
#include "win/host/SystemStreams.h"

namespace zan::host {

zan::io::DPrintStreamPtr SystemStreams::out;
zan::io::DPrintStreamPtr SystemStreams::err;

void SystemStreams::create() {
  out = new zan::io::DPrintStream(nullptr);
  err = new zan::io::DPrintStream(nullptr);
}

void SystemStreams::release() {
  out.release();
  err.release();
}

}  // namespace zan::host
