// The base of interfaces. Not an object itself: `owner` is the object this interface is part of,
// on which the interface pointers count their references.
#pragma once

namespace zan::lang {

class DObject;

class DInterface {
 public:
  explicit DInterface(DObject* owner) : owner(owner) {}
  DInterface(const DInterface&) = delete;
  DInterface& operator=(const DInterface&) = delete;
  virtual ~DInterface() = default;

  DObject* owner;
};

}  // namespace zan::lang
