// An object array whose slots hold objects of one class T, set and read through typed
// accessors only, so every element is a T by construction.
#pragma once

#include "win/lang/DObjectArray.h"

namespace zan::lang {

template <class T>
class DObjectArrayOf : public DObjectArray {
 public:
  using DObjectArray::DObjectArray;

  // Raise ArrayIndexOutOfBoundsException outside the array.
  DCountedPtr<T> get(int32_t index) const {
    return DCountedPtr<T>(static_cast<T*>(DObjectArray::elementAt(index).rawGet()));
  }
  // The raw element without taking a reference.
  T* rawAt(int32_t index) const { return static_cast<T*>(DObjectArray::elementAt(index).rawGet()); }
  void set(int32_t index, DCountedPtr<T> value) {
    DObjectArray::elementAt(index) = DObjectPtr(value.rawGet());
  }

 private:
  using DObjectArray::elementAt;
};

// The per-element arrays (CellArray, DImageArray, ...): their class name is the class name of
// element 0 followed by "Array", or "DObjectArray" when the array is empty.
template <class T>
class DElementArray : public DObjectArrayOf<T> {
 public:
  using DObjectArrayOf<T>::DObjectArrayOf;
  const char* getClassName() const override {
    return this->composedClassName("Array", "DObjectArray", false);
  }
};

}  // namespace zan::lang
