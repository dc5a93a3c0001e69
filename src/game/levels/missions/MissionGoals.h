// What a daily mission's layout is made of: the finish, the fences that send the bear back, and the
// goals of each kind of mission. They all act on the local bear alone, since missions are played
// offline, and end a mission either through the controller's win or by killing the bear.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Bounds.h"
#include "engine/base/Color.h"
#include "engine/physics/Contacts.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class Animator;
class Collider;
struct Material;
class PaperPlane;
class ParticleSystem;
class Renderer;
class WaterController;

/// Ruzaziviv waiting at the end: reaching him wins.
class RuzazivivTrigger : public PlayerTrigger {
 public:
  static void Describe(Type<RuzazivivTrigger>& type);

 protected:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
};

/// Falling in costs a hit and starts the bear over at the mission's spawn.
class MissionDeathTrigger : public PlayerTrigger {
 public:
  static void Describe(Type<MissionDeathTrigger>& type);

 protected:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
};

/// A fence that the bear may not stand on: its children are the ground that sends it back.
class VirtualBarrier : public QelBehaviour {
 public:
  static void Describe(Type<VirtualBarrier>& type);
  void OnStep() override;
};

/// Three eggs to find among those hidden in the level, within five minutes, and to bring to
/// Ruzaziviv. Found eggs trail after the bear along the way that it came.
class EggHunt : public QelBehaviour, public ITriggerListener {
 public:
  static constexpr int EGGS_TO_FIND = 3;
  static constexpr float DURATION = 300;  // seconds, counted down by the level's timer

  static void Describe(Type<EggHunt>& type);
  void OnStart() override;
  void OnStep() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override { OnTriggerEnter(other); }

  int EggsFound() const { return eggCount; }

 private:
  std::vector<Vec3> playerPosHistory;
  int historyIndex = 0;
  int historySize = 16;
  Ref<Object> followEggs;  // one hidden follower for each egg to find
  int eggCount = 0;
  Ref<Collider> ruzazivivTrigger;  // the finish, closed until the last egg is found
};

/// Rings light up one at a time: a ring that is switched on or off takes its material and pops.
struct RingLook {
  void Switch(Object& ring, bool on) const;

  const std::shared_ptr<Material>& inactiveMaterial;
  const std::shared_ptr<Material>& activeMaterial;
  float ringScale;
};

/// A lap by car through the rings, from ring 0 round to ring 0 again, against the level's timer.
class RaceRings : public QelBehaviour, public ITriggerListener {
 public:
  static constexpr float LAST_COUNTED_SECOND = 70, TIME_LIMIT = 72.5f;

  static void Describe(Type<RaceRings>& type);
  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;

  int CurrentRing() const { return _currentRing; }
  bool IsOnLastStretch() const { return _lastRing; }

 private:
  void PassRing();
  bool CountsAsRacer(const Collider& other) const;

  RingLook Look() const { return {inactiveMaterial, activeMaterial, _ringScale}; }

  int _currentRing = 0;
  std::shared_ptr<Material> inactiveMaterial, activeMaterial;
  Ref<Object> playerStartPos;  // the free car waits 5 to its left
  Ref<Animator> ruzaziviv;     // at the start and finish
  bool _lastRing = false;
  float _ringScale = 1;
};

/// A flight by paper plane through the rings. Touching down anywhere outside the walkable box
/// costs a hit and starts the flight over.
class PlaneRings : public PlayerTrigger {
 public:
  static void Describe(Type<PlaneRings>& type);
  void OnStart() override;
  void OnStep() override;
  void ResetRings();

  int CurrentRing() const { return _currentRing; }

 protected:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;

 private:
  bool HasLanded() const;

  RingLook Look() const { return {inactiveMaterial, activeMaterial, _ringScale}; }

  int _currentRing = 0;
  std::shared_ptr<Material> inactiveMaterial, activeMaterial;
  Ref<PaperPlane> plane;
  Bounds walkableArea;  // in the world
  float _ringScale = 1;
};

/// Water that rises through the level. A bear that stays in it too long drowns a little, one hit at
/// a time; crates caught by it float.
class Flooding : public QelBehaviour {
 public:
  static constexpr float DROWN_LIMIT = 1, DROWN_AFTER_HIT = 0.2f;

  static void Describe(Type<Flooding>& type);
  void OnStart() override;
  void OnFrame() override;
  void OnStep() override;
  void OnLateFrame() override;

  float WaterHeight() const { return waterHeight; }
  float DrownAmount() const { return drownAmount; }
  bool IsPlayerSafe() const { return playerSafe; }

 private:
  bool ShouldStart() const;
  void Drown(float deltaTime);

  float waterHeight = -0.5f;  // local to the water's parent
  Ref<WaterController> waterObject;
  float drownAmount = 0;
  float drownSpeed = 0.5f;  // a second
  float maxHeight = 19.5f;
  Ref<Renderer> drownMeter;  // a veil before the camera, as thick as the bear is drowned
  Ref<ParticleSystem> drownParticles;
  Ref<Object> cam;
  Color drownColor{0, 0.7f, 1, 0};
  bool playerSafe = true;
  Ref<Object> cratesHolder;
  std::vector<float> cratesHeight;
  bool started = false;
};

/// Sparks that play over the water around the bear, within the level's basin.
class ElectricWater : public QelBehaviour {
 public:
  static constexpr float LOW = 15, HIGH = 135;  // the basin, in x and z

  static void Describe(Type<ElectricWater>& type);
  void OnFrame() override;

 private:
  float electricityHeight = 19.6f;
  Ref<Object> trails;
};

}  // namespace Qel
