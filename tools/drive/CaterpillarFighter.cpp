#include "drive/CaterpillarFighter.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "drive/Driver.h"
#include "drive/Pilot.h"
#include "engine/world/Object.h"
#include "game/creatures/bosses/CaterpillarAI.h"
#include "game/player/PlayerBearController.h"
#include "game/player/PlayerStateType.h"

namespace Qel {
namespace {

// The ramp round the honey tower, from its foot to its top, about the middle of the loop.
constexpr std::array<Vec3, 11> RAMP{{{-1.64f, 0.00f, -4.51f},
                                     {-3.68f, 1.01f, -3.09f},
                                     {-4.73f, 2.01f, -0.83f},
                                     {-4.51f, 3.02f, 1.64f},
                                     {-3.09f, 4.02f, 3.68f},
                                     {-0.83f, 5.03f, 4.73f},
                                     {1.64f, 6.03f, 4.51f},
                                     {3.68f, 7.04f, 3.09f},
                                     {4.73f, 8.04f, 0.83f},
                                     {4.51f, 9.04f, -1.64f},
                                     {3.09f, 10.05f, -3.68f}}};
constexpr Vec3 BEFORE_THE_RAMP{0, 0, -5.7f};  // where the bear lines up with the foot of the ramp
constexpr float ON_THE_TOP = 9.95f;           // above the floor; the ramp ends level with the top
constexpr float ON_THE_RAMP = 0.3f;
constexpr float TOP_EDGE = 3.2f;        // from the middle of the top, where the bear waits
constexpr float INSIDE_THE_LOOP = 8;    // from the middle; the body crawls about 11 out
constexpr float BODY_CLEARANCE = 4.5f;  // from the way the bear takes across the loop
constexpr float WAYPOINT_REACHED = 0.7f;
constexpr float LINED_UP_NO_LONGER = 3;   // from where it lines up, on the floor
constexpr float FLIGHT_TIME = 1.3f;       // seconds, from the top down onto the body
constexpr float MIDDLE_OF_THE_BODY = 10;  // along it from the head
constexpr float JUMP_WINDOW = 0.15f;      // seconds

/// The middle of the loop, on the floor.
Vec3 Center(const CaterpillarAI& caterpillar) {
  Vec3 sum = VEC_ZERO;
  for (const Vec3& point : caterpillar.GetPathPoints()) sum += point;
  return sum / static_cast<float>(std::max<size_t>(caterpillar.GetPathPoints().size(), 1));
}

float DistanceToSegment(Vec3 point, Vec3 a, Vec3 b) {
  const Vec3 p = Horizontal(point - a), ab = Horizontal(b - a);
  const float t = SqrLength(ab) > 0 ? std::clamp(Dot(p, ab) / SqrLength(ab), 0.0f, 1.0f) : 0;
  return Length(p - ab * t);
}

}  // namespace

void CaterpillarFighter::Fight(float timeout) {
  _driver.WaitUntil(
      "the caterpillar to burst",
      [&] {
        const CaterpillarAI* caterpillar = CaterpillarAI::Instance();
        if (!caterpillar || caterpillar->GetHealth() <= 0) return true;
        if (caterpillar->GetObject().IsActive()) Step(*caterpillar);
        return false;
      },
      timeout);
  _driver.Release("Jump");
  _driver.Stick({0, 0});
  _driver.WaitUntil(
      "the caterpillar to go", [] { return !CaterpillarAI::Instance(); }, 10);
  Pilot(_driver).HearOut();
}

void CaterpillarFighter::Step(const CaterpillarAI& caterpillar) {
  const PlayerBearController& bear = Driver::Bear();
  if (bear.IsPlayerDead() || !bear.IsActive()) return _driver.Stick({0, 0});
  if (bear.IsInState(PlayerStateType::LedgeGrab)) return _driver.Press("Jump");
  const Vec3 center = Center(caterpillar);
  const Vec3 at = bear.GetPosition();
  const float height = at.y - center.y;

  if (_isJumping) {
    if (bear.IsGrounded() && bear.GetVerticalVelocity() <= 0) {
      _isJumping = false;
      _driver.Release("Jump");
    } else {
      return JumpDown(caterpillar, center);
    }
  }
  if (height > ON_THE_TOP) {
    _isLinedUp = false;
    return JumpDown(caterpillar, center);
  }
  if (height > ON_THE_RAMP) return Climb(center);

  const Vec3 start = center + BEFORE_THE_RAMP;
  const float toStart = Length(Horizontal(at - start));
  if (toStart < WAYPOINT_REACHED) _isLinedUp = true;
  if (toStart > LINED_UP_NO_LONGER) _isLinedUp = false;
  if (_isLinedUp) return Climb(center);
  _waypoint = 0;
  if (Length(Horizontal(at - center)) > INSIDE_THE_LOOP && !IsTheWayClear(caterpillar, at, start)) {
    // Out of the body's way until it has gone by.
    const Vec3 out = at + Normalized(Horizontal(at - center)) * 2.0f;
    for (int i = 1; i < caterpillar.GetObject().ChildCount(); ++i) {
      if (Length(Horizontal(caterpillar.GetObject().Child(i).Position() - at)) < BODY_CLEARANCE)
        return static_cast<void>(_driver.SteerToward(out.x, out.z));
    }
    return _driver.Stick({0, 0});
  }
  _driver.SteerToward(start.x, start.z);
}

void CaterpillarFighter::Climb(Vec3 center) {
  const Vec3 at = Driver::Bear().GetPosition();
  while (_waypoint < static_cast<int>(RAMP.size()) &&
         Length(Horizontal(center + RAMP[_waypoint] - at)) < WAYPOINT_REACHED)
    ++_waypoint;
  const Vec3 goal = _waypoint < static_cast<int>(RAMP.size()) ? center + RAMP[_waypoint] : center;
  _driver.SteerToward(goal.x, goal.z);
}

void CaterpillarFighter::JumpDown(const CaterpillarAI& caterpillar, Vec3 center) {
  const PlayerBearController& bear = Driver::Bear();
  const Object& body = caterpillar.GetObject();
  const Vec3 at = bear.GetPosition();
  if (_isJumping) {
    // Toward the nearest segment of the body, and on with the second jump when short of it.
    Vec3 goal = _landing;
    float nearest = std::numeric_limits<float>::max();
    for (int i = 2; i < body.ChildCount(); ++i) {
      const Vec3 segment = body.Child(i).Position();
      const float distance = Length(Horizontal(segment - at));
      if (distance < nearest) nearest = distance, goal = segment;
    }
    const float distance = _driver.SteerToward(goal.x, goal.z);
    if (!_hasDoubleJumped && bear.GetVerticalVelocity() < 0 && distance > 2.5f) {
      _driver.Release("Jump");
      _driver.Frames(1);
      _driver.Hold("Jump");
      _hasDoubleJumped = true;
    }
    return;
  }
  // The point of the loop below the side of the top where the bear stands.
  const std::vector<Vec3>& points = caterpillar.GetPathPoints();
  int below = 0;
  for (int i = 0; i < static_cast<int>(points.size()); i += 2) {
    if (Length(Horizontal(points[i] - at)) < Length(Horizontal(points[below] - at))) below = i;
  }
  _landing = points[below];
  const Vec3 edge = center + Normalized(Horizontal(_landing - center)) * TOP_EDGE;
  if (_driver.SteerToward(edge.x, edge.z) > 0.5f) return;
  _driver.Stick({0, 0});
  // Off when the middle of the body will come by below as the bear comes down on it.
  const float speed = std::max(caterpillar.GetMoveSpeed(), 1.0f);
  const float lead = FLIGHT_TIME - MIDDLE_OF_THE_BODY / speed;
  const std::optional<float> arrival = HeadArrival(caterpillar, below);
  if (arrival && *arrival <= lead && *arrival > lead - JUMP_WINDOW) {
    _driver.SteerToward(_landing.x, _landing.z);
    _driver.Hold("Jump");
    _isJumping = true;
    _hasDoubleJumped = false;
  }
}

std::optional<float> CaterpillarFighter::HeadArrival(const CaterpillarAI& caterpillar, int point) {
  const std::vector<Vec3>& points = caterpillar.GetPathPoints();
  const int count = static_cast<int>(points.size());
  const Vec3 head = caterpillar.GetObject().Child(0).Position();
  const float speed = std::max(caterpillar.GetMoveSpeed(), 1.0f);
  const int next = caterpillar.GetNextPoint();
  const auto way = [&](Vec3 a, Vec3 b) { return Length(Horizontal(b - a)); };
  if (next == point) return way(head, points[point]) / speed;
  // From an odd point it always goes on to the next.
  const int before = (point + count - 1) % count;
  if (next == before)
    return (way(head, points[before]) + way(points[before], points[point])) / speed;
  // Just gone by: it heads for one of the two after.
  if (next == (point + 1) % count || next == (point + 2) % count) {
    if (way(head, points[point]) < way(points[point], points[next]))
      return -way(head, points[point]) / speed;
  }
  return std::nullopt;
}

bool CaterpillarFighter::IsTheWayClear(const CaterpillarAI& caterpillar, Vec3 from, Vec3 to) {
  const Object& body = caterpillar.GetObject();
  for (int i = 0; i < body.ChildCount(); ++i) {
    if (DistanceToSegment(body.Child(i).Position(), from, to) < BODY_CLEARANCE) return false;
  }
  return true;
}

}  // namespace Qel
