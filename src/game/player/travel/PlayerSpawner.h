// A place where the party arrives in a scene. Its children are the spots, one for each slot.
#pragma once

#include "engine/world/SceneEvent.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class NetworkPlayerController;

class PlayerSpawner : public QelBehaviour {
 public:
  static void Describe(Type<PlayerSpawner>& type);

  /// Wraps around; a negative index is the first. Null in a scene without spawners.
  static PlayerSpawner* GetSpawnerByIndex(int index);
  static PlayerSpawner* GetDefaultSpawner() { return GetSpawnerByIndex(0); }
  static PlayerSpawner* GetTargetSpawner() { return GetSpawnerByIndex(targetSpawnerIndex); }
  /// 0 until the local player has been spawned and the scene is shown.
  static float GetTimeSincePlayerSpawned();

  void SpawnAllPlayers();
  /// Places the local bear, making one if none has come along from the last scene.
  void SpawnLocalPlayer();
  const Object& GetSpawnTransformFromSlot(int slotIndex) const;
  const Object& GetSpawnTransformForLocalPlayer() const;
  /// The local player's spot as seen from this spawner, were it turned like that.
  Vec3 GetSpawnOffsetForLocalPlayer(Quat offsetRotation) const;

  /// What the last load asked for.
  static inline int targetSpawnerIndex = 0;
  static inline Ref<PlayerSpawner> lastLocalPlayerSpawner;

  SceneEvent<> onLocalPlayerSpawned;

 private:
  static void UseLastTimerForSecondaryLevelEntrances();
  Routine StartLevelWhenShown(int spawnerIndex);

  Ref<NetworkPlayerController> networkPlayerTemplate;
  float _localPlayerSpawnTime = 0;
  bool _isLocalPlayerReady = false;
};

}  // namespace Qel
