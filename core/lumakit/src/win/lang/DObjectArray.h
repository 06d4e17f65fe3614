// Fixed-length array of counted object pointers (pointer-sized slots), all null when made.
// The destructor releases the slots from index 0 upward.
#pragma once

#include <cstdint>

#include "win/lang/DObject.h"
#include "win/lang/DObjectArray.ptr"

namespace zan::lang {

class DObjectArray : public DObject {
 public:
  explicit DObjectArray(int32_t length);
  ~DObjectArray() override;

  int32_t length() const { return length_; }
  // The slot at index; raises ArrayIndexOutOfBoundsException outside the array.
  DObjectPtr& elementAt(int32_t index);
  const DObjectPtr& elementAt(int32_t index) const;

 protected:
  // The composed class names of element arrays: element 0's class name and a suffix, built in
  // one static buffer per suffix; `fallback` when there is no element 0 to ask.
  const char* composedClassName(const char* suffix, const char* fallback,
                                bool nullGivesFallback) const;

 private:
  int32_t length_;
  DObjectPtr* slots_ = nullptr;
};

// Copies counted pointers between object arrays (or within one, overlap-safe); raises
// NullPointerException for a null array and IndexOutOfBoundsException for a bad range.
void arraycopyObjects(DObjectArrayPtr src, int32_t srcPos, DObjectArrayPtr dst, int32_t dstPos,
                      int32_t len);

}  // namespace zan::lang
