// The fuzzer's input as the framework's byte array.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/lang/DbyteArray.h"

namespace fuzzing {

inline zan::lang::DbyteArrayPtr arrayOf(const uint8_t* data, size_t size) {
  zan::lang::DbyteArrayPtr array = new zan::lang::DbyteArray(static_cast<int32_t>(size));
  for (size_t i = 0; i < size; ++i) array->elementAt(static_cast<int32_t>(i)) = data[i];
  return array;
}

}  // namespace fuzzing
