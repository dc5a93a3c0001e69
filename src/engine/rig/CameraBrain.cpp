/*
 * Picks the foremost virtual camera each late frame, blends toward it if it has just taken over,
 * and writes the outcome to the object's pose and its Camera. The view last written is kept, since
 * a new blend sets out from it.
 */
#include "engine/rig/CameraBrain.h"

#include "engine/render/Camera.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

CameraView Between(const CameraView& from, const CameraView& to, float t) {
  // Pitch, yaw and roll are blended apart, or the horizon would tip on the way.
  const Vec3 fromAngles = EulerAngles(from.rotation), toAngles = EulerAngles(to.rotation);
  const auto angle = [&](int axis) { return LerpAngle(fromAngles[axis], toAngles[axis], t); };
  return {
      Lerp(from.position, to.position, t),
      Euler(angle(0), angle(1), angle(2)),
      {Lerp(from.lens.fieldOfView, to.lens.fieldOfView, t),
       Lerp(from.lens.nearClip, to.lens.nearClip, t), Lerp(from.lens.farClip, to.lens.farClip, t)}};
}

}  // namespace

void CameraBrain::Describe(Type<CameraBrain>& type) {
  type.Field("blendTime", &CameraBrain::blendTime)
      .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale)
      .Operation("Cut", &CameraBrain::Cut)
      .Order(CAMERA_BRAIN_ORDER);
}

void CameraBrain::OnLateFrame() {
  VirtualCamera* foremost = VirtualCamera::Foremost();
  // Must run while `_live` still holds the camera before, which becomes the blend's source.
  if (foremost && foremost != _live.Get()) BeginBlend();
  // The exchange stands first so that a cut is used up even in a frame without a camera. In such a
  // frame the Camera keeps its last view.
  if (std::exchange(_isCutDue, false) || !foremost) _blend.reset();
  _live = foremost;
  if (!foremost) return;

  const float deltaTime = ignoreTimeScale ? Time::RealDelta() : Time::Delta();
  const float aspect = Require<Camera>().Aspect();
  // Tracking moves the camera's object, from which View then reads, so the order matters.
  foremost->Track(deltaTime, aspect);
  Show(_blend ? AdvanceBlend(foremost->View(), deltaTime, aspect) : foremost->View());
}

void CameraBrain::BeginBlend() {
  if (blendTime <= 0 || !_shown) return _blend.reset();
  // A blend that is interrupted carries on from the picture that it had reached.
  _blend = Blend{_blend ? nullptr : _live, *_shown, blendTime};
}

CameraView CameraBrain::AdvanceBlend(const CameraView& goal, float deltaTime, float aspect) {
  Blend& blend = *_blend;
  if (blend.source && blend.source->IsActiveAndEnabled()) {
    blend.source->Track(deltaTime, aspect);
    blend.from = blend.source->View();
  } else {
    // `from` stays at the last view the source gave. Letting go of the source keeps the start from
    // jumping if it is enabled again midway.
    blend.source = nullptr;
  }
  blend.elapsed += deltaTime;
  if (blend.elapsed < blend.duration) {
    // Eases in and out: 0.125 s into 0.5 s is a quarter of the time, but about 0.16 of the way.
    return Between(blend.from, goal, SmoothStep(0, 1, blend.elapsed / blend.duration));
  }
  // `blend` refers into what is reset here, so it must not be used after this.
  _blend.reset();
  return goal;
}

void CameraBrain::Show(const CameraView& view) {
  _shown = view;
  GetObject().SetPose(view.position, view.rotation);
  Camera& camera = Require<Camera>();
  camera.fieldOfView = view.lens.fieldOfView;
  camera.nearClip = view.lens.nearClip;
  camera.farClip = view.lens.farClip;
}

}  // namespace Qel
