// The root of every object class of the framework, the game library and the game. Objects are
// born with a count of 0 and are owned through counted pointers (DCountedPtr).
#pragma once

#include <cstdint>

#include "win/lang/DObject.ptr"
#include "win/lang/DString.ptr"

namespace zan::lang {

class DObject {
 public:
  DObject() = default;
  DObject(const DObject&) = delete;
  DObject& operator=(const DObject&) = delete;

  virtual void finalize() {}
  virtual const char* getClassName() const { return "DObject"; }
  virtual ~DObject() = default;
  // "DObject@" and hashCode() in lower-case hexadecimal.
  virtual DStringPtr toString();
  // The address with bit 31 cleared, never negative.
  virtual int32_t hashCode();
  // Identity; a null other gives false.
  virtual bool equals(DObjectPtr other);
  virtual DObjectPtr returnNullObject() { return nullptr; }

  int32_t referenceCount() const { return count_; }

 private:
  friend void addReference(DObject* object) noexcept;
  friend void releaseReference(DObject* object);

  int32_t count_ = 0;
};

template <class T>
bool DCountedPtr<T>::equals(const DCountedPtr& other) const {
  if (object_ == nullptr || other.object_ == nullptr) return object_ == other.object_;
  return static_cast<DObject*>(object_)->equals(DObjectPtr(other.object_));
}

}  // namespace zan::lang
