// Component searches ask "is this a T?" of every component that they pass, many times a frame, and
// a dynamic_cast that fails walks the whole class tree, comparing names. The answer depends only on
// the component's own class: every object of one class holds its parts at the same places. So it is
// worked out once a class and kept, for each T apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace Qel {

class Component;

class CastMemo {
 public:
  /// What `cast` gives for `component`, which must be alive. `cast` is the same each call. (A
  /// template of the component's class too, so that the class need not be complete here.)
  template <class Caster, class Base = Component>
  void* Cast(Base* component, const Caster& cast) {
    const std::type_info* type = &typeid(*component);
    for (size_t at = Slot(type);; at = (at + 1) & (_slots.size() - 1)) {
      Entry& entry = _slots[at];
      if (entry.type == type) {
        return entry.isFound ? reinterpret_cast<std::byte*>(component) + entry.offset : nullptr;
      }
      if (entry.type) continue;
      void* result = cast(component);
      entry = {
          type,
          result ? static_cast<std::byte*>(result) - reinterpret_cast<std::byte*>(component) : 0,
          result != nullptr};
      if (++_count * 2 > _slots.size()) Grow();
      return result;
    }
  }

 private:
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool isFound = false;
  };

  size_t Slot(const std::type_info* type) const {
    return (reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15u >> 40) & (_slots.size() - 1);
  }
  void Grow() {
    std::vector<Entry> old(_slots.size() * 2);
    old.swap(_slots);
    for (const Entry& entry : old) {
      if (!entry.type) continue;
      size_t at = Slot(entry.type);
      while (_slots[at].type) at = (at + 1) & (_slots.size() - 1);
      _slots[at] = entry;
    }
  }

  std::vector<Entry> _slots = std::vector<Entry>(64);
  size_t _count = 0;
};

}  // namespace Qel
