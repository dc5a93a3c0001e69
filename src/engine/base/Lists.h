// Everyday questions about lists.
#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace Qel {

template <class List>
int Count(const List& list) {
  return static_cast<int>(std::size(list));
}

template <class List>
bool HasIndex(const List& list, int index) {
  return index >= 0 && index < Count(list);
}

/// -1 when absent.
template <class List, class Value>
int IndexOf(const List& list, const Value& value) {
  const auto found = std::find(std::begin(list), std::end(list), value);
  return found == std::end(list) ? -1 : static_cast<int>(std::distance(std::begin(list), found));
}

template <class T, class Value>
bool Contains(const std::vector<T>& list, const Value& value) {
  return IndexOf(list, value) >= 0;
}

/// Removes the first match only, and says whether there was one.
template <class T, class Value>
bool RemoveFirst(std::vector<T>& list, const Value& value) {
  const int index = IndexOf(list, value);
  if (index >= 0) list.erase(list.begin() + index);
  return index >= 0;
}

/// Drops the handles whose target is gone.
template <class Handle>
void RemoveDead(std::vector<Handle>& handles) {
  std::erase_if(handles, [](const Handle& handle) { return !handle; });
}

/// The targets of the handles that still have one.
template <class Handle>
auto Living(const std::vector<Handle>& handles) {
  std::vector<decltype(handles.front().Get())> targets;
  for (const Handle& handle : handles) {
    if (handle) targets.push_back(handle.Get());
  }
  return targets;
}

}  // namespace Qel
