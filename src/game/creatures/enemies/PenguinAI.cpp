/*
 * Adds a belly slide to the common chase. The controller decides each frame whether to start or
 * stop one and tells the room; the two remote calls set the shared _isSliding flag and the fixed
 * direction. While the flag is set, the velocity and rotation overrides ignore the base and follow
 * that direction. Stopping starts a cooldown before the next slide.
 */
#include "game/creatures/enemies/PenguinAI.h"

#include "engine/animation/Animator.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/sound/AudioManager.h"
#include "game/sound/MaterialAudioManager.h"

namespace Qel {
namespace {

constexpr float WALL_ANGLE_THRESHOLD = 50;  // from head-on; at more, it scrapes along the wall
constexpr float FRICTION_WEIGHT_FACTOR = 0.5f;
constexpr float SLIDE_COOLDOWN = 2;

}  // namespace

void PenguinAI::Describe(Type<PenguinAI>& type) {
  type.Extends<EnemyBase>()
      .Field("slideSpeed", &PenguinAI::slideSpeed)
      .Field("slideRange", &PenguinAI::slideRange)
      .Field("jumpSoundEvent", &PenguinAI::jumpSoundEvent)
      .Field("hitWallSoundEvent", &PenguinAI::hitWallSoundEvent)
      .Field("slideStopEvent", &PenguinAI::slideStopEvent)
      .With(RemoteCall("RpcStartSlide", &PenguinAI::RpcStartSlide))
      .With(RemoteCall("RpcStopSlide", &PenguinAI::RpcStopSlide));
}

void PenguinAI::OnStart() {
  EnemyBase::OnStart();
  if (audioManager)
    audioManager->GetMaterialManager().SetFrictionWeightFactor(GetObject(), FRICTION_WEIGHT_FACTOR);
}

void PenguinAI::OnFrame() {
  EnemyBase::OnFrame();
  // A slide is still watched after the chase has ended, or nothing here would stop it.
  if ((IsState(EnemyState::Aggro) || _isSliding) && IsFirstReachableController()) DecideOnSlide();
  if (_isSliding) ReportSurface();
}

void PenguinAI::DecideOnSlide() {
  // Also turns false when the prey leaves slideRange, which ends a running slide. At the default
  // range of 0 no distance qualifies, so content has to set one.
  const bool wantsToSlide = IsChasingWithin(slideRange) && _nextSlideTime < Time::Now();
  if (wantsToSlide && !_isSliding) {
    const Vec3 direction = DirectionToTarget();
    Rpc(RpcTarget::All, &PenguinAI::RpcStartSlide, QELUtils::NormalFloatToByte(direction.x),
        QELUtils::NormalFloatToByte(direction.z));
  } else if (!wantsToSlide && _isSliding) {
    Rpc(RpcTarget::All, &PenguinAI::RpcStopSlide, false);
  }
  if (_isSliding && IsFacingWall()) Rpc(RpcTarget::All, &PenguinAI::RpcStopSlide, true);
}

bool PenguinAI::IsFacingWall() const {
  const Vec3 forward = GetObject().Forward();
  const auto wall = FindWall(forward);
  // The normal points out of the wall, so it is negated: 0 degrees is head-on and ends the slide,
  // while 70 lets it go on.
  return wall && Angle(-wall->normal, forward) < WALL_ANGLE_THRESHOLD;
}

void PenguinAI::ReportSurface() {
  const auto material = GetGroundMaterial();
  // The new material is stored at once, so the sound side hears of changes only.
  if (std::exchange(_currentGroundMaterialType, material) != material && audioManager)
    audioManager->GetMaterialManager().SetMaterialType(material, GetObject());
}

void PenguinAI::RpcStartSlide(uint8_t directionX, uint8_t directionZ) {
  // A start may arrive after a kill, and must not set the body sliding.
  if (isDead) return;
  const Vec3 direction{QELUtils::ByteToNormalFloat(directionX), 0,
                       QELUtils::ByteToNormalFloat(directionZ)};
  _slideDir = direction * slideSpeed;
  // GetDesiredRotation returns this as it is during a slide, so the body snaps to the direction
  // without a gradual turn.
  targetRotation = Euler(0, YawOf(direction), 0);
  _isSliding = isRotationLocked = true;
  animator->SetBool("slide", true);
  PostSound(jumpSoundEvent);
  PostWhoosh();
}

void PenguinAI::RpcStopSlide(bool postHitSfx) {
  _isSliding = isRotationLocked = false;
  // The cooldown counts from the end of the slide, however long that was.
  _nextSlideTime = Time::Now() + SLIDE_COOLDOWN;
  animator->SetBool("slide", false);
  if (audioManager) audioManager->GetMaterialManager().StopMaterialFriction(GetObject());
  PostSound(slideStopEvent);
  if (postHitSfx) PostSound(hitWallSoundEvent);
}

void PenguinAI::HandleRoamingStart() {
  EnemyBase::HandleRoamingStart();
  // A direct call, not an Rpc: it ends the slide on this client alone.
  if (_isSliding) RpcStopSlide(false);
}

void PenguinAI::KillEnemy() {
  // Ends the slide before the death begins, so that its animation and friction sound do not carry
  // on into it.
  if (_isSliding) RpcStopSlide(false);
  EnemyBase::KillEnemy();
}

Vec3 PenguinAI::GetDesiredVelocity() {
  // The slide keeps its full speed, without the wobble, the slowing in turns or the ledge test of
  // the base.
  return _isSliding ? _slideDir + VEC_UP * verticalVelocity : EnemyBase::GetDesiredVelocity();
}

Quat PenguinAI::GetDesiredRotation(Quat current) {
  return _isSliding ? targetRotation : EnemyBase::GetDesiredRotation(current);
}

}  // namespace Qel
