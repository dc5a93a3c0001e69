/*
 * Turns events in a bear's animation clips into sounds, footprints, camera shakes and a punch
 * trail. A footstep casts a ray to find the ground, drops repeats from blended clips, then plays
 * the surface's sound, leaves a print and raises footstepEvent. OnStart looks up the player and
 * its sound controller once, and the handlers do without whichever is missing.
 */
#include "game/player/looks/BearAnimationEvents.h"

#include "engine/animation/AnimationClip.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/effects/TrailRenderer.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/player/looks/PlayerSoundController.h"

namespace Qel {
namespace {

using MaterialType = MaterialTypeManager::MaterialType;

// How far the bear's root stands above its feet.
constexpr float ROOT_HEIGHT = 0.65f;
constexpr float FOOT_RAY_REACH = 0.5f;  // above and below the feet
constexpr float NUMBER_OF_ATTENUATION_LEVELS = 100;
// Blended clips each report the same step.
constexpr float SAME_STEP_DISTANCE = 0.1f;
constexpr float SAME_STEP_TIME = 0.1f;
// In the bear's own axes: slightly above the ground, so that the print is not buried in it, and a
// little ahead.
constexpr Vec3 FOOTPRINT_OFFSET{0, 0.03f, 0.12f};
constexpr float STICKY_FEET_TIME = 2;  // seconds after leaving honey
constexpr float QUIETEST_LEDGE_STEP = 0.1f;
constexpr float SQR_STICK_FOR_STROKES = 0.1f;

}  // namespace

void BearAnimationEvents::Describe(Type<BearAnimationEvents>& type) {
  using Self = BearAnimationEvents;
  type.Field("onlyCaptureEvents", &Self::onlyCaptureEvents)
      .Field("footstepTemplate", &Self::footstepTemplate)
      .Field("honeyFootstepTemplate", &Self::honeyFootstepTemplate)
      .Field("groundLayers", &Self::groundLayers)
      .Field("bearRootTransform", &Self::bearRootTransform)
      .Field("punchTrail", &Self::punchTrail)
      .Operation("PlayFootstep", &Self::PlayFootstep)
      .Operation("PlayWallRunStep", &Self::PlayWallRunStep)
      .Operation("PlayWalkLedgeGrab", &Self::PlayWalkLedgeGrab)
      .Operation("PlaySwimSound", &Self::PlaySwimSound)
      .Operation("PlayClimbSound", &Self::PlayClimbSound)
      .Operation("CamShake", &Self::CamShake)
      .Operation("EnablePunchTrail", &Self::EnablePunchTrail);
}

void BearAnimationEvents::OnStart() {
  // Comes before the early return, so that a bear that only captures events starts without a trail
  // too.
  EnablePunchTrail(false);
  // Leaves both references empty, which is what silences the wall, ledge, swim and climb handlers
  // for such a bear.
  if (onlyCaptureEvents) return;
  _parentPlayer = GetObject().GetInParents<PlayerBearController>();
  if (_parentPlayer) _playerSoundController = _parentPlayer->sfxController;
}

void BearAnimationEvents::PlayFootstep(const AnimationEvent& event) {
  if (onlyCaptureEvents || !bearRootTransform) return;
  const Quat facing = bearRootTransform->Rotation();
  // The ray starts 0.65 - 0.5 = 0.15 below the root and is 1 long, so it finds ground up to 0.5
  // above or below the feet. The foot's sideways offset turns with the bear.
  const Vec3 aboveFoot = bearRootTransform->Position() + VEC_DOWN * ROOT_HEIGHT +
                         facing * Vec3(event.floatParameter, FOOT_RAY_REACH, 0);
  const auto ground = Physics::Raycast(aboveFoot, VEC_DOWN, 2 * FOOT_RAY_REACH, groundLayers);
  // Only an accepted step is remembered, so the clip that reports first sets the loudness,
  // whatever the weights of those after it.
  if (!ground || IsRepeatOfLastFootstep(ground->point)) return;
  _lastFootstepPosition = ground->point;
  _lastFootstepTime = Time::Now();

  const MaterialType surface = MaterialTypeManager::GetMaterialType(&ground->collider->GetObject());
  if (_playerSoundController) {
    // An integer of 30 gives 0.3, so a clip with a weight of 0.5 sounds at 0.5 * 0.7 = 0.35. At
    // 100 the step is silent.
    const float attenuation = Clamp01(event.intParameter / NUMBER_OF_ATTENUATION_LEVELS);
    _playerSoundController->SetMaterialType(surface);
    _playerSoundController->PlayFootstepSound(event.weight * (1 - attenuation));
  }
  const Vec3 position = ground->point + facing * FOOTPRINT_OFFSET;
  if (surface != MaterialType::Ice) LeaveFootprint(*ground, position);
  footstepEvent.Raise(position);
}

bool BearAnimationEvents::IsRepeatOfLastFootstep(Vec3 point) const {
  // Both must hold: a quick step elsewhere is a new one, and so is a later step on the same spot.
  // The start time of -INFINITE lets the first step through.
  return Distance(point, _lastFootstepPosition) < SAME_STEP_DISTANCE &&
         Time::Now() - _lastFootstepTime <= SAME_STEP_TIME;
}

void BearAnimationEvents::LeaveFootprint(const RaycastHit& ground, Vec3 position) const {
  const bool isSticky =
      _parentPlayer &&
      _parentPlayer->GetTickTime() - _parentPlayer->GetLastHoneyTime() < STICKY_FEET_TIME;
  const Ref<Object>& original = isSticky ? honeyFootstepTemplate : footstepTemplate;
  if (!original) return;
  // The print looks into the ground, against its normal, and its up axis follows the bear's
  // forward, so it points the way the bear faces.
  Object& print =
      Instantiate(*original, position, LookRotation(-ground.normal, bearRootTransform->Forward()));
  // As a child of what was stepped on, the print moves along with it.
  print.SetParent(&ground.collider->GetObject());
}

void BearAnimationEvents::PlayWallRunStep(const AnimationEvent& event) {
  if (_playerSoundController) _playerSoundController->PlayWallRunStep(event.weight);
}

void BearAnimationEvents::PlayWalkLedgeGrab(const AnimationEvent& event) {
  // Clips that are almost blended out stay silent.
  if (_playerSoundController && event.weight >= QUIETEST_LEDGE_STEP) {
    _playerSoundController->PlayWalkLedgeSound(event.weight);
  }
}

void BearAnimationEvents::PlaySwimSound() {
  if (CanSoundStroke()) _playerSoundController->PlaySwimSound();
}

void BearAnimationEvents::PlayClimbSound() {
  if (CanSoundStroke()) _playerSoundController->PlayClimbSound();
}

/// The local stick decides for remote bears too.
bool BearAnimationEvents::CanSoundStroke() const {
  // The length is squared, so the stick must be pushed beyond about 0.32. As smoothedMoveInput is
  // zero while gameplay does not listen, strokes are silent in menus. The null check also covers
  // the callers, which use the controller without one of their own.
  return _playerSoundController && SqrLength(QELInput::smoothedMoveInput()) > SQR_STICK_FOR_STROKES;
}

void BearAnimationEvents::CamShake(const AnimationEvent& event) {
  if (!cameraManager) return;
  cameraManager->ShakeScreen(static_cast<float>(event.intParameter), event.floatParameter);
}

void BearAnimationEvents::EnablePunchTrail(bool enable) {
  if (punchTrail) punchTrail->SetEmitting(enable);
}

}  // namespace Qel
