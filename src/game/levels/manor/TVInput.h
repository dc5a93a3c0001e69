// A pad before the television: a direction pad steers the dot while a bear stands on it, and the
// start pad starts a game. Pads above the start pad only go down and up.
#pragma once

#include "engine/base/Event.h"
#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class TVGame;

class TVInput : public QelBehaviour, public ITriggerListener {
 public:
  static constexpr float rot = 4;  // degrees that a direction pad tips under a bear

  static void Describe(Type<TVInput>& type);
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// Both with the position of the pad.
  Event<Vec3> OnPressInput;
  Event<Vec3> OnRelaseInput;

 private:
  static constexpr float PRESSED_HEIGHT = 0.65f, RAISED_HEIGHT = 0.8f;  // of a start pad

  void SetHeight(float height);

  Ref<TVGame> tvGame;
  int input = 0;  // 0 up, 1 left, 2 down, 3 right, 4 start
  Ref<Object> physicalButton;
};

}  // namespace Qel
