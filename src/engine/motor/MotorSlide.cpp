// The part of a motor's step that moves the capsule: along the ground, up steps and around walls.

#include "engine/motor/MotorStep.h"
#include "engine/physics/Rigidbody.h"

namespace Qel {
namespace {

constexpr int MAX_SWEEPS = 16;
constexpr size_t MAX_WALLS = 5;
constexpr float SHORTEST_MOVE = 1e-4f;
constexpr float STEP_TOLERANCE = 0.005f;
/// A climb advances by no more than this share of the radius, so as to take stairs one by one.
constexpr float CLIMB_STRIDE = 0.4f;
constexpr float SEAM_ALIGNMENT = 0.985f;  // the cosine of ten degrees

bool HeadsInto(Vec3 motion, Vec3 normal) { return Dot(motion, normal) < -1e-4f * Length(motion); }

Vec3 Clipped(Vec3 motion, Vec3 normal) {
  return motion - normal * std::min(Dot(motion, normal), 0.0f);
}

}  // namespace

void MotorStep::Shift(Vec3 offset) {
  Slide slide{.remaining = offset};
  Advance(slide);
}

void MotorStep::Advance(Slide& slide) {
  const int placements = _motor._placements;
  for (int i = 0; i < MAX_SWEEPS && slide.walls.size() < MAX_WALLS; ++i) {
    const float distance = Length(slide.remaining);
    if (distance < SHORTEST_MOVE) return;
    const Vec3 direction = slide.remaining / distance;
    const auto hit = _senses.SweepFirst(_feet, direction, distance);
    if (_motor._placements != placements) return;

    const Vec3 travel = hit ? direction * hit->distance : slide.remaining;
    _feet += travel;
    slide.remaining -= travel;
    if (slide.ground) slide.ground->point += travel;
    if (!hit) return;
    Meet(slide, *hit);
    if (_motor._placements != placements || (slide.isOwn && !_motor._isSimulated)) return;
  }
}

void MotorStep::Meet(Slide& slide, const MotorHit& hit) {
  const bool isLevel = _senses.IsWalkable(hit.normal);
  HitStabilityReport report;
  if (slide.isOwn) {
    // On foot, an edge is a step to be measured, and a loose thing is for pushing.
    const bool isInTheWay = slide.ground && (hit.isOnEdge || LooseBodyOf(*hit.collider));
    if (slide.ground && (isInTheWay || !isLevel) && StepUp(slide)) return;
    // On the way down a slope, a seam that is brushed has nothing to step onto, yet is no wall.
    const bool isSeam = isInTheWay && !LooseBodyOf(*hit.collider) &&
                        Dot(hit.normal, slide.ground->normal) > SEAM_ALIGNMENT;
    report.isStable = AskStability(
        hit, hit.normal, isLevel && (isSeam || !isInTheWay) && BearsWeight(*hit.collider));
    if (!report.isStable) Push(slide, hit);
  }

  if (report.isStable && _motor._ungroundedSteps == 0) {
    Land(slide, {hit.point, hit.normal}, *hit.collider);
  } else {
    slide.walls.push_back(hit.normal);
    slide.remaining = AlongWalls(slide.remaining, slide);
    slide.velocity = AlongWalls(slide.velocity, slide);
  }

  if (!slide.isOwn) return;
  _senses.Tell([&](IMotorController& brain) {
    brain.OnMotorMovementHit(*hit.collider, hit.normal, hit.point, report);
  });
}

void MotorStep::Land(Slide& slide, const Tread& tread, const Collider& collider) {
  for (Vec3* motion : {&slide.remaining, &slide.velocity}) {
    // From one slope to the next it keeps its speed; from the air, only the level part of it.
    const Vec3 level = ProjectOnPlane(*motion, _senses.Up());
    const float speed = Length(slide.ground ? *motion : level);
    *motion = Normalized(AlongGround(level, tread.normal)) * speed;
  }
  slide.ground = tread;
  _motor._hasLanded = true;
  _motor._attachedBody = collider.AttachedBody();
}

/// Up, ahead and down again; it counts only if that ends on ground within a step's height.
bool MotorStep::StepUp(Slide& slide) {
  const Vec3 up = _senses.Up();
  const Vec3 level = ProjectOnPlane(slide.remaining, up);
  const Vec3 ahead = Normalized(level);
  const auto clearance = [&](Vec3 from, Vec3 direction, float distance) {
    const auto hit = _senses.SweepFirst(from, direction, distance);
    return hit ? hit->distance : distance;
  };

  const float highest =
      Dot(slide.ground->point - _feet, up) + _motor.maxStepHeight + STEP_TOLERANCE;
  if (highest <= 0 || ahead == VEC_ZERO) return false;
  const float rise = clearance(_feet, up, highest);
  const Vec3 raised = _feet + up * rise;
  const float stride =
      clearance(raised, ahead, std::min(Length(level), _motor.radius * CLIMB_STRIDE));
  if (stride < SHORTEST_MOVE) return false;

  const Vec3 over = raised + ahead * stride;
  const auto landing = _senses.SweepFirst(over, -up, rise + STEP_TOLERANCE);
  if (!landing || !BearsWeight(*landing->collider)) return false;
  const Rigidbody* loose = LooseBodyOf(*landing->collider);
  if (loose && loose->Mass() <= _motor.mass && loose != _motor._attachedBody) return false;
  const auto tread = _senses.TreadOf(*landing);
  if (!tread || Dot(tread->point - _feet, up) > highest) return false;
  if (!AskStability(*landing, tread->normal, true)) return false;

  _feet = over - up * landing->distance;
  slide.remaining *= 1 - stride / Length(level);
  Land(slide, *tread, *landing->collider);
  return true;
}

/// As if the two had collided and stuck together.
void MotorStep::Push(const Slide& slide, const MotorHit& hit) const {
  Rigidbody* body = LooseBodyOf(*hit.collider);
  if (!body) return;
  const Vec3 direction = -Normalized(ProjectOnPlane(hit.normal, _senses.Up()));
  const float closing = Dot(slide.velocity - body->Velocity(), direction);
  if (closing <= 0) return;
  body->AddForce(direction * closing * _motor.mass / (_motor.mass + body->Mass()),
                 ForceMode::VelocityChange);
}

/// Raises or lowers a motion onto a slope, so that it keeps its heading.
Vec3 MotorStep::AlongGround(Vec3 motion, Vec3 normal) const {
  const Vec3 up = _senses.Up();
  const float levelness = Dot(normal, up);
  constexpr float UPRIGHT = 0.05f;  // a controller may call even a wall its ground
  if (levelness < UPRIGHT) return ProjectOnPlane(motion, normal);
  return motion - up * Dot(motion, normal) / levelness;
}

Vec3 MotorStep::AlongWalls(Vec3 motion, const Slide& slide) const {
  const Vec3 up = _senses.Up();
  // On the ground, a wall is the line where it meets the ground, however it leans.
  const auto facing = [&](Vec3 wall) {
    return slide.ground ? Normalized(ProjectOnPlane(wall, slide.ground->normal)) : wall;
  };
  const auto blocker = [&](Vec3 attempt) {
    return std::ranges::find_if(slide.walls,
                                [&](Vec3 wall) { return HeadsInto(attempt, facing(wall)); });
  };

  const Vec3 wall = facing(slide.walls.back());
  const bool isSteep = !slide.ground && Dot(wall, up) > 0 && !_senses.IsWalkable(wall);
  // Pressing against a steep slope must not lift the capsule, nor slow its fall.
  if (isSteep) motion = Clipped(motion, Normalized(ProjectOnPlane(wall, up)));
  const Vec3 alongWall = Clipped(motion, wall);
  const auto other = blocker(alongWall);
  if (other == slide.walls.end()) return alongWall;
  if (slide.ground) return VEC_ZERO;

  const Vec3 crease = Normalized(Cross(wall, *other));
  Vec3 alongCrease = crease * Dot(motion, crease);
  const bool isCreaseSteep = std::abs(Dot(crease, up)) > std::sin(_motor.maxSlope * DEG_TO_RAD);
  if (isCreaseSteep) alongCrease = crease * Dot(Project(motion, up), crease);
  return blocker(alongCrease) == slide.walls.end() ? alongCrease : VEC_ZERO;
}

}  // namespace Qel
