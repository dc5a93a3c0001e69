// A training dummy that rocks on its stand, and comes off it after very many blows.
#pragma once

#include "engine/world/SceneEvent.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {

class Dummy : public QelBehaviour, public IPlayerAttackDetector {
 public:
  static void Describe(Type<Dummy>& type);
  void OnAttackHit(PlayerAttackController& attackOrigin) override;

  void HitByPlayer(Vec3 hitPosition, bool isLocalPlayer);
  bool IsDetached() const { return _isDetached; }

  SceneEvent<> onDummyHit;

 private:
  void Flash();
  void Detach();

  int breakLimit = 100;
  Ref<Object> shadow;
  int _hitCount = 0;
  bool _isDetached = false;
};

}  // namespace Qel
