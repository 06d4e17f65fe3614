/*
 * Stores counted pointers in one block of slots and keeps them packed at the front. Additions make
 * room through ensureCapacity, and removal by object is a search with indexOf followed by removal
 * by index. The enumerator reads the live vector, not a copy.
 */
#include "common/util/DVector.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "win/lang/DArrayStorage.h"
#include "win/lang/DObjectArray.h"

namespace zan::util {

using zan::lang::DObjectPtr;

namespace {

std::unique_ptr<DObjectPtr[]> newSlots(int32_t count) {
  size_t slots = zan::lang::arrayAllocationCount(count, sizeof(DObjectPtr));
  return std::unique_ptr<DObjectPtr[]>(new DObjectPtr[slots]);
}

}  // namespace

class DVector::DEnumerator : public zan::lang::DObject, public DEnumeration {
 public:
  explicit DEnumerator(DVectorPtr vector) : DEnumeration(this), vector_(std::move(vector)) {}

  bool hasMoreElements() override { return index_ < vector_->size(); }
  DObjectPtr nextElement() override {
    if (!hasMoreElements()) return nullptr;
    return vector_->elementAt(index_++);
  }

 private:
  // Counted, so the vector lives at least as long as its enumerator.
  DVectorPtr vector_;
  int32_t index_ = 0;
};

DVector::DVector() : capacity_(kInitialCapacity), slots_(newSlots(kInitialCapacity)) {}

DVector::~DVector() {
  DObjectPtr::releaseRange(slots_.get(), capacity_);
}

void DVector::addElement(DObjectPtr object) {
  ensureCapacity(size_ + 1);
  slots_[size_++] = std::move(object);
}

DObjectPtr DVector::elementAt(int32_t index) const {
  checkIndex(index);
  return slots_[index];
}

void DVector::removeElementAt(int32_t index) {
  checkIndex(index);
  // Removing index 1 of 4 moves elements 2 and 3 to slots 1 and 2; slot 3 is then released, which
  // keeps the slots from size_ on null.
  std::move(&slots_[index + 1], &slots_[size_], &slots_[index]);
  slots_[--size_].release();
}

void DVector::removeAllElements() {
  DObjectPtr::releaseRange(slots_.get(), capacity_);
  size_ = 0;
}

bool DVector::removeElement(DObjectPtr object) {
  int32_t index = indexOf(std::move(object));
  if (index < 0) return false;
  removeElementAt(index);
  return true;
}

int32_t DVector::indexOf(DObjectPtr object) const {
  for (int32_t i = 0; i < size_; ++i) {
    // Hold the element: its equals may run code that changes this vector.
    DObjectPtr element = slots_[i];
    if (element->equals(object)) return i;
  }
  return -1;
}

void DVector::copyInto(zan::lang::DObjectArrayPtr array) const {
  // Array slots past this count keep what they held.
  int32_t count = std::min(size_, array->length());
  for (int32_t i = 0; i < count; ++i) array->elementAt(i) = slots_[i];
}

void DVector::ensureCapacity(int32_t n) {
  if (n <= capacity_) return;
  // Doubled in 64 bits and capped at the largest int32_t. A vector of 16 slots asked for 17 grows
  // to 32, asked for 40 it grows to 40.
  int64_t doubled = std::min<int64_t>(2 * int64_t{capacity_}, std::numeric_limits<int32_t>::max());
  int32_t grown = static_cast<int32_t>(std::max<int64_t>(n, doubled));
  // Made before the old slots are touched, so a failed allocation leaves the vector unchanged.
  std::unique_ptr<DObjectPtr[]> slots = newSlots(grown);
  std::move(&slots_[0], &slots_[size_], &slots[0]);
  slots_ = std::move(slots);
  capacity_ = grown;
}

DEnumerationPtr DVector::elements() {
  return DEnumerationPtr(new DEnumerator(this));
}

void DVector::checkIndex(int32_t index) const {
  if (index < 0 || index >= size_)
    zan::lang::throwException(zan::lang::kArrayIndexOutOfBoundsException);
}

}  // namespace zan::util
