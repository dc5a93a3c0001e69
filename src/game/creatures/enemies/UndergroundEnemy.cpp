#include "game/creatures/enemies/UndergroundEnemy.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void UndergroundEnemy::Describe(Type<UndergroundEnemy>& type) {
  type.Field("areaCollider", &UndergroundEnemy::areaCollider)
      .Field("playerCheckLayer", &UndergroundEnemy::playerCheckLayer)
      .Field("speed", &UndergroundEnemy::speed)
      .Field("moveSoundLoopStart", &UndergroundEnemy::moveSoundLoopStart)
      .Field("moveSoundLoopStop", &UndergroundEnemy::moveSoundLoopStop)
      .Field("jumpSoundEvent", &UndergroundEnemy::jumpSoundEvent)
      .Field("stopJumpSoundEvent", &UndergroundEnemy::stopJumpSoundEvent);
}

void UndergroundEnemy::OnStart() {
  Object& self = GetObject();
  startPos = self.Position();
  anim = self.Child(0).Require<AnimationPlayer>();
  clodSpawner = self.Child(1).Require<ParticleSystem>();
}

// The first burrower of the frame looks for everyone: a short ray below a bear that was off the
// patch, a long one below a bear that was on it and may be in the air.
void UndergroundEnemy::CheckPlayerInArea(const PlayerBearController& bear) {
  if (std::exchange(playerChecked, true)) return;
  lastPlayerInArea = playerInArea;
  const auto ground = Physics::Raycast(bear.GetMotorPosition(), VEC_DOWN,
                                       lastPlayerInArea ? NEAR_PROBE : FAR_PROBE, playerCheckLayer);
  playerInArea = ground && areaCollider && ground->collider == areaCollider.Get();
}

void UndergroundEnemy::OnFrame() {
  const PlayerBearController* bear = localPlayer;
  if (!bear) return;
  CheckPlayerInArea(*bear);
  Object& self = GetObject();

  if (playerInArea != lastPlayerInArea) {
    self.SetPosition(startPos);
    isAttacking = false;
    clodSpawner->Play();
  }

  if (!playerInArea || CinematicManager::IsCinematicRunning()) {
    if (isMoving) {
      Audio::Post(moveSoundLoopStop, self);
      isMoving = false;
    }
    return;
  }
  if (!isMoving) {
    Audio::Post(moveSoundLoopStart, self);
    isMoving = true;
  }
  // A leap runs its course straight ahead, whatever the bear does meanwhile.
  if (isAttacking) {
    if (!anim->IsPlaying()) {
      isAttacking = false;
      nextAttack = Time::Now() + NEXT_ATTACK_DELAY;
      clodSpawner->Play();
      Audio::Post(stopJumpSoundEvent, self);
    }
    MoveForward();
    return;
  }
  // Its reach is its speed times four, compared with the square of the distance.
  if (SqrDistance(self.Position(), bear->GetMotorPosition()) < speed * 4 &&
      nextAttack < Time::Now()) {
    isAttacking = true;
    anim->Stop();
    anim->Play();
    clodSpawner->Stop();
    Audio::Post(jumpSoundEvent, self);
  }
  Chase(*bear);
}

void UndergroundEnemy::Chase(const PlayerBearController& bear) {
  Object& self = GetObject();
  const Vec3 aim = bear.GetMotorPosition() + Horizontal(bear.GetCurrentVelocity()) * LEAD_TIME;
  const Vec3 heading = Horizontal(aim - self.Position());
  if (heading != VEC_ZERO)
    self.SetRotation(RotateTowards(self.Rotation(), LookRotation(heading), TURN_STEP));
  MoveForward();
}

void UndergroundEnemy::MoveForward() {
  Object& self = GetObject();
  self.Move(self.Forward() * speed * Time::Delta());
}

void UndergroundEnemy::OnLateFrame() {
  playerChecked = false;
  lastPlayerInArea = playerInArea;
}

}  // namespace Qel
