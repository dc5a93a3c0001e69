// The key to the cage of the bear whose id it has. A touch takes it, and so does a blow.
#pragma once

#include "game/world/collectibles/Collectible.h"
#include "game/world/collectibles/KeyShapeDataList.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {

class CageKey : public Collectible, public IPlayerAttackDetector {
 public:
  using KeyType = Qel::KeyType;

  static void Describe(Type<CageKey>& type);
  void OnCreate() override;
  void OnFrame() override;
  void OnAttackHit(PlayerAttackController& attackOrigin) override;

  /// Back to where it began, to be collected again.
  void Respawn();
  KeyType GetKeyType() const { return KeyTypeOf(keyID); }

  int keyID = 0;

 private:
  void OnObjectCollected(PlayerControllerBase* collectingPlayer) override;
  Vec3 GetCollectAnimationTargetPosition() const override;

  Ref<Renderer> model;
  std::shared_ptr<KeyShapeDataList> shapeDataList;
  Vec3 _startPosition;
};

}  // namespace Qel
