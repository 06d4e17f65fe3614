// The stand-ins' handles: numbers from a first value of their own kind upwards in steps of 4
// (the lowest bits stay free for callers), never reused, so a stale handle cannot reach an object
// made after it. A HandleTable keeps the objects by handle, oldest first, for one thread; a
// SharedHandleTable is the same for any thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace wince::detail {

template <typename Handle>
class HandleCounter {
 public:
  explicit HandleCounter(uintptr_t first) : next_(first) {}

  Handle next() {
    const uintptr_t value = next_;
    next_ += kStep;
    return reinterpret_cast<Handle>(value);
  }

 private:
  static constexpr uintptr_t kStep = 4;
  uintptr_t next_;
};

template <typename Handle, typename Value>
class HandleTable {
 public:
  explicit HandleTable(uintptr_t first) : counter_(first) {}

  Handle add(Value value) {
    const Handle handle = counter_.next();
    values_.emplace(key(handle), std::move(value));
    return handle;
  }
  // Null for a handle the table does not hold (null, stale or of another kind).
  Value* find(Handle handle) {
    const auto found = values_.find(key(handle));
    return found == values_.end() ? nullptr : &found->second;
  }
  // The value, no longer held; nullopt for a handle the table does not hold.
  std::optional<Value> take(Handle handle) {
    const auto found = values_.find(key(handle));
    if (found == values_.end()) return std::nullopt;
    std::optional<Value> value(std::move(found->second));
    values_.erase(found);
    return value;
  }
  bool remove(Handle handle) { return values_.erase(key(handle)) == 1; }

  // Calls visit(value) for every value, oldest first.
  template <typename Visit>
  void forEach(Visit visit) {
    for (auto& entry : values_) visit(entry.second);
  }
  template <typename Visit>
  void forEach(Visit visit) const {
    for (const auto& entry : values_) visit(entry.second);
  }

 private:
  static uintptr_t key(Handle handle) { return reinterpret_cast<uintptr_t>(handle); }

  HandleCounter<Handle> counter_;
  std::map<uintptr_t, Value> values_;
};

template <typename Handle, typename Value>
class SharedHandleTable {
 public:
  explicit SharedHandleTable(uintptr_t first) : table_(first) {}

  Handle add(Value value) {
    std::lock_guard lock(mutex_);
    return table_.add(std::move(value));
  }
  // What read(value) answers, under the table's lock; nullopt for a handle the table does not
  // hold.
  template <typename Read>
  auto read(Handle handle, Read read) {
    std::lock_guard lock(mutex_);
    using Answer = decltype(read(std::declval<const Value&>()));
    const Value* value = table_.find(handle);
    return value == nullptr ? std::optional<Answer>() : std::optional<Answer>(read(*value));
  }
  std::optional<Value> take(Handle handle) {
    std::lock_guard lock(mutex_);
    return table_.take(handle);
  }
  bool remove(Handle handle) {
    std::lock_guard lock(mutex_);
    return table_.remove(handle);
  }

 private:
  std::mutex mutex_;
  HandleTable<Handle, Value> table_;
};

}  // namespace wince::detail
