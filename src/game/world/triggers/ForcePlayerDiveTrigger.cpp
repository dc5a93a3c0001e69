/*
 * Forces a dive on bears while they are in the trigger, and can give each a slide effect that
 * plays only on the ground. Entering creates the effect and starts the dive; leaving removes the
 * effect at once but ends the dive through a delayed call. Meanwhile each physics step can turn
 * the local bear towards the path.
 */
#include "game/world/triggers/ForcePlayerDiveTrigger.h"

#include "engine/render/effects/ParticleSystem.h"
#include "engine/spline/Spline.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void GroundCheckVFX::Describe(Type<GroundCheckVFX>& type) {
  type.Field("vfx", &GroundCheckVFX::vfx, Required);
}

void GroundCheckVFX::SetPlayer(PlayerBearController& player) { myPlayer = player; }

void GroundCheckVFX::OnFrame() {
  if (myPlayer && myPlayer->IsGrounded()) {
    vfx->Play();
  } else {
    vfx->Stop();
  }
}

void ForcePlayerDiveTrigger::Describe(Type<ForcePlayerDiveTrigger>& type) {
  type.Extends<PlayerTrigger>()
      .Field("maxAllowedPlayerAngle", &ForcePlayerDiveTrigger::maxAllowedPlayerAngle)
      .Field("pathProjector", &ForcePlayerDiveTrigger::pathProjector)
      .Field("rotateTowardsSplineSpeed", &ForcePlayerDiveTrigger::rotateTowardsSplineSpeed)
      .Field("playerSlideFxTemplate", &ForcePlayerDiveTrigger::playerSlideFxTemplate)
      .Field("makePlayerInvulnerable", &ForcePlayerDiveTrigger::makePlayerInvulnerable)
      .Field("cancelDivingFlipDelay", &ForcePlayerDiveTrigger::cancelDivingFlipDelay);
}

void ForcePlayerDiveTrigger::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  auto* bear = dynamic_cast<PlayerBearController*>(&enteringPlayer);
  if (!bear) return;
  if (playerSlideFxTemplate) {
    GroundCheckVFX& effect = Instantiate(*playerSlideFxTemplate, &bear->GetObject());
    effect.SetPlayer(*bear);
    // The effect hangs under the bear, so the trigger remembers it here to be able to remove it
    // later.
    _slideFxPerPlayer[bear] = effect.GetObject();
  }
  bear->EnableForcedDive(true, makePlayerInvulnerable);
}

void ForcePlayerDiveTrigger::OnPlayerExit(PlayerControllerBase* exitingPlayer) {
  const Ref bear = dynamic_cast<PlayerBearController*>(exitingPlayer);
  if (!bear) return;
  QELUtils::Invoke(*this, cancelDivingFlipDelay, [this, bear] {
    // By now the bear may be gone, or back inside; one that has re-entered during the delay keeps
    // its dive.
    if (bear && !IsPlayerInTrigger(bear)) bear->EnableForcedDive(false, makePlayerInvulnerable);
  });
  // Taking the entry out yields an empty handle if no effect was made for this bear.
  const auto effect = _slideFxPerPlayer.extract(bear);
  if (effect && effect.mapped()) Destroy(*effect.mapped());
}

void ForcePlayerDiveTrigger::OnStep() {
  if (pathProjector && IsLocalPlayerInTrigger()) SteerAlongPath(*localPlayer);
}

void ForcePlayerDiveTrigger::SteerAlongPath(PlayerBearController& bear) const {
  const Vec3 along = Normalized(Horizontal(pathProjector->Project(bear.GetPosition()).forward));
  // Within the allowed angle the bear steers freely. At 60 degrees off with a limit of 45, it is
  // turned at 90 degrees a second for about a sixth of a second.
  if (Angle(along, bear.GetObject().Forward()) <= maxAllowedPlayerAngle) return;
  const Quat facing = RotateTowards(bear.GetObject().Rotation(), LookRotation(along),
                                    rotateTowardsSplineSpeed * Time::STEP);
  bear.SetRotation(facing);
  // The extra force keeps its strength but is swung round to the new facing.
  bear.SetAdditionalForce(facing * VEC_FORWARD * Length(bear.GetAdditionalForce()));
}

void ForcePlayerDiveTrigger::OnDestroy() {
  for (const auto& [bear, effect] : _slideFxPerPlayer) {
    if (effect) Destroy(*effect);
  }
}

}  // namespace Qel
