// Sits beside the turtle boss's animator, whose clips call it at marked moments, and passes each
// moment on as an event.
#pragma once

#include "engine/base/Event.h"
#include "engine/world/Component.h"

namespace Qel {

class TurtleBossAnimationEvents : public Component {
 public:
  static void Describe(Type<TurtleBossAnimationEvents>& type);

  void OnWakeUpEvent() { OnWakeUp.Raise(); }
  void OnEnterShellEvent() { OnEnterShell.Raise(); }
  void OnEnterStunEvent() { OnEnterStun.Raise(); }
  void OnExitStunEvent() { OnExitStun.Raise(); }

  Event<> OnWakeUp;
  Event<> OnEnterShell;
  Event<> OnEnterStun;
  Event<> OnExitStun;
};

}  // namespace Qel
