// A burrower under a patch of ground. It wakes while this client's own bear stands on its patch,
// tunnels after it, leads it by half a second and leaps up at it when near; nothing of it is sent,
// since each client's burrowers hunt only that client's bear.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/world/Layers.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class AnimationPlayer;
class Collider;
class ParticleSystem;

class UndergroundEnemy : public QelBehaviour {
 public:
  static void Describe(Type<UndergroundEnemy>& type);
  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;

  bool IsMoving() const { return isMoving; }
  bool IsAttacking() const { return isAttacking; }
  /// The verdict of the frame, which every burrower shares.
  static bool IsPlayerInArea() { return playerInArea; }

 private:
  static constexpr float NEXT_ATTACK_DELAY = 1;  // seconds between leaps
  static constexpr float LEAD_TIME = 0.5f;       // how far ahead of its bear it aims, in seconds
  static constexpr float TURN_STEP = 5;          // degrees a frame, at most
  static constexpr float NEAR_PROBE = 10, FAR_PROBE = 1;  // rays down from the bear

  void CheckPlayerInArea(const PlayerBearController& bear);
  void Chase(const PlayerBearController& bear);
  void MoveForward();

  // Shared by every burrower, so that one ray a frame serves them all.
  static inline bool playerChecked = false;
  static inline bool playerInArea = false;
  static inline bool lastPlayerInArea = false;

  Ref<Collider> areaCollider;
  LayerMask playerCheckLayer = LayerMask::All();
  float speed = 5;
  AudioEvent moveSoundLoopStart, moveSoundLoopStop, jumpSoundEvent, stopJumpSoundEvent;

  bool isMoving = false, isAttacking = false;
  float nextAttack = 0;  // engine time
  Vec3 startPos = VEC_ZERO;
  Ref<AnimationPlayer> anim;
  Ref<ParticleSystem> clodSpawner;
};

}  // namespace Qel
