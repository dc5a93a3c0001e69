// The hive's moving scenery: particles round the platforms of the honey river, the gears that turn
// along a slope, and the parts that ride the factory's conveyor. None of it is shared with the
// party: each client plays its own, with the engine's unseeded chance.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class BezierPath;
class ParticleSystem;
class SplinePlatform;

/// Honey that splashes round a river platform: a ring at the surface as it sinks, drips from its
/// top as it rises out of the honey.
class HivePlatformFx : public QelBehaviour {
 public:
  enum class HivePlatformState { Rising, Stable, Sinking };

  static constexpr float PARTICLES_PER_SECOND = 50;

  static void Describe(Type<HivePlatformFx>& type);
  void OnStart() override;
  void OnFrame() override;

  HivePlatformState GetState() const { return _platformState; }

 private:
  static constexpr float SHAKE_RADIUS = 0.2f;

  HivePlatformState ReadPlatformState() const;
  void OnStateChanged();
  void UpdateSinking(bool isAbove);
  void UpdateRising(bool isAbove);
  /// The particles lie on the honey's surface under the platform, turned only by its yaw.
  void LayOnRiver(Object& particles) const;
  void FollowPlatform(Object& particles) const;
  static void SetEmission(ParticleSystem& particles, float rate);

  Ref<SplinePlatform> platformPhysics;
  Ref<Object> platformRenderer;
  Ref<ParticleSystem> sideParticles;
  Ref<ParticleSystem> topParticles;
  float riverHeight = 0;

  HivePlatformState _platformState = HivePlatformState::Stable;
  HivePlatformState _previousState = HivePlatformState::Stable;
  float _timeSinceLastStateChange = 0;
  float _timeSinceSurfaced = 0;
};

/// Gears that roll down a slope one after another, each coming back at a new place across it.
class HiveSlopeGears : public QelBehaviour {
 public:
  static void Describe(Type<HiveSlopeGears>& type);
  void OnEnable() override;

 private:
  static constexpr float CLIP_LENGTH = 4;  // seconds of a gear's roll
  static constexpr float LANE_WIDTH = 2;
  static constexpr int LANES_EACH_SIDE = 2;

  Routine RollGears();
  static void MoveToRandomLane(Object& gear);

  int gearCount = 6;
};

/// Fills the conveyor with copies of one part, a second apart along the belt's clip.
class HiveFactoryPartsGenerator : public QelBehaviour {
 public:
  static void Describe(Type<HiveFactoryPartsGenerator>& type);
  void OnEnable() override;

 private:
  static constexpr float PART_SPEED = 1.0f / 3;

  int clipLength = 10;
  Ref<Object> partTemplate;
};

/// How the river's platforms were laid out; nothing of it runs in the game.
class HiveRiverPlatforms : public QelBehaviour {
 public:
  static void Describe(Type<HiveRiverPlatforms>& type);

 private:
  float spawnDelay = 2;
  int randomPlatformSeed = 1234;
  Ref<BezierPath> path;
  Ref<Object> platformTemplate;
  Vec3 minRandomPositionOffset;
  Vec3 maxRandomPositionOffset;
};

}  // namespace Qel
