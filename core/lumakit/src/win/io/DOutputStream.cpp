/*
 * Passes a whole array on to the ranged write, taking its length before the pointer is moved.
 */
#include "win/io/DOutputStream.h"

namespace zan::io {

void DOutputStream::write(zan::lang::DbyteArrayPtr b) {
  int32_t length = b->length();
  write(std::move(b), 0, length);
}

}  // namespace zan::io
