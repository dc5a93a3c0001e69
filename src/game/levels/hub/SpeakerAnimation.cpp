/*
 * Turns the game clock into one pulse a beat and drives the speaker from it: the material every
 * frame, the tilt of the boxes every step, and the centre's height through UpdateMovement. All
 * three read the same tempo and offset, so SetBpm shifts them together.
 */
#include "game/levels/hub/SpeakerAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Lists.h"
#include "engine/render/Material.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"

namespace Qel {

void SpeakerAnimation::Describe(Type<SpeakerAnimation>& type) {
  using Self = SpeakerAnimation;
  type.Field("bpm", &Self::bpm)
      .Field("speakerMaterial", &Self::speakerMaterial)
      .Field("centerCollider", &Self::centerCollider)
      .Field("centerBaseOffset", &Self::centerBaseOffset)
      .Field("boxColliders", &Self::boxColliders)
      .Field("boxesBaseOffset", &Self::boxesBaseOffset);
}

void SpeakerAnimation::SetBpm(float newBpm, float startOffset) {
  bpm = newBpm;
  _timeOffset = startOffset;
}

// At 120 bpm x gains 4 a second, so its period of 2 lasts half a second. The curve is zero at v =
// -1, 0 and 1, so it wraps without a jump. At timeOffset itself v is -0.67 and the result about
// -0.99, which puts the centre at its highest.
float SpeakerAnimation::BeatPulse(float time, float bpm, float timeOffset) {
  // Two units of x make one beat.
  const float x = (time - timeOffset) * (bpm / 60) * 2 + 0.33f;
  // Flooring keeps times before the offset in range: x = -0.5 gives 1.5.
  const float u = std::clamp(x - 2 * std::floor(x / 2), 0.0f, 2.0f);
  const float v = u - 1;
  return 1.85f * v * (1 - v * v * v * v);
}

void SpeakerAnimation::OnStart() {
  if (centerCollider) centerCollider->SetController(this);
}

void SpeakerAnimation::OnFrame() {
  if (speakerMaterial) speakerMaterial->SetFloat(OffsetCachedProperty, Pulse(Time::Now()));
}

void SpeakerAnimation::OnStep() {
  // Where the parts will be when this step has been taken, so that riders keep up with the beat.
  const float pulse = Pulse(Time::Now() + Time::STEP);
  const Vec3 center = GetObject().Position();
  const Vec3 aim = center + VEC_DOWN * (pulse + boxesBaseOffset);
  for (PlatformMover* box : Living(boxColliders)) {
    const Vec3 toward = aim - box->Position();
    // A box already at the aim point has no direction to turn to and keeps its rotation.
    if (glm::length(toward) > 1e-4f) box->SetRotation(LookRotation(toward, VEC_UP));
  }
}

void SpeakerAnimation::UpdateMovement(Vec3& goalPosition, Quat& /*goalRotation*/,
                                      float /*deltaTime*/) {
  const float pulse = Pulse(Time::Now() + Time::STEP);
  goalPosition = GetObject().Position() + VEC_DOWN * (pulse + centerBaseOffset);
}

void SpeakerAnimation::OnDisable() {
  if (speakerMaterial) speakerMaterial->SetFloat(OffsetCachedProperty, 0);
}

}  // namespace Qel
