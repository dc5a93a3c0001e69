/*
 * Moves in hops instead of a steady walk. Whenever the controller finds it on the ground,
 * GetDesiredVelocity announces a hop with its place and heading, and RpcUpdateJumpData launches it
 * on every client. In the air the heading stays fixed, and the gravity of the base brings it down
 * for the next hop.
 */
#include "game/creatures/enemies/RabbitAI.h"

#include "engine/animation/Animator.h"
#include "engine/motor/CharacterMotor.h"
#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"
#include "game/sound/AudioManager.h"
#include "game/sound/MaterialAudioManager.h"

namespace Qel {

void RabbitAI::Describe(Type<RabbitAI>& type) {
  type.Extends<EnemyBase>()
      .Field("jumpForce", &RabbitAI::jumpForce)
      .Field("jumpSoundEvent", &RabbitAI::jumpSoundEvent)
      .Field("groundImpactIntensityParam", &RabbitAI::groundImpactIntensityParam)
      .With(RemoteCall("RpcUpdateJumpData", &RabbitAI::RpcUpdateJumpData));
}

Vec3 RabbitAI::GetDesiredVelocity() {
  if (IsGrounded() && IsFirstReachableController()) {
    // The wobble is already in the yaw that is sent, so the other clients need not work it out.
    Rpc(RpcTarget::All, &RabbitAI::RpcUpdateJumpData, Compress(motor->Position()),
        YawOf(DirectionToTarget()) + HeadingWobble(Time::Now()));
  }
  if (!localPlayer) return VEC_ZERO;
  const float pace = IsState(EnemyState::Aggro) ? PaceWobble(Time::Now()) : CALM_PACE;
  // It shies from this client's bear, whomever it is chasing.
  const float flee = localPlayer->IsRepellingEnemies() ? -1 : 1;
  // The path follows the new heading at once, while the body turns to it gradually in
  // GetDesiredRotation.
  return targetRotation * Vec3(0, verticalVelocity, flee * pace * speed);
}

Quat RabbitAI::GetDesiredRotation(Quat current) {
  return RotateTowards(current, targetRotation, rotationSpeed * Time::STEP);
}

void RabbitAI::RpcUpdateJumpData(const CompressedVector3& jumpPosition, float yRotation) {
  if (isDead) return;
  if (audioManager) {
    // Comes before ForceUnground, while the motor may still know what it landed on.
    audioManager->GetMaterialManager().PostMaterialImpactEvent(GetObject(), GetGroundMaterial(),
                                                               groundImpactIntensityParam);
  }
  // Puts every copy at the controller's take-off point, so drift between clients ends with each
  // hop.
  motor->SetPosition(Decompress(jumpPosition));
  motor->ForceUnground();  // or the next step would find ground, and announce the hop again
  // Used as a speed: it replaces what was there, and ApplyGravity wears it down.
  verticalVelocity = jumpForce;
  targetRotation = Euler(0, yRotation, 0);
  animator->SetTrigger("jump");
  PostSound(jumpSoundEvent);
}

void RabbitAI::KillEnemy() {
  Audio::Stop(jumpSoundEvent, GetObject());
  EnemyBase::KillEnemy();
}

}  // namespace Qel
