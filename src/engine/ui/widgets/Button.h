// A control that does something when it is clicked, tapped or submitted.
#pragma once

#include "engine/ui/widgets/Selectable.h"
#include "engine/world/SceneEvent.h"

namespace Qel {

class Button : public Selectable {
 public:
  static void Describe(Type<Button>& type);

  /// As the player does: nothing happens unless it can be used.
  void Press();
  void OnPointerClick(const Pointer&) override { Press(); }
  void OnSubmit() override { Press(); }

  SceneEvent<> onClick;
};

}  // namespace Qel
