// The small pieces of the last fight: the wave of bees that drops in while the purple bear flies,
// the stone that floats round the bear, and the streaks behind the giant Zavori's fists.
#pragma once

#include <vector>

#include "engine/world/Component.h"

namespace Qel {

class BeeAI;
class TrailRenderer;

/// Bees placed in the arena, hidden until the flying phase, when they drop in from above.
class FinalBossBeeSpawner : public Component {
 public:
  static constexpr float MAX_AGGRO_RANGE = 300;

  static void Describe(Type<FinalBossBeeSpawner>& type);
  void SpawnBees(float animationHeight);
  /// Takes away everything below the spawner.
  void KillAllBees();

  void OnStart() override;

 private:
  static constexpr float AGGRO_AFTER_LANDING = 1;  // seconds

  Routine DropBee(Ref<BeeAI> bee, float animationHeight);

  std::vector<Ref<BeeAI>> bees;
};

/// Floats round the bear that it belongs to.
class ArtifactAnimation : public Component {
 public:
  static void Describe(Type<ArtifactAnimation>& type);
  void OnFrame() override;

 private:
  static constexpr float BELOW = 12;  // toward -y: above the bear in its upside-down arena
  static constexpr float CIRCLE = 6;
  static constexpr float TURN_RATE = 3;
  static constexpr float FOLLOW_RATE = 3;

  Ref<Object> bearBossTransform;
};

/// Animation events of the giant Zavori's attack: its fists leave streaks while it swings.
class PlayableZavoriAnimEvents : public Component {
 public:
  static void Describe(Type<PlayableZavoriAnimEvents>& type);
  void EnablePunchTrail(int enable);
  void OnStart() override { EnablePunchTrail(0); }

 private:
  std::vector<Ref<TrailRenderer>> punchTrails;
};

}  // namespace Qel
