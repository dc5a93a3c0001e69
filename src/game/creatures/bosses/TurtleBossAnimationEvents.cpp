/*
 * Registers the four handlers by name, so that an animation clip calling one of those names
 * reaches the handler, which raises the matching event for its subscribers.
 */
#include "game/creatures/bosses/TurtleBossAnimationEvents.h"

#include "engine/world/Type.h"

namespace Qel {

void TurtleBossAnimationEvents::Describe(Type<TurtleBossAnimationEvents>& type) {
  type.Operation("OnWakeUpEvent", &TurtleBossAnimationEvents::OnWakeUpEvent)
      .Operation("OnEnterShellEvent", &TurtleBossAnimationEvents::OnEnterShellEvent)
      .Operation("OnEnterStunEvent", &TurtleBossAnimationEvents::OnEnterStunEvent)
      .Operation("OnExitStunEvent", &TurtleBossAnimationEvents::OnExitStunEvent);
}

}  // namespace Qel
