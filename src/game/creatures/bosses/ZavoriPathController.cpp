/*
 * Keeps a ridden Zavori within bounds and carries the ride from path to pillars to arena.
 * SetZavori has to come first, since OnFrame does nothing without a rider's controller. From then
 * on each frame compares the squared distance to the gravity source with one of two squared radii,
 * chosen by the pillar flag, and answers a fall with a teleport to a checkpoint or with the
 * Zavori's own hole handler.
 */
#include "game/creatures/bosses/ZavoriPathController.h"

#include "engine/world/Type.h"
#include "game/camera/CameraController.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/camera/staging/ZavoriCamera.h"
#include "game/core/flow/TeleportManager.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "game/player/ride/PlayerZavoriController.h"

namespace Qel {

void ZavoriPathController::Describe(Type<ZavoriPathController>& type) {
  type.Field("pilarPhaseCheckpoints", &ZavoriPathController::pilarPhaseCheckpoints)
      .Field("pilarPhaseThresholdRadius", &ZavoriPathController::pilarPhaseThresholdRadius)
      .Field("hiveSphereRadius", &ZavoriPathController::hiveSphereRadius)
      .Field("finalPhaseStartPoint", &ZavoriPathController::finalPhaseStartPoint)
      .Field("enemyHolder", &ZavoriPathController::enemyHolder)
      .Operation("KillAllEnemiesOnPath", &ZavoriPathController::KillAllEnemiesOnPath)
      .Operation("StartPilarPhase", &ZavoriPathController::StartPilarPhase)
      .Operation("SetCheckpoint", &ZavoriPathController::SetCheckpoint)
      .Operation("StartBossPhase", &ZavoriPathController::StartBossPhase)
      .Operation("SetEnemiesRange", &ZavoriPathController::SetEnemiesRange);
}

// The squares and the gravity source are copied here once, so a radius changed later has no effect
// until this runs again. A radius of 70 gives 4900.
void ZavoriPathController::SetZavori(PlayerZavoriController& zavori) {
  zavoriController = &zavori;
  _squaredPilarPhaseThresholdRadius = pilarPhaseThresholdRadius * pilarPhaseThresholdRadius;
  _squaredHiveSphereRadius = hiveSphereRadius * hiveSphereRadius;
  _gravitySourcePosition = zavori.gravitySourcePosition;
}

void ZavoriPathController::OnStart() {
  if (enemyHolder) enemyHolder->SetActive(false);
}

void ZavoriPathController::Activate() {
  if (!enemyHolder) return;
  enemyHolder->SetActive(true);
  SetEnemiesRange(PATH_AGGRO_RANGE);
}

void ZavoriPathController::SetEnemiesRange(float range) {
  if (!enemyHolder) return;
  // Goes through the holder's children and passes over those without an EnemyBase.
  for (Object* child : enemyHolder->Children())
    if (auto* enemy = child->Get<EnemyBase>()) enemy->SetAggroRange(range);
}

void ZavoriPathController::KillAllEnemiesOnPath() {
  if (enemyHolder) Destroy(*enemyHolder);
}

void ZavoriPathController::StartPilarPhase(bool pilarPhaseReached) {
  // The range is sent only when the phase changes, but the checkpoint goes back to 0 on each call.
  // SetCheckpoint must therefore come after this, not before.
  if (pilarPhaseReached != _pilarPhaseReached) {
    _pilarPhaseReached = pilarPhaseReached;
    SetEnemiesRange(pilarPhaseReached ? PILLAR_AGGRO_RANGE : PATH_AGGRO_RANGE);
  }
  _currentCheckpoint = 0;
}

// Checkpoints and falls

// Among the pillars a fall goes back to the last pillar reached, which wins over the sphere's
// own rule for a Zavori that has fallen out of it.
void ZavoriPathController::OnFrame() {
  if (!zavoriController || CinematicManager::IsCinematicRunning()) return;
  // Despite its name this is a squared distance, to match the squared radii. With the default
  // radii a Zavori 75 away gives 5625: over 4900, so it is taken back among the pillars, but under
  // 8100, so on the path nothing happens.
  const float distance = SqrDistance(zavoriController->GetMotorPosition(), _gravitySourcePosition);
  if (_pilarPhaseReached) {
    if (distance > _squaredPilarPhaseThresholdRadius) TakeZavoriBack();
  } else if (distance > _squaredHiveSphereRadius) {
    zavoriController->OnZavoriFellInHole();
  }
}

void ZavoriPathController::TakeZavoriBack() {
  TeleportManager* teleports = TeleportManager::Instance();
  // OnFrame asks again on each frame that the Zavori is outside, so a teleport under way has to
  // turn the repeats down.
  if (!teleports || teleports->IsTeleporting() || pilarPhaseCheckpoints.empty()) return;
  teleports->TeleportPlayer(TeleportParameters::AnimationOnly(
      zavoriController.Get(), [self = Ref<ZavoriPathController>(this)] {
        // The callback may come after this controller is gone, hence the Ref and its test.
        if (self) self->OnZavoriTeleported();
      }));
}

void ZavoriPathController::OnZavoriTeleported() {
  if (!zavoriController || pilarPhaseCheckpoints.empty()) return;
  // The list must not be empty here, or the clamp would have an upper bound of -1. With four
  // checkpoints, 7 becomes 3 and -1 becomes 0.
  const int last = static_cast<int>(pilarPhaseCheckpoints.size()) - 1;
  const Ref<Object>& checkpoint = pilarPhaseCheckpoints[std::clamp(_currentCheckpoint, 0, last)];
  if (!checkpoint) return;
  zavoriController->SetPositionAndRotation(checkpoint->Position(), checkpoint->Rotation());
  zavoriController->SetGravityRotation(checkpoint->Rotation());
  if (zavoriController->cameraController)
    zavoriController->cameraController->SetTargetRot(CAMERA_AFTER_RETURN);
}

void ZavoriPathController::StartBossPhase() {
  // With the flag down, OnFrame measures against the hive sphere again. This and the clearing of
  // enemies happen even when no Zavori is set.
  _pilarPhaseReached = false;
  KillAllEnemiesOnPath();
  if (!zavoriController) return;
  zavoriController->UseSphericalGravity(false);
  zavoriController->SetGravityDirection(VEC_UP);
  if (!finalPhaseStartPoint) return;
  zavoriController->SetPositionAndRotation(finalPhaseStartPoint->Position(),
                                           finalPhaseStartPoint->Rotation());
  // The camera turns with the arena, to look the way the start point faces: into the fight rather
  // than wherever the ride left it.
  if (ZavoriCamera* camera = zavoriController->cameraController.Get()) {
    // Takes the start point's world direction into the frame of the gravity, which was switched
    // above, because the yaw is counted within that frame.
    const Vec3 facing =
        Inverse(zavoriController->GetGravityRotation()) * finalPhaseStartPoint->Forward();
    camera->SetTargetRot({YawOf(facing), CameraController::DEFAULT_PITCH});
  }
}

}  // namespace Qel
