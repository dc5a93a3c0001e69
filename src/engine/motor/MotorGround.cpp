// The part of a motor's step that finds the ground and keeps the capsule on it.

#include "engine/motor/MotorStep.h"
#include "engine/physics/Rigidbody.h"

namespace Qel {
namespace {

/// Ground this near is being stood on, even by a motor that was in the air.
constexpr float CONTACT_DISTANCE = 0.02f;
/// A smaller correction is rounding, and making it would be jitter.
constexpr float SMALLEST_SNAP = 5e-4f;
/// A capsule is wedged when a fall of this length gets it less than a tenth of the way.
constexpr float WEDGE_TEST_FALL = 0.1f;

}  // namespace

bool MotorStep::BearsWeight(const Collider& collider) const {
  return _motor.stableGroundLayers.Has(collider.GetObject().Layer());
}

bool MotorStep::AskStability(const MotorHit& hit, Vec3 normal, bool isStable) const {
  HitStabilityReport report{isStable};
  _senses.Tell([&](IMotorController& brain) {
    brain.AdjustHitStability(*hit.collider, normal, hit.point, _feet, _motor._pose.current.rotation,
                             report);
  });
  return report.isStable;
}

void MotorStep::ProbeGround() {
  const Vec3 up = _senses.Up();
  _motor._previousGrounding = std::exchange(_motor._grounding, {.normal = up});
  const bool wasGrounded =
      std::exchange(_motor._hasLanded, false) || _motor._previousGrounding.isStableOnGround;
  _motor._attachedBody = nullptr;
  if (_motor._ungroundedSteps > 0) {
    --_motor._ungroundedSteps;
    return;
  }

  // Running over a crest leaves a gap that grows with the speed; FootingOn knows how much of this
  // reach a given slope can account for.
  const float snapReach =
      std::max(_motor.maxStepHeight, _motor.radius) + 2 * Length(_motor._velocity) * Time::STEP;
  const int placements = _motor._placements;
  const std::vector<MotorHit> hits =
      _senses.SweepAll(_feet, -up, CONTACT_DISTANCE + (wasGrounded ? snapReach : 0));
  for (const MotorHit& hit : hits) {
    if (hit.distance > hits.front().distance + CONTACT_DISTANCE) break;
    const std::optional<Footing> footing = FootingOn(hit, wasGrounded);
    const bool isGround = footing && BearsWeight(*hit.collider);
    const bool isStable = AskStability(hit, footing ? footing->tread.normal : hit.normal, isGround);
    if (_motor._placements != placements) return;
    if (isStable)
      return Stand(hit, footing.value_or(Footing{{hit.point, hit.normal}, hit.distance}));
  }

  if (hits.empty() || hits.front().distance > CONTACT_DISTANCE) return;
  const MotorHit& touch = hits.front();
  _motor._grounding = {true, false, touch.normal, touch.point, touch.collider};
  // Between two steep slopes there is nowhere to slide to, and one must be able to jump out.
  if (!_senses.IsWalkable(touch.normal) && BearsWeight(*touch.collider) && IsWedged() &&
      AskStability(touch, up, true)) {
    Stand(touch, {{_feet, up}, touch.distance});
  }
}

void MotorStep::Stand(const MotorHit& hit, const Footing& footing) {
  if (footing.drop > SMALLEST_SNAP) _feet -= _senses.Up() * footing.drop;
  const Tread& tread = footing.tread;
  _motor._grounding = {true, true, tread.normal, tread.point, hit.collider};
  _motor._attachedBody = hit.collider->AttachedBody();
  HitStabilityReport report{true};
  _senses.Tell([&](IMotorController& brain) {
    brain.OnMotorGroundHit(*hit.collider, tread.normal, tread.point, report);
  });
}

std::optional<MotorStep::Footing> MotorStep::FootingOn(const MotorHit& hit, bool wasGrounded) {
  const std::optional<Tread> tread = _senses.TreadOf(hit);
  if (!tread) return std::nullopt;
  const Vec3 up = _senses.Up();
  const Vec3 stride = ProjectOnPlane(_motor._velocity, up) * Time::STEP;
  const float heightOverTread = Dot(_feet - tread->point, up);
  const float descent = std::max(Dot(stride, tread->normal), 0.0f) / Dot(tread->normal, up);
  if (heightOverTread > _motor.maxStepHeight + descent + CONTACT_DISTANCE) return std::nullopt;

  const bool isLevel = _senses.IsWalkable(hit.normal);
  if (isLevel && !hit.isOnEdge) return Footing{*tread, hit.distance};

  // On an edge. If it is a stair's, the capsule rolls around it, up or down.
  const float lookDown =
      _motor.radius + heightOverTread + _motor.maxStepHeight + descent + CONTACT_DISTANCE;
  if (wasGrounded && _senses.HasFloorBelow(_feet + up * _motor.radius, lookDown)) {
    return Footing{*tread, hit.distance};
  }
  // Over a drop it keeps its height, as if its sole were flat, until too little of it is left on.
  const bool isClimbingOn = wasGrounded && Dot(stride, hit.normal) < 0 && heightOverTread < 0;
  if (!isLevel && !isClimbingOn) return std::nullopt;
  return Footing{*tread, Clamp(heightOverTread, 0.0f, hit.distance)};
}

bool MotorStep::IsWedged() {
  const Vec3 start = _feet;
  Shift(-_senses.Up() * WEDGE_TEST_FALL);
  return Distance(std::exchange(_feet, start), start) < WEDGE_TEST_FALL / 10;
}

}  // namespace Qel
