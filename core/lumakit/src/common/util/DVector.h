// A growable array of counted object pointers. Elements sit at the front of the slots; the slots
// from `size` on are null. The storage doubles when it grows and never shrinks.
#pragma once

#include <cstdint>
#include <memory>

#include "common/util/DEnumerationPtr.h"
#include "common/util/DVector.ptr"
#include "win/lang/DObject.h"
#include "win/lang/DObjectArray.ptr"

namespace zan::util {

class DVector : public zan::lang::DObject {
 public:
  static constexpr int32_t kInitialCapacity = 16;

  DVector();
  ~DVector() override;

  int32_t size() const { return size_; }
  int32_t capacity() const { return capacity_; }

  // A null object is stored as null.
  void addElement(zan::lang::DObjectPtr object);
  // Raises ArrayIndexOutOfBoundsException outside 0 to size - 1.
  zan::lang::DObjectPtr elementAt(int32_t index) const;
  // The same check; the later elements move down one place.
  void removeElementAt(int32_t index);
  // Releases every element; the capacity stays.
  void removeAllElements();
  // Removes the first element e with e.equals(object); false when there is none. A null element
  // met on the way raises NullPointerException.
  bool removeElement(zan::lang::DObjectPtr object);
  // The index of the first element e with e.equals(object), -1 when there is none. A null
  // element met on the way raises NullPointerException.
  int32_t indexOf(zan::lang::DObjectPtr object) const;
  // Copies the first min(size, array length) elements into the array's slots.
  void copyInto(zan::lang::DObjectArrayPtr array) const;
  // Grows the storage to max(n, twice the capacity) slots when n exceeds the capacity.
  void ensureCapacity(int32_t n);
  // Walks this vector as it is at each step: later changes are seen.
  DEnumerationPtr elements();

 private:
  class DEnumerator;

  void checkIndex(int32_t index) const;

  int32_t capacity_;
  int32_t size_ = 0;
  std::unique_ptr<zan::lang::DObjectPtr[]> slots_;
};

}  // namespace zan::util
