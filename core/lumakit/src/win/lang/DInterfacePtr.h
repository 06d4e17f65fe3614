// Counted pointer to an interface; the reference is counted on the interface's owner.
#pragma once

#include "win/lang/DCountedPtr.h"
#include "win/lang/DInterface.h"

namespace zan::lang {

// Keeps the object behind an interface alive by counting on the interface's owner, since the
// interface is no counted object itself. Constructors and assignments take a reference on the
// owner, moves hand it over without touching the count, and release or the destructor drops it. An
// interface whose owner is null is held without any counting, so its lifetime is up to whoever
// made it.
class DInterfacePtr {
 public:
  DInterfacePtr() noexcept = default;
  DInterfacePtr(std::nullptr_t) noexcept {}
  explicit DInterfacePtr(DInterface* held) : interface_(held) { take(held); }
  DInterfacePtr(const DInterfacePtr& other) : interface_(other.interface_) { take(interface_); }
  DInterfacePtr(DInterfacePtr&& other) noexcept : interface_(other.interface_) {
    other.interface_ = nullptr;
  }
  virtual ~DInterfacePtr() { release(); }

  DInterfacePtr& operator=(const DInterfacePtr& other) { return assign(other.interface_); }
  DInterfacePtr& operator=(DInterfacePtr&& other) {
    // Without this test a self-move would null the pointer and drop its reference.
    if (this != &other) {
      DInterface* old = interface_;
      interface_ = other.interface_;
      other.interface_ = nullptr;
      drop(old);
    }
    return *this;
  }

  DInterfacePtr& assign(DInterface* held) {
    // Takes before dropping: if the same interface is assigned again and its owner's count is 1,
    // the reverse order would destroy the owner first.
    take(held);
    DInterface* old = interface_;
    interface_ = held;
    drop(old);
    return *this;
  }
  DInterfacePtr& assignPtr(const DInterfacePtr& other) { return assign(other.interface_); }

  void release() {
    DInterface* old = interface_;
    // Cleared before the drop, because destroying the owner can run code that reaches this pointer
    // again; it then finds null and does not release twice.
    interface_ = nullptr;
    drop(old);
  }

  DInterface* rawGet() const noexcept { return interface_; }
  DInterface* get() const {
    if (interface_ == nullptr) {
      throwNullPointerException(nullptr, "DInterface", "DInterfacePtr.h", __LINE__);
    }
    return interface_;
  }
  bool isNull() const noexcept { return interface_ == nullptr; }
  explicit operator bool() const noexcept { return interface_ != nullptr; }

 private:
  static void take(DInterface* held) noexcept {
    if (held != nullptr && held->owner != nullptr) addReference(held->owner);
  }
  static void drop(DInterface* held) {
    if (held != nullptr && held->owner != nullptr) releaseReference(held->owner);
  }

  DInterface* interface_ = nullptr;
};

}  // namespace zan::lang
