/*
 * Keeps the components that have one hook and calls it on them in order. Add and NoteStopped only
 * mark the list untidy; Tidy drops and sorts before the next pass.
 */
#include "engine/world/HookList.h"

#include <algorithm>

#include "engine/world/Component.h"

namespace Qel {

void HookList::Add(Component& component) {
  if (!(component._type->phases & _bit) || component._listedPhases & _bit) return;
  component._listedPhases |= _bit;
  _components.push_back(&component);
  _isTidy = false;
}

void HookList::NoteStopped(const Component& component) {
  if (component._listedPhases & _bit) _isTidy = false;
}

void HookList::Tidy() {
  if (std::exchange(_isTidy, true)) return;
  std::erase_if(_components, [&](Component* component) {
    // With its bit cleared, the component can be added again later.
    if (!component->_isRunning) component->_listedPhases &= ~_bit;
    return !component->_isRunning;
  });
  const auto order = [](const Component* component) { return component->_type->order; };
  if (!std::ranges::is_sorted(_components, {}, order)) {
    // Stable, so components of equal order run in the order they were added.
    std::ranges::stable_sort(_components, {}, order);
  }
}

void HookList::Run() {
  Tidy();
  // The count is taken beforehand and the loop goes by index, because a hook may add components
  // and make the vector reallocate.
  for (size_t i = 0, count = _components.size(); i < count; ++i) {
    Component& component = *_components[i];
    if (component._isRunning) Guarded(component, [&] { (component.*_hook)(); });
  }
}

}  // namespace Qel
