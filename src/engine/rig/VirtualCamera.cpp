#include "engine/rig/VirtualCamera.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Keyable.h"
#include "engine/base/Random.h"
#include "engine/render/Roster.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr float NOISE_ANGLE = 0.15f;
constexpr float NOISE_FREQUENCY = 12;  // Hz
constexpr float DAMPING_RATE = 3;      // leaves a twentieth of the way after the damping time

/// About -1..1 on each axis: a steady beat, detuned so that no pattern shows.
Vec3 Tremble() {
  const float beats = static_cast<float>(std::fmod(Time::RealPrecise(), 1000)) * NOISE_FREQUENCY;
  const auto axis = [&](float seed) {
    return std::sin(2 * PI * (beats + 3 * PerlinNoise(beats / 3, seed)));
  };
  return {axis(0.37f), axis(7.71f), axis(19.13f) / 2};
}

}  // namespace

void VirtualCamera::Describe(Type<VirtualCamera>& type) {
  type.Field("priority", &VirtualCamera::priority)
      .Field("fieldOfView", &VirtualCamera::fieldOfView)
      .Field("nearClip", &VirtualCamera::nearClip)
      .Field("farClip", &VirtualCamera::farClip)
      .Field("follow", &VirtualCamera::follow)
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("followSpace", &VirtualCamera::followSpace)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("lookOffset", &VirtualCamera::lookOffset)
      .Field("screenPosition", &VirtualCamera::screenPosition)
      .Field("damping", &VirtualCamera::damping)
      .Field("noiseGain", &VirtualCamera::noiseGain)
      .With(Keyable("fieldOfView", &VirtualCamera::fieldOfView))
      .With(Keyable("noiseGain", &VirtualCamera::noiseGain));
}

VirtualCamera* VirtualCamera::Foremost() {
  VirtualCamera* foremost = nullptr;
  for (VirtualCamera* camera : Roster<VirtualCamera>::All()) {
    if (!foremost || camera->priority >= foremost->priority) foremost = camera;
  }
  return foremost;
}

void VirtualCamera::ForcePose(Vec3 position, Quat rotation) {
  GetObject().SetPose(position, rotation);
  _lastTrackedFrame = NEVER;
}

void VirtualCamera::Track(float deltaTime, float aspect) {
  const int64_t framesSince =
      Time::FrameCount() - std::exchange(_lastTrackedFrame, Time::FrameCount());
  // One that has only just come into view starts where it belongs.
  const bool isDamped = damping > 0 && framesSince <= 1;
  const float share = isDamped ? 1 - std::exp(-DAMPING_RATE * deltaTime / damping) : 1;
  Object& object = GetObject();
  if (follow) {
    const Vec3 place = Lerp(object.Position(), FollowPosition(), share);
    object.SetPosition(keepClear ? keepClear(place) : place);
  }
  if (lookAt) {
    // The way between two level rotations is not level.
    const Quat turned = Slerp(object.Rotation(), AimRotation(aspect), share);
    object.SetRotation(isDamped ? LookRotation(turned * VEC_FORWARD) : turned);
  }
}

Vec3 VirtualCamera::FollowPosition() const {
  Quat frame = NO_ROTATION;
  if (followSpace == FollowSpace::Target) frame = follow->Rotation();
  if (followSpace == FollowSpace::Sight && lookAt) {
    frame = LookRotation(Horizontal(lookAt->Position() - follow->Position()));
  }
  return follow->Position() + frame * followOffset;
}

// Pitch and yaw alone bring the target to its place on the screen, so the horizon stays level.
Quat VirtualCamera::AimRotation(float aspect) const {
  const Vec3 toTarget = Normalized(lookAt->Position() + lookOffset - GetObject().Position());
  if (toTarget == VEC_ZERO) return GetObject().Rotation();
  const Vec2 place = (screenPosition - 0.5f) * 2.0f * std::tan(fieldOfView / 2 * DEG_TO_RAD);
  const Vec3 ray = Normalized(Vec3(place.x * aspect, -place.y, 1));

  const float rise = Clamp(toTarget.y / std::hypot(ray.y, ray.z), -1.0f, 1.0f);
  const float pitch = (std::atan2(ray.y, ray.z) - std::asin(rise)) * RAD_TO_DEG;
  const float sideways = place.x == 0 ? 0 : YawOf(Euler(pitch, 0, 0) * ray);
  return Euler(pitch, YawOf(toTarget) - sideways, 0);
}

CameraView VirtualCamera::View() const {
  Quat rotation = GetObject().Rotation();
  if (noiseGain != 0) rotation *= Euler(Tremble() * NOISE_ANGLE * noiseGain);
  return {GetObject().Position(), rotation, {fieldOfView, nearClip, farClip}};
}

void VirtualCamera::OnEnable() {
  Roster<VirtualCamera>::Join(*this);
  // An animated camera must move smoothly even while it looks away from the rest of its scene.
  if (Animator* animator = GetObject().GetInParents<Animator>()) animator->SetAlwaysPose(true);
}

void VirtualCamera::OnDisable() { Roster<VirtualCamera>::Leave(*this); }

}  // namespace Qel
