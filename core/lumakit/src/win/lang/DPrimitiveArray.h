// Fixed-length, zero-filled arrays of numbers. The length is kept as given, also below 1, in
// which case there is no buffer and every index is outside the array.
#pragma once

#include <cstdint>
#include <new>

#include "win/lang/DArrayStorage.h"
#include "win/lang/DObject.h"

namespace zan::lang {

template <class Element>
class DPrimitiveArray : public DObject {
 public:
  explicit DPrimitiveArray(int32_t length) : length_(length) {
    size_t count = arrayAllocationCount(length, sizeof(Element));
    if (count == 0) return;
    data_ = new (std::nothrow) Element[count]();
    if (data_ == nullptr) throwException(kArrayIndexOutOfBoundsException);
  }
  ~DPrimitiveArray() override { delete[] data_; }

  int32_t length() const { return length_; }
  Element& elementAt(int32_t index) {
    checkArrayIndex(index, length_);
    return data_[index];
  }
  const Element& elementAt(int32_t index) const {
    checkArrayIndex(index, length_);
    return data_[index];
  }
  // The contiguous elements; null when the array has none.
  Element* data() { return data_; }
  const Element* data() const { return data_; }

 private:
  int32_t length_;
  Element* data_ = nullptr;
};

}  // namespace zan::lang
