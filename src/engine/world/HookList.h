// The components that take part in one phase of the frame, in the order that their types ask for.
#pragma once

#include <vector>

#include "engine/world/TypeInfo.h"

namespace Qel {

class HookList {
 public:
  HookList(Phase phase, void (Component::*hook)()) : _bit(PhaseBit(phase)), _hook(hook) {}

  /// Does nothing when the component's type lacks this hook. It takes part from the next pass.
  void Add(Component& component);
  void NoteStopped(const Component& component);
  /// Must be called before a stopped component is freed.
  void Tidy();
  void Run();

 private:
  uint8_t _bit;
  void (Component::*_hook)();
  std::vector<Component*> _components;
  bool _isTidy = true;
};

}  // namespace Qel
