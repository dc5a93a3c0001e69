/*
 * Animates the hive's moving scenery: particles and shaking for platforms in the honey river,
 * gears rolling down a slope, and parts riding a conveyor. The platform effect polls its platform
 * each frame, resets its timers when the state changes, and then sets emission by whether the
 * platform is above the river. Gears and parts are children of their object, spread along a clip
 * by different start times. The river layout registers its path, template and random offset
 * settings.
 */
#include "game/levels/hive/HiveScenery.h"

#include <limits>

#include "engine/animation/AnimationPlayer.h"
#include "engine/base/Random.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/core/scenery/BezierPath.h"
#include "game/world/platforms/TimedPlatforms.h"

namespace Qel {

// River platforms

void HivePlatformFx::Describe(Type<HivePlatformFx>& type) {
  type.Field("platformPhysics", &HivePlatformFx::platformPhysics)
      .Field("platformRenderer", &HivePlatformFx::platformRenderer, Required)
      .Field("sideParticles", &HivePlatformFx::sideParticles)
      .Field("topParticles", &HivePlatformFx::topParticles)
      .Field("riverHeight", &HivePlatformFx::riverHeight);
}

void HivePlatformFx::OnStart() {
  // Both particle systems are needed, so the component removes itself if either is missing.
  // OnFrame makes the same check for itself.
  if (!sideParticles || !topParticles) Destroy(*this);
}

HivePlatformFx::HivePlatformState HivePlatformFx::ReadPlatformState() const {
  // Without physics the state stays as it was, and this object's own position is used instead of
  // the platform's.
  if (!platformPhysics) return _platformState;
  if (platformPhysics->IsRising()) return HivePlatformState::Rising;
  if (platformPhysics->IsSinking()) return HivePlatformState::Sinking;
  return HivePlatformState::Stable;
}

void HivePlatformFx::OnFrame() {
  if (!sideParticles || !topParticles) return;
  _platformState = ReadPlatformState();
  // The change is handled before the timers advance, so the first frame of a new state already
  // counts its own delta.
  if (_platformState != _previousState) OnStateChanged();
  _previousState = _platformState;

  _timeSinceLastStateChange += Time::Delta();
  const Object& platform = platformPhysics ? platformPhysics->GetObject() : GetObject();
  // Level with the river counts as above.
  const bool isAbove = platform.Position().y >= riverHeight;
  if (_platformState == HivePlatformState::Sinking) UpdateSinking(isAbove);
  if (_platformState == HivePlatformState::Rising) UpdateRising(isAbove);
}

void HivePlatformFx::OnStateChanged() {
  // Both systems stop on every change, and the update for the new state restarts what it needs. A
  // stable platform has no such update, so it stays without emission.
  sideParticles->Stop();
  topParticles->Stop();
  _timeSinceLastStateChange = 0;
  _timeSinceSurfaced = 0;
  if (_platformState == HivePlatformState::Sinking) {
    SetEmission(*sideParticles, PARTICLES_PER_SECOND);
  } else if (_platformState == HivePlatformState::Rising) {
    // Particles left from the sinking are removed at once, as a stop by itself need not clear
    // them.
    sideParticles->Clear();
    topParticles->Clear();
    // Undoes the last shake offset, so the platform rises in its proper place.
    platformRenderer->SetLocalPosition(VEC_ZERO);
    SetEmission(*topParticles, PARTICLES_PER_SECOND);
  }
}

void HivePlatformFx::UpdateSinking(bool isAbove) {
  // While sinking, this timer counts the time spent below the river; while rising, the time spent
  // above it.
  if (!isAbove) _timeSinceSurfaced += Time::Delta();
  if (isAbove) {
    LayOnRiver(sideParticles->GetObject());
    SetEmission(*sideParticles, PARTICLES_PER_SECOND);
  } else {
    FollowPlatform(sideParticles->GetObject());
    SetEmission(*sideParticles, 0);
  }
  // It shakes as the honey takes it.
  const Vec2 shake = Random().InsideUnitCircle() * SHAKE_RADIUS;
  // The circle's two axes become x and z, so the shake is sideways only and never lifts the model.
  platformRenderer->SetLocalPosition({shake.x, 0, shake.y});
  if (!isAbove) {
    LayOnRiver(topParticles->GetObject());
    // Fades out over half a second once the platform is under: after 0.25 seconds the factor is 1
    // - 0.5, half the full rate.
    SetEmission(*topParticles,
                PARTICLES_PER_SECOND * std::clamp(1 - 2 * _timeSinceSurfaced, 0.0f, 1.0f));
  }
}

void HivePlatformFx::UpdateRising(bool isAbove) {
  if (isAbove) {
    _timeSinceSurfaced += Time::Delta();
    FollowPlatform(topParticles->GetObject());
    SetEmission(*topParticles, 0);
  } else {
    LayOnRiver(topParticles->GetObject());
    // Builds up over two seconds from the start of the rise: after one second the rate is half,
    // and from two seconds on it is full.
    SetEmission(*topParticles,
                PARTICLES_PER_SECOND * std::clamp(0.5f * _timeSinceLastStateChange, 0.0f, 1.0f));
  }
  // Full while the platform is still under, then down to nothing during the first second above. At
  // 0.25 seconds three quarters of the rate remain.
  SetEmission(*sideParticles,
              PARTICLES_PER_SECOND - PARTICLES_PER_SECOND * std::min(_timeSinceSurfaced, 1.0f));
}

void HivePlatformFx::LayOnRiver(Object& particles) const {
  const Object& platform = platformPhysics ? platformPhysics->GetObject() : GetObject();
  const Vec3 at = platform.Position();
  // On the honey's own surface, wherever the river lies.
  particles.SetPosition({at.x, riverHeight, at.z});
  // Only the heading is taken from the platform, so the effect lies flat on the river even if the
  // platform tilts.
  particles.SetRotation(Euler(0, YawOf(platform.Forward()), 0));
}

void HivePlatformFx::FollowPlatform(Object& particles) const {
  const Object& platform = platformPhysics ? platformPhysics->GetObject() : GetObject();
  particles.SetPosition(platform.Position());
  particles.SetRotation(platform.Rotation());
}

// Can be called every frame: a system is started only when it isn't emitting, and stopped only
// when it is. A rate of zero or less means stop.
void HivePlatformFx::SetEmission(ParticleSystem& particles, float rate) {
  if (rate > std::numeric_limits<float>::denorm_min()) {
    if (!particles.IsEmitting()) particles.Play();
    particles.rate = rate;
  } else if (particles.IsEmitting()) {
    particles.Stop();
  }
}

// Slope gears

void HiveSlopeGears::Describe(Type<HiveSlopeGears>& type) {
  type.Field("gearCount", &HiveSlopeGears::gearCount);
}

void HiveSlopeGears::OnEnable() {
  // Also keeps the division by gearCount in RollGears from meeting a zero.
  if (gearCount > 0) StartRoutine(RollGears());
}

void HiveSlopeGears::MoveToRandomLane(Object& gear) {
  // Lanes are counted from the middle: lane 0 is the centre, and lane -1 lies one lane width to
  // the negative side.
  const int lane = Random().Range(-LANES_EACH_SIDE, LANES_EACH_SIDE + 1);
  gear.SetLocalPosition({LANE_WIDTH * static_cast<float>(lane), 0, 0});
}

Routine HiveSlopeGears::RollGears() {
  Object& object = GetObject();
  // No more gears are used than there are children, though the spacing still follows gearCount.
  const int count = std::min(gearCount, object.ChildCount());
  const float spacing = CLIP_LENGTH / static_cast<float>(gearCount);
  for (int i = 0; i < count; ++i) {
    Object& gear = object.Child(i);
    MoveToRandomLane(gear);
    if (auto* roll = gear.Get<AnimationPlayer>()) {
      // Spreads the gears along the clip from the first frame. With four, they start at 0, a
      // quarter, a half and three quarters of its length.
      roll->SetClipTime(spacing * static_cast<float>(i));
      roll->Play();
    }
  }
  // Takes the gears in turn, one per spacing, and starts over after the last. The count check
  // comes first, so with no children the loop never runs and the remainder is never taken by zero.
  for (int g = 0; count > 0 && IsEnabled(); g = (g + 1) % count) {
    Object& gear = object.Child(g);
    auto* roll = gear.Get<AnimationPlayer>();
    // The clip is stopped and the frame allowed to end before the gear changes lane, so it isn't
    // playing during the move.
    if (roll) roll->Stop();
    co_await EndOfFrame();
    MoveToRandomLane(gear);
    if (roll) {
      roll->SetClipTime(0);
      roll->Play();
    }
    co_await Seconds(spacing);
  }
}

// Conveyor parts

void HiveFactoryPartsGenerator::Describe(Type<HiveFactoryPartsGenerator>& type) {
  type.Field("clipLength", &HiveFactoryPartsGenerator::clipLength)
      .Field("partTemplate", &HiveFactoryPartsGenerator::partTemplate, Required);
}

void HiveFactoryPartsGenerator::OnEnable() {
  Object& object = GetObject();
  for (int i = 0; i < clipLength; ++i) {
    // Children from an earlier enable are reused, and only the missing ones are created. With a
    // clip length of 5 and three children, two are added.
    if (i >= object.ChildCount()) {
      Object& part = Instantiate(*partTemplate, object.Position(), NO_ROTATION);
      part.SetParent(&object);
    }
    if (auto* ride = object.Child(i).Get<AnimationPlayer>()) {
      // Part i starts i seconds into the clip, so neighbours ride one second of the clip apart.
      ride->SetClipTime(static_cast<float>(i));
      ride->SetSpeed(PART_SPEED);
    }
  }
}

// River layout

void HiveRiverPlatforms::Describe(Type<HiveRiverPlatforms>& type) {
  type.Field("spawnDelay", &HiveRiverPlatforms::spawnDelay)
      .Field("randomPlatformSeed", &HiveRiverPlatforms::randomPlatformSeed)
      .Field("path", &HiveRiverPlatforms::path)
      .Field("platformTemplate", &HiveRiverPlatforms::platformTemplate)
      .Field("minRandomPositionOffset", &HiveRiverPlatforms::minRandomPositionOffset)
      .Field("maxRandomPositionOffset", &HiveRiverPlatforms::maxRandomPositionOffset);
}

}  // namespace Qel
