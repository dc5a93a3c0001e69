// Base of what is picked up once for the whole party. It flies to the local player, and simply
// vanishes when someone else takes it.
#pragma once

#include "engine/audio/Audio.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class CollectibleCollectionManager;

class Collectible : public PlayerTrigger {
 public:
  static void Describe(Type<Collectible>& type);
  void OnCreate() override;

  /// Asks for it. Without a manager, each client decides by what it sees.
  void HandleCollectObject(PlayerControllerBase& collectingPlayer);
  /// The pickup itself, on this client. Without a player it is counted, but makes no show.
  void ApplyCollectObject(PlayerControllerBase* collectingPlayer);
  bool IsCollected() const { return isCollected; }

  // The manager of the scene sets these as it loads.
  Ref<CollectibleCollectionManager> collectibleManager;
  int uniqueId = 0;

 protected:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  virtual void PlayCollectSound(bool collectedByLocalPlayer);
  virtual void OnObjectCollected(PlayerControllerBase* collectingPlayer) = 0;
  virtual Vec3 GetCollectAnimationTargetPosition() const = 0;
  virtual void OnCollectAnimationStart() {}

  AudioEvent collectSoundEvent;
  Vec3 collectedPosition;
  bool isCollected = false;

 private:
  static constexpr float COLLECT_ANIM_DURATION = 0.3f;  // real seconds
  static constexpr float TARGET_SCALE = 0.1f;

  Routine FlyToCollector(Ref<PlayerControllerBase> collectingPlayer);
  void CollectFeedback(const PlayerControllerBase* collectingPlayer);

  Ref<Object> collectFX;
};

}  // namespace Qel
