// A check of the jump button for whoever builds a level: its first child hides while jump is held.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class TestManager : public QelBehaviour {
 public:
  static void Describe(Type<TestManager>& type);
  void OnFrame() override;
};

}  // namespace Qel
