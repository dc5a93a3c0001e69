/*
 * Places objects by a camera, the player, the ground or another object. The followers work their
 * position out anew each frame and keep no progress of their own, so when a target is missing the
 * object simply stays where it was last put. The marker and the shadow placer act once, when play
 * begins.
 */
#include "game/core/scenery/Followers.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/core/QELUtils.h"
#include "game/core/helpers/FastMath.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

// After the rig has moved the camera, so that nothing trails a frame behind it.
constexpr int AFTER_THE_RIG = 20000;

// Camera::Main() is asked only when there is no camera manager; a manager without a camera gives
// null, and callers must check for that.
const Object* MainCameraObject() {
  const Camera* camera =
      QelBehaviour::cameraManager ? QelBehaviour::cameraManager->mainCamera.Get() : Camera::Main();
  return camera ? &camera->GetObject() : nullptr;
}

}  // namespace

void FollowCamera::Describe(Type<FollowCamera>& type) {
  type.Order(AFTER_THE_RIG).Field("offset", &FollowCamera::offset);
}

void FollowCamera::OnLateFrame() {
  // The offset is added unrotated, so a turning camera turns the object without swinging it round.
  if (const Object* camera = MainCameraObject())
    GetObject().SetPose(camera->Position() + offset, camera->Rotation());
}

void FollowPlayer::Describe(Type<FollowPlayer>& type) {
  type.Field("offset", &FollowPlayer::offset);
}

void FollowPlayer::OnLateFrame() {
  if (localPlayer) GetObject().SetPosition(localPlayer->GetPosition() + offset);
}

void FollowTransform::Describe(Type<FollowTransform>& type) {
  type.Field("target", &FollowTransform::target)
      .Field("offset", &FollowTransform::offset)
      .Field("followRotation", &FollowTransform::followRotation);
}

void FollowTransform::OnLateFrame() {
  // An inactive target leaves the object at its last place. The offset is not turned with the
  // target, even when the rotation is followed.
  if (!target || !target->IsActive()) return;
  GetObject().SetPosition(target->Position() + offset);
  if (followRotation) GetObject().SetRotation(target->Rotation());
}

void MoveNearCameraOnSegment::Describe(Type<MoveNearCameraOnSegment>& type) {
  type.Field("from", &MoveNearCameraOnSegment::from).Field("to", &MoveNearCameraOnSegment::to);
}

void MoveNearCameraOnSegment::OnFrame() {
  // Both ends are compared with the camera's world position, so they are world points and do not
  // move with the object.
  if (const Object* camera = MainCameraObject())
    GetObject().SetPosition(FastMath::FindNearestPointOnLine(from, to, camera->Position()));
}

void LineRendererLinker::Describe(Type<LineRendererLinker>& type) {
  type.Field("transformA", &LineRendererLinker::transformA, Required)
      .Field("transformB", &LineRendererLinker::transformB, Required);
}

void LineRendererLinker::OnLateFrame() {
  // With either end missing, the line keeps the points it had.
  if (transformA && transformB)
    Require<LineRenderer>().points = {transformA->Position(), transformB->Position()};
}

void MoveOnStart::Describe(Type<MoveOnStart>& type) {
  type.Field("objectToMove", &MoveOnStart::objectToMove);
}

void MoveOnStart::OnStart() {
  if (objectToMove) QELUtils::CopyValues(*objectToMove, GetObject());
  // The marker goes even when it had nothing to move, after a delay of one frame's time.
  Destroy(GetObject(), Time::Delta());
}

void ShadowAutoPlacer::Describe(Type<ShadowAutoPlacer>& type) {
  type.Field("groundOffset", &ShadowAutoPlacer::groundOffset)
      .Field("layerMask", &ShadowAutoPlacer::layerMask);
}

void ShadowAutoPlacer::OnStart() {
  constexpr float REACH = 10;
  // The ray starts at the object, so ground above it or more than 10 units below is not found, and
  // the object then stays put.
  const auto hit = Physics::Raycast(GetObject().Position(), VEC_DOWN, REACH, layerMask);
  // Ground at height 2 with the default offset puts the object at 2.01, just clear of the surface.
  if (hit) GetObject().SetPosition(hit->point + VEC_UP * groundOffset);
}

}  // namespace Qel
