// Takes away a control that only a desktop needs, such as leaving the game by its own menu: a phone
// leaves a game through the system.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class ShownOnDesktop : public QelBehaviour {
 public:
  static void Describe(Type<ShownOnDesktop>& type);
  void OnCreate() override;
};

}  // namespace Qel
