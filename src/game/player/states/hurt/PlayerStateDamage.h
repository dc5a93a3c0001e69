// The flinch of a hurt bear: it flashes red and is pushed from the cause, without falling. The
// blinking that follows outlasts the state.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateDamage : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void OnEnterState(State previousState) override;
  /// For the next entry. The origin may be null.
  void SetDamageOrigin(Object* origin, bool knockPlayer);

 private:
  void RecoilFrom(Vec3 origin);
  Routine Recover();
  void PushEnemiesAway() const;

  Ref<Object> _damageOrigin;
  bool _shouldKnockPlayer = false;
};

}  // namespace Qel
