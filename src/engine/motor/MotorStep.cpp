#include "engine/motor/MotorStep.h"

#include "engine/physics/Rigidbody.h"

namespace Qel {
namespace {

constexpr int MAX_PUSH_OUTS = 6;
/// The sine of the least angle at which a velocity counts as leaving the ground, not following it.
constexpr float LEAVING_SLANT = 0.02f;

}  // namespace

MotorStep::MotorStep(CharacterMotor& motor)
    : _motor(motor), _senses(motor), _feet(motor._pose.current.position) {}

void MotorStep::Run() {
  _motor.AdoptOutsideMove();
  _motor._pose.previous = _motor._pose.current;
  RidePlatform();
  _senses.Tell([](IMotorController& brain) { brain.BeforeMotorUpdate(Time::STEP); });

  if (GoesOn()) MakeRequestedMove();
  if (GoesOn()) ResolveOverlaps();
  if (GoesOn()) ProbeGround();
  if (GoesOn()) _senses.Tell([](IMotorController& brain) { brain.AfterGroundProbe(Time::STEP); });
  if (GoesOn()) Turn();
  if (GoesOn()) Move();
  if (GoesOn()) _motor._pose.Show(_motor.GetObject());

  // Even after being switched off, so that the controller can finish what it began.
  _senses.Tell([](IMotorController& brain) { brain.AfterMotorUpdate(Time::STEP); });
}

void MotorStep::RunMove(Vec3 offset) {
  if (!GoesOn()) _motor._pose.Reset(_motor.GetObject());
  ResolveOverlaps();
  Shift(offset);
  _motor._pose.Place(_motor.GetObject(), Vec3(_feet));
}

bool MotorStep::GoesOn() {
  if (_motor._isSimulated) _motor.AdoptOutsideMove();
  return _motor._isSimulated;
}

void MotorStep::RidePlatform() {
  const Rigidbody* platform = _motor._attachedBody;
  if (!platform || _motor._isFreshlyPlaced || _motor._ungroundedSteps > 0) return;
  const SteppedPose& travel = platform->Travel();
  if (!platform->IsActiveAndEnabled() || travel.previous == travel.current) return;

  _senses.Overlook(platform);
  Shift(_motor.VelocityFrom(*platform) * Time::STEP);
  _senses.Overlook(nullptr);

  // Of the platform's turn, only the twist about the rider's own up is taken over.
  const Vec3 up = _senses.Up();
  const Quat turn = travel.current.rotation * Inverse(travel.previous.rotation);
  const Quat twist(turn.w, up * Dot(Vec3(turn.x, turn.y, turn.z), up));
  Quat& rotation = _motor._pose.current.rotation;
  rotation = Normalized(Normalized(twist) * rotation);
  _motor._pose.Show(_motor.GetObject());
}

void MotorStep::MakeRequestedMove() {
  if (const auto target = std::exchange(_motor._moveTarget, {})) Shift(*target - _feet);
}

void MotorStep::ResolveOverlaps() {
  if (std::exchange(_motor._isFreshlyPlaced, false)) {
    _feet = _senses.SurfaceAbove(_feet).value_or(_feet);
  }
  for (int i = 0; i < MAX_PUSH_OUTS; ++i) {
    const auto overlap = _senses.DeepestOverlap(_feet);
    if (!overlap) return;
    // Out of ground it goes straight up, or it would creep downhill; but not into a ceiling, which
    // would push it on, deeper into the gap.
    const Vec3 up = _senses.Up();
    const bool isGround = _senses.IsWalkable(overlap->normal);
    const Vec3 lifted = isGround ? _feet - up * overlap->gap / Dot(up, overlap->normal) : _feet;
    _feet = isGround && !_senses.DeepestOverlap(lifted) ? lifted
                                                        : _feet - overlap->normal * overlap->gap;
    _senses.Tell([&](IMotorController& brain) { brain.OnMotorOverlap(*overlap->collider); });
  }
}

void MotorStep::Turn() {
  const Quat before = _motor._pose.current.rotation;
  Quat rotation = before;
  _senses.Tell([&](IMotorController& brain) { brain.UpdateMotorRotation(rotation, Time::STEP); });
  if (rotation == before || !CheckFinite(_motor, IsFinite(rotation), "rotation")) return;
  _motor._pose.current.rotation = Normalized(rotation);

  const Vec3 oldUp = before * VEC_UP;
  if (_motor._grounding.isStableOnGround && SqrDistance(oldUp, _senses.Up()) > 1e-8f) {
    // It leans about the centre of its round foot, which so stays on the ground.
    _feet += (oldUp - _senses.Up()) * _motor.radius;
  }
}

void MotorStep::Move() {
  Vec3 velocity = _motor._velocity;
  _senses.Tell([&](IMotorController& brain) { brain.UpdateMotorVelocity(velocity, Time::STEP); });
  if (!CheckFinite(_motor, IsFinite(velocity), "velocity")) velocity = VEC_ZERO;
  if (!GoesOn()) return;

  Slide slide{.velocity = velocity, .isOwn = true};
  const GroundingReport& ground = _motor._grounding;
  const float slant = Dot(Normalized(velocity), ground.normal);
  const bool isLeaving =
      slant > LEAVING_SLANT && Dot(Normalized(velocity), _senses.Up()) > LEAVING_SLANT;
  if (ground.isStableOnGround && _motor._ungroundedSteps == 0 && !isLeaving) {
    slide.ground = {ground.point, ground.normal};
    const Vec3 level = ProjectOnPlane(velocity, _senses.Up());
    const float speed = Length(std::abs(slant) < LEAVING_SLANT ? velocity : level);
    slide.velocity = Normalized(AlongGround(level, ground.normal)) * speed;
  }
  slide.remaining = slide.velocity * Time::STEP;
  Advance(slide);
  _motor._velocity = slide.velocity;
}

}  // namespace Qel
