// The counted pointer that every object class uses (one alias per class, declared in the class's
// own .ptr header). Taking an object adds one reference; dropping it releases by the rule of
// releaseReference: an object whose count is below 1 is never destroyed by a release.
//
// Calling convention: a counted pointer argument is passed by value, so the callee's copy is
// released when the callee returns or raises. Results are returned by value; the caller's
// pointer then holds the one reference. The receiver of a member call is not counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "win/lang/DExceptionBase.h"

namespace zan::lang {

class DObject;

// Adds one reference (no limit, no check) and drops one; the out-of-line release is shared.
void addReference(DObject* object) noexcept;
void releaseReference(DObject* object);

template <class T>
class DCountedPtr {
 public:
  using element_type = T;

  DCountedPtr() noexcept = default;
  DCountedPtr(std::nullptr_t) noexcept {}
  DCountedPtr(T* object) : object_(object) { take(object_); }
  DCountedPtr(const DCountedPtr& other) : object_(other.object_) { take(object_); }
  DCountedPtr(DCountedPtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }

  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  DCountedPtr(const DCountedPtr<U>& other) : object_(other.rawGet()) {
    take(object_);
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  DCountedPtr(DCountedPtr<U>&& other) noexcept : object_(other.detach()) {}

  ~DCountedPtr() { release(); }

  DCountedPtr& operator=(const DCountedPtr& other) { return assign(other.object_); }
  DCountedPtr& operator=(DCountedPtr&& other) {
    if (this != &other) {
      T* old = object_;
      object_ = other.object_;
      other.object_ = nullptr;
      drop(old);
    }
    return *this;
  }
  DCountedPtr& operator=(T* object) { return assign(object); }
  DCountedPtr& operator=(std::nullptr_t) {
    release();
    return *this;
  }

  // Adds the new reference before dropping the old one, so re-assigning the held object is safe.
  DCountedPtr& assign(T* object) {
    take(object);
    T* old = object_;
    object_ = object;
    drop(old);
    return *this;
  }
  DCountedPtr& assignPtr(const DCountedPtr& other) { return assign(other.object_); }

  void release() {
    T* old = object_;
    object_ = nullptr;
    drop(old);
  }

  static void releaseRange(DCountedPtr* first, int32_t n) {
    for (int32_t i = 0; i < n; ++i) first[i].release();
  }

  T* rawGet() const noexcept { return object_; }
  T* get() const {
    if (object_ == nullptr) throwNullPointerException(nullptr, "object", "DCountedPtr.h", __LINE__);
    return object_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  bool isNull() const noexcept { return object_ == nullptr; }
  explicit operator bool() const noexcept { return object_ != nullptr; }

  // Both null, or the held object's equals() with the other object.
  bool equals(const DCountedPtr& other) const;

  // Identity comparison, for containers and tests.
  template <class U>
  bool operator==(const DCountedPtr<U>& other) const noexcept {
    return static_cast<const void*>(object_) == static_cast<const void*>(other.rawGet());
  }
  bool operator==(std::nullptr_t) const noexcept { return object_ == nullptr; }

  // Hands the held reference to the caller without releasing it.
  T* detach() noexcept {
    T* held = object_;
    object_ = nullptr;
    return held;
  }

 private:
  static void take(T* object) noexcept {
    if (object != nullptr) addReference(object);
  }
  static void drop(T* object) {
    if (object != nullptr) releaseReference(object);
  }

  T* object_ = nullptr;
};

// A pointer to the same object as another class; the caller knows the object's class.
template <class T, class U>
DCountedPtr<T> staticCast(const DCountedPtr<U>& from) {
  return DCountedPtr<T>(static_cast<T*>(from.rawGet()));
}

// A pointer to the same object when it is of class T, else null.
template <class T, class U>
DCountedPtr<T> dynamicCast(const DCountedPtr<U>& from) {
  return DCountedPtr<T>(dynamic_cast<T*>(from.rawGet()));
}

}  // namespace zan::lang
