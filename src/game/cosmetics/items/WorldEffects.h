// Items that reach beyond the bear: dust and balls and tumbleweeds in the world, glowing
// footprints, ribbons, an outline, a screen filter, a surfboard and a vehicle of the wearer's own.
// What leaves the model is destroyed when the item comes off and when the bear goes, which takes
// the model with it but not what has left it. Effects on the screen are the local player's alone.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/world/Layers.h"
#include "game/cosmetics/CosmeticEventHandler.h"
#include "game/cosmetics/catalogue/CosmeticWithLevelV2.h"

namespace Qel {

class NetworkPlayerController;
class ParticleSystem;
class Renderer;
class Rigidbody;
class Texture;
class TrailRenderer;
struct Material;

/// Dust under the bear while the local player stands on the ground. It sits on a direct child of
/// the item's root, which it keeps at the bear's place, upright.
class GroundParticlesSpawner : public QelBehaviour {
 public:
  static void Describe(Type<GroundParticlesSpawner>&) {}
  void OnStart() override;
  void OnLateFrame() override;

 private:
  Ref<ParticleSystem> _particleSystem;
  float _particleAmount = 0;
};

/// Drops a bouncing ball behind the bear every few steps, up to a number of them.
class SpawnerHat : public CosmeticEventListener {
 public:
  static void Describe(Type<SpawnerHat>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;
  void OnFrame() override;
  void OnDestroy() override;

  void SpawnBall();
  int BallCount() const;

  Ref<Object> spawnedObject;
  Ref<Object> ballHolder;
  int maxBallCount = 20;
  float minDistBetweenSpawns = 20;  // compared with the squared distance

 private:
  bool _isActive = false;
  Vec3 _lastSpawnPos = VEC_ZERO;
};

/// Tumbleweeds that the wind rolls past the wearer; those left far behind come round again ahead.
class TumbleweedSpawner : public CosmeticEventListener {
 public:
  static void Describe(Type<TumbleweedSpawner>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;
  void OnStep() override;
  void OnDestroy() override;

  void SpawnNewBall(Rigidbody& ball, int ballIndex, float randomAngle);
  bool IsRespawning(int ballIndex) const { return _ballRespawningStates.at(ballIndex); }

  Ref<Object> tumbleweedHolder;
  Vec3 windDirection{0, 0, 1};
  float tumbleweedScaleFactor = 1;
  int spawnLayer = 0;
  float spawnDistance = 20;
  float destroyDistance = 40;

 private:
  LayerMask _spawnLayers;
  int _ballCount = 0;
  std::vector<Ref<Rigidbody>> _ballRigidbodies;
  std::vector<bool> _ballRespawningStates;
  float _sqrDestroyDistance = 0;
};

/// An effect at each step of the wearer.
class SpecialFootstepFX : public CosmeticEventListener {
 public:
  static void Describe(Type<SpecialFootstepFX>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;
  void OnDestroy() override;

  void SpawnFootstepFx(Vec3 footstepPos);

  Ref<Object> footstepFx;

 private:
  void StopListening();

  Ref<Object> _steps;  // what raises the footsteps
};

/// A ribbon behind the bear, in the player's colour when online.
class SpeedrunTrail : public CosmeticEventListener {
 public:
  static void Describe(Type<SpeedrunTrail>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;
  void OnDestroy() override;

  void UpdateTrailColor(int slotID);
  void OnLevelLoaded(const std::string& levelName);

  Ref<TrailRenderer> trailRenderer;

 private:
  void StopListening();

  Ref<NetworkPlayerController> _networkPlayer;
  bool _isDetached = false;
};

/// A dark line round every solid part of the bear and of what it wears, rebuilt as the outfit
/// changes.
class OutlineCosmetic : public CosmeticEventListener {
 public:
  static void Describe(Type<OutlineCosmetic>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;
  void OnFrame() override;
  void OnDestroy() override;

  void RebuildOutlines();
  void ClearOutlines();
  void AddOutlineToMesh(Renderer& meshFilter);
  void OnNewCosmeticEquipped(CosmeticWithLevelV2 item, bool isEquipped, Object* cosmeticInstance);
  int OutlineCount() const { return static_cast<int>(_outlineObjects.size()); }

  Ref<Renderer> outlineTemplate;  // switched off; tagged "Outline"
  std::vector<std::shared_ptr<Material>> materialLevels;

 private:
  std::vector<Ref<Object>> _outlineObjects;
  Ref<BearCosmetics> _bearCosmetics;
  bool _outlineNeedsRebuild = false;
};

/// A colour grading of the wearer's own screen.
class SpecialFilter : public CosmeticEventListener {
 public:
  static void Describe(Type<SpecialFilter>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;
  void OnDestroy() override;

  std::shared_ptr<Texture> lut;

 private:
  bool _isApplied = false;
};

/// A board on the back, which slides under the bear while it swims at the surface.
class Surfboard : public CosmeticEventListener {
 public:
  static void Describe(Type<Surfboard>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;
  void OnLateFrame() override;
  void OnDestroy() override;

  void GetBackPositionAndRotation(Vec3& position, Quat& rotation) const;
  void GetSurfPositionAndRotation(Vec3& position, Quat& rotation) const;

  Ref<Object> board;
  Vec3 bodyOffset = VEC_ZERO;
  Vec3 surfPositionOffset = VEC_ZERO;

 private:
  bool _isSetup = false;
  Ref<PlayerBearController> _myPlayer;
  Ref<Object> _playerBody;
  bool _lastSwimmingState = false;
  float _swimmingBoardInterpolation = 0;
  Tween _boardInterpolator;
};

/// The vehicle of the wearer's slot, in each level that has one of its kind, gets the item's body
/// for the whole party. The wearer's own client makes it.
class VehicleSkinReplacerCosmetic : public CosmeticEventListener {
 public:
  static void Describe(Type<VehicleSkinReplacerCosmetic>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;
  void OnDestroy() override;

  void TryReplaceVehicle(CosmeticEventData eventData);
  void ReplaceVehicle(PlayerBearController& owner);
  void MarkVehicleNotSpawned() { _hasSpawnedVehicle = false; }

  Ref<Object> newVehicleTemplate;  // a VehicleReplacer listed in network.yaml
  bool replaceArcadeVehicle = false;

 private:
  void StopListening();

  bool _hasSpawnedVehicle = false;
};

}  // namespace Qel
