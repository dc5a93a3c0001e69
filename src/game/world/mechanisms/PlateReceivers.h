// What the level's plates do. Each says whose steps it acts on: the local bear's, the master's or
// everyone's.
#pragma once

#include "engine/base/Bounds.h"
#include "engine/world/SceneEvent.h"
#include "game/cosmetics/catalogue/CosmeticWithLevelV2.h"
#include "game/world/mechanisms/PressurePlate.h"
#include "game/world/puzzles/EgyptianWheel.h"

namespace Qel {

class AnimationPlayer;
class OutfitOverrideArea;
class Renderer;
class QelRigidbody;
class Rigidbody;
class SlidingPuzzle;
class TemplePath;

/// Calls the scene's reactions a little after each step.
class PressurePlateCallbacks : public PressurePlateEvents {
 public:
  static void Describe(Type<PressurePlateCallbacks>& type);
  void OnPressurePlateActivated(PlayerControllerBase& activatorPlayer) override;
  void OnPressurePlateDeactivated() override;

 private:
  bool ShouldProcess() const;

  bool onlyProcessOnHostPlayer = false;
  SceneEvent<> callbackON;
  SceneEvent<> callbackOFF;
  float callbackDelayON = 0.1f;  // seconds
  float callbackDelayOFF = 0.1f;
};

/// Turns a wheel of a code lock while it is held.
class EgyptianPuzzleButton : public PressurePlateEvents {
 public:
  static void Describe(Type<EgyptianPuzzleButton>& type);
  void OnPressurePlateActivated(PlayerControllerBase& activatorPlayer) override;
  void OnPressurePlateDeactivated() override;

 private:
  Ref<EgyptianWheel> wheelController;
  EgyptianWheel::WheelDirection direction = EgyptianWheel::WheelDirection::Left;
};

/// Puts the tiles of a sliding puzzle back, on each client by itself.
class SlidingPuzzleReset : public PressurePlateEvents {
 public:
  static void Describe(Type<SlidingPuzzleReset>& type);
  void OnPressurePlateActivated(PlayerControllerBase& activatorPlayer) override;
  void OnPressurePlateDeactivated() override {}

 private:
  Ref<SlidingPuzzle> puzzle;
};

/// Dresses the local bear in some items and takes others off.
class OutfitPressurePlate : public PressurePlateEvents {
 public:
  static void Describe(Type<OutfitPressurePlate>& type);
  void OnPressurePlateActivated(PlayerControllerBase& activatorPlayer) override;
  void OnPressurePlateDeactivated() override {}

 private:
  Ref<OutfitOverrideArea> outfitOverrideArea;
  std::vector<CosmeticWithLevelV2> itemsToAddV2;
  std::vector<const CosmeticDataV2*> itemsToRemoveV2;
};

/// Brings the car that the local bear drove last to the plate.
class VehicleSpawner : public PressurePlateEvents {
 public:
  static void Describe(Type<VehicleSpawner>& type);
  void OnPressurePlateActivated(PlayerControllerBase& activatorPlayer) override;
  void OnPressurePlateDeactivated() override {}

 private:
  Ref<Object> spawnFx;
};

/// Fetches the paper plane nearest to it to its stand, for any bear that steps on on foot.
class PlaneSpawner : public PressurePlateEvents {
 public:
  static void Describe(Type<PlaneSpawner>& type);
  void OnPressurePlateActivated(PlayerControllerBase& activatorPlayer) override;
  void OnPressurePlateDeactivated() override {}

 private:
  Ref<Object> spawnPos;
};

/// Keeps the temple's hidden path shown while anyone stands on it; the path fades once it is left.
class TempleButton : public PressurePlateEvents {
 public:
  static void Describe(Type<TempleButton>& type);
  void OnPressurePlateActivated(PlayerControllerBase&) override {}
  void OnPressurePlateDeactivated() override;
  void OnStep() override;

 private:
  Ref<TemplePath> path;
};

/// Pours out bodies while it is held. In a room only the master makes them, as networked ones.
class RigidbodySpawner : public PressurePlateEvents {
 public:
  static void Describe(Type<RigidbodySpawner>& type);
  void OnPressurePlateActivated(PlayerControllerBase&) override {}
  void OnPressurePlateDeactivated() override {}
  void OnStep() override;

 private:
  void Spawn();
  Object* MakeOrRecycle(int limit);

  Ref<Object> rigidbodyTemplate;
  float spawnDelay = 0.5f;
  Bounds randomSpawnForce{{0, 30, 0}, {5, 0, 5}};  // a centre and half-extents, in the plate's axes
  int maxSpawnedObjectCount = 30;
  int onlineMaxSpawnedObjectCount = 10;
  Ref<Object> objectPoolParent;
  float _nextBallSpawnTime = 0;
};

/// A ball that rolls under its own strong gravity; bringing it to the key sends the key to the
/// nearest bear. Stepping on the plate puts the ball back.
class SpawnPuzzleBall : public PressurePlateEvents {
 public:
  static void Describe(Type<SpawnPuzzleBall>& type);
  void OnCreate() override;
  void OnStep() override;
  void OnPressurePlateActivated(PlayerControllerBase& activatorPlayer) override;
  void OnPressurePlateDeactivated() override {}

 private:
  Routine FlyKeyToPlayer();

  Ref<Rigidbody> ball;
  float ballGravity = 100;
  Ref<Object> keyTransform;
  float collectKeySqrDistance = 2;
  Vec3 _ballStartPosition;
  bool _keyCollected = false;
};

/// Drops a block for the whole room, and cannot be pressed again while it falls. The block's clip
/// calls `OnHammerImpact` where it lands.
class DesertBossButton : public PressurePlateEvents {
 public:
  static constexpr float blockAnimationDuration = 4;

  static void Describe(Type<DesertBossButton>& type);
  void OnStart() override;
  bool CanBeActivated() const override;
  void OnPressurePlateActivated(PlayerControllerBase& activatorPlayer) override;
  void OnPressurePlateDeactivated() override {}
  /// From any client: each that stepped on it at once restarts the block.
  void DesertBossButtonRPC();
  void OnHammerImpact();

 private:
  Routine ShowDisabled();

  Ref<AnimationPlayer> block;
  Ref<Renderer> disabledIndicator;
  AudioEvent soundEvent;
  RoutineHandle _disabledRoutine;
};

}  // namespace Qel
