// The screen on which the player gives the actions other keys and buttons:
// templates/ui/control_mapper.
#pragma once

#include <string>

#include "engine/world/Component.h"
#include "engine/world/SceneEvent.h"

namespace Qel {

class ControlMapper : public Component {
 public:
  static void Describe(Type<ControlMapper>& type);

  void Open();
  void Close();
  bool IsOpen() const;

  SceneEvent<> onClosed;
};

}  // namespace Qel
