// A coin. Every client counts it, whoever picks it up. It has no hook for frames or steps, since
// levels have hundreds: its parent, the CoinsManager, spins them all.
#pragma once

#include "game/world/collectibles/Collectible.h"

namespace Qel {

class Coin : public Collectible {
 public:
  static void Describe(Type<Coin>& type);
  void OnStart() override;
  void OnEnable() override;
  void OnMoved() override;

 private:
  void PlayCollectSound(bool collectedByLocalPlayer) override;
  void OnObjectCollected(PlayerControllerBase* collectingPlayer) override;
  Vec3 GetCollectAnimationTargetPosition() const override;
  void OnCollectAnimationStart() override;
  /// Tells its parent that it may no longer stand where it stood when the coins were grouped.
  void LeaveGroup();

  AudioEvent coinBagSoundEvent;
  AudioParam collectiblePitchParameter;
};

}  // namespace Qel
