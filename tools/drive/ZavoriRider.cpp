#include "drive/ZavoriRider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "drive/Driver.h"
#include "drive/Pilot.h"
#include "engine/physics/Physics.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "game/creatures/bosses/PurpleBearBoss.h"
#include "game/creatures/bosses/PurpleBearProjectile.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "game/levels/hive/HiveManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/ride/PlayerZavoriController.h"

namespace Qel {
namespace {

constexpr Vec3 SPHERE_CENTER{0, 0, 0};
constexpr float ABOVE = 1.5f;   // toward the centre, over a platform's middle
constexpr float REACHED = 4;    // from a waypoint
constexpr float GAP_AHEAD = 4;  // where the ground is looked for
constexpr float GAP_PROBE = 4;  // how far down it is looked for
constexpr float MOUNT_PATIENCE = 10;
constexpr float BEE_NEAR = 7;
constexpr float SWING_REACH = 5;       // of a ball, beside the time it takes to swing
constexpr float SWING_LEAD = 0.1f;     // seconds
constexpr float PUSH_REACH = 5.5f;     // of the purple bear, from the Zavori
constexpr float PUSH_STANDOFF = 4.5f;  // from it, on the side away from the edge
constexpr float ON_THE_FLOOR = 32;     // from the middle along either axis; the edges are at 38
constexpr float TOO_NEAR = 5.5f;       // where it would strike; a swing keeps it off
constexpr float LINED_UP = 0.8f;       // of the way to it along the way to the edge
constexpr float WAIT_RING = 13;        // from the middle, while it jumps and flies
constexpr float TURNING_PUSH = 0.15f;  // of the stick, to turn toward the purple bear
constexpr float FACING_PUSH = 0.05f;   // and to keep facing it while it throws
constexpr float BODY_HEIGHT = 5;       // over its feet, the middle of what a ball may strike
constexpr float HOLE_CLEARANCE = 12;   // from the middle, for a way past the hole
constexpr float RING_STEP = 0.5f;      // radians round it at a time, which keeps off the hole

}  // namespace

std::vector<Vec3> ZavoriRider::Waypoints() {
  std::vector<Vec3> points;
  const auto above = [](Vec3 place) { return place + Normalized(SPHERE_CENTER - place) * ABOVE; };
  if (const Object* path = FindObject("Sphere/Path")) {
    for (const Object* platform : path->Children()) points.push_back(above(platform->Position()));
  }
  if (const Object* ramp = FindObject("Sphere/Pillars/Ramp")) {
    const Vec3 along = ramp->Forward() * 13.0f;
    const Vec3 low = ramp->Position() - along, high = ramp->Position() + along;
    points.push_back(above(Length(low) > Length(high) ? low : high));
    points.push_back(above(Length(low) > Length(high) ? high : low));
  }
  for (int pillar = 1; pillar <= 4; ++pillar) {
    if (const Object* top = FindObject(fmt::format("Sphere/Pillars/Pillar {}/Top", pillar)))
      points.push_back(top->Position() + top->Up() * ABOVE);
  }
  if (const Object* gate = FindObject("Boss gate")) points.push_back(gate->Position());
  return points;
}

float ZavoriRider::SteerToward(const PlayerZavoriController& zavori, Vec3 place, float push) {
  const Vec3 way = place - zavori.GetPosition();
  const Vec3 local = Inverse(zavori.GetGravityRotation()) * way;
  const Vec3 flat{local.x, 0, local.z};
  if (Length(flat) < 0.1f) {
    _driver.Stick({0, 0});
    return Length(way);
  }
  const float cameraAngle = zavori.inputController.GetTickInputs().cameraAngle;
  const Vec3 stick = Euler(0, -cameraAngle, 0) * Normalized(flat);
  _driver.Stick(Vec2(stick.x, stick.z) * push);
  return Length(way);
}

bool ZavoriRider::IsAGapAhead(const PlayerZavoriController& zavori, Vec3 place) {
  const Quat frame = zavori.GetGravityRotation();
  const Vec3 up = frame * VEC_UP;
  Vec3 way = place - zavori.GetPosition();
  way -= up * Dot(way, up);
  if (Length(way) < 0.1f) return false;
  const Vec3 ahead = zavori.GetPosition() + Normalized(way) * GAP_AHEAD + up;
  return !Physics::Raycast(ahead, -up, GAP_PROBE + 1);
}

// A swing both keeps the Zavori from harm and swats the bee.
bool ZavoriRider::IsABeeNear(const PlayerZavoriController& zavori) {
  if (zavori.IsAttacking()) return false;
  for (const EnemyBase* bee : FindAll<EnemyBase>()) {
    if (Distance(bee->GetObject().Position(), zavori.GetPosition()) < BEE_NEAR) return true;
  }
  return false;
}

void ZavoriRider::Ride(float timeout) {
  HiveManager* hive = HiveManager::Instance();
  PlayerZavoriController* zavori = hive ? hive->GetZavoriCharacter() : nullptr;
  if (!zavori) throw std::runtime_error("no giant Zavori here: " + _driver.Status());
  const Object* pad = FindObject("Sphere/Start pad");
  if (!pad) throw std::runtime_error("no start pad");
  const Vec3 mount = pad->Position();
  _driver.WaitUntil(
      "the ride to start",
      [&] {
        _driver.SteerToward(mount.x, mount.z);
        return zavori->IsActive();
      },
      MOUNT_PATIENCE);
  const std::vector<Vec3> waypoints = Waypoints();
  size_t next = 0;
  _driver.WaitUntil(
      "the purple bear's arena",
      [&] {
        if (PurpleBearBoss::Instance() &&
            PurpleBearBoss::Instance()->GetState() != PurpleBearBoss::FightState::Inactive)
          return true;
        if (!zavori->IsActive()) return false;
        if (IsABeeNear(*zavori)) _driver.Press("Attack");
        // On to the next waypoint once this one is reached, or once the next is nearer.
        while (next + 1 < waypoints.size() &&
               (Distance(zavori->GetPosition(), waypoints[next]) < REACHED ||
                Distance(zavori->GetPosition(), waypoints[next + 1]) <
                    Distance(waypoints[next], waypoints[next + 1])))
          ++next;
        SteerToward(*zavori, waypoints[next]);
        if (zavori->IsGrounded() && !zavori->IsDashing() && IsAGapAhead(*zavori, waypoints[next]))
          _driver.Press("Jump");
        return false;
      },
      timeout);
  _driver.Stick({0, 0});
}

// Straight there, unless the hole is in the way: then along a ring round it.
void ZavoriRider::GoRoundTheHole(const PlayerZavoriController& zavori, Vec3 center, Vec3 goal) {
  const Vec3 at = zavori.GetPosition();
  const Vec3 from = Horizontal(at - center), to = Horizontal(goal - center);
  const Vec3 way = to - from;
  const float t = SqrLength(way) > 0 ? std::clamp(-Dot(from, way) / SqrLength(way), 0.0f, 1.0f) : 0;
  if (Length(from + way * t) > HOLE_CLEARANCE) {
    SteerToward(zavori, Vec3(goal.x, at.y, goal.z));
    return;
  }
  const float angle = std::atan2(from.x, from.z);
  const float turn = std::remainder(std::atan2(to.x, to.z) - angle, 2 * PI);
  const float step = angle + std::clamp(turn, -RING_STEP, RING_STEP);
  const float radius = std::max(Length(from), WAIT_RING);
  const Vec3 ring = center + Vec3(std::sin(step), 0, std::cos(step)) * radius;
  SteerToward(zavori, Vec3(ring.x, at.y, ring.z));
}

// Swats every ball that comes near: the purple ones fly back at the purple bear, the rest burst.
// While it walks, the Zavori keeps on the far side of it from the hole, and a blow sends it back
// into the hole.
void ZavoriRider::FightThePurpleBear(float timeout) {
  HiveManager* hive = HiveManager::Instance();
  PlayerZavoriController* zavori = hive ? hive->GetZavoriCharacter() : nullptr;
  if (!zavori || !PurpleBearBoss::Instance())
    throw std::runtime_error("no purple bear here: " + _driver.Status());
  _driver.WaitUntil(
      "the purple bear to fall for good",
      [&] {
        const PurpleBearBoss* boss = PurpleBearBoss::Instance();
        if (!boss) return true;
        if (!zavori->IsActive() || Driver::Bear().IsPlayerDead()) {
          _driver.Stick({0, 0});
          return false;
        }
        const Vec3 at = zavori->GetPosition();
        // The nearest ball on its way in: the Zavori turns to meet it, and swings as it comes
        // within reach of its fists.
        const PurpleBearProjectile* incoming = nullptr;
        for (const PurpleBearProjectile* ball : FindAll<PurpleBearProjectile>()) {
          const Vec3 way = at - ball->GetObject().Position();
          if (!ball->HasBeenThrown() || ball->IsDestroyed() || Dot(ball->GetVelocity(), way) <= 0)
            continue;
          if (!incoming || Length(way) < Distance(at, incoming->GetObject().Position()))
            incoming = ball;
        }
        if (IsABeeNear(*zavori)) _driver.Press("Attack");
        if (incoming) {
          const Vec3 ball = incoming->GetObject().Position();
          const Vec3 body = at + zavori->GetObject().Up() * BODY_HEIGHT;
          const float reach = SWING_REACH + Length(incoming->GetVelocity()) * SWING_LEAD;
          if (Distance(ball, body) < reach && !zavori->IsAttacking()) _driver.Press("Attack");
        }
        const Vec3 center = boss->ArenaCenter();
        const Vec3 bear = boss->GetObject().Position();
        Vec3 out = Horizontal(bear - center);
        if (Length(out) < 0.1f) out = Vec3(0, 0, 1);
        out = Normalized(out);
        if (boss->GetState() == PurpleBearBoss::FightState::Walk) {
          // It backs away from every blow: from the side of the middle, each one takes it
          // further toward the nearest edge, until it goes over.
          const Vec3 off = Horizontal(bear - center);
          const Vec3 edgeward = std::abs(off.x) > std::abs(off.z)
                                    ? Vec3(off.x > 0 ? 1.f : -1.f, 0, 0)
                                    : Vec3(0, 0, off.z > 0 ? 1.f : -1.f);
          Vec3 behind = bear - edgeward * PUSH_STANDOFF;
          behind.x = std::clamp(behind.x, center.x - ON_THE_FLOOR, center.x + ON_THE_FLOOR);
          behind.z = std::clamp(behind.z, center.z - ON_THE_FLOOR, center.z + ON_THE_FLOOR);
          if (Length(Horizontal(behind - at)) > 1) {
            GoRoundTheHole(*zavori, center, behind);
          } else {
            SteerToward(*zavori, bear, TURNING_PUSH);
          }
          const float near = Length(Horizontal(bear - at));
          const bool isLinedUp = Dot(Normalized(Horizontal(bear - at)), edgeward) > LINED_UP;
          if (!boss->IsDodging() && !zavori->IsAttacking() &&
              ((near < PUSH_REACH && isLinedUp) || near < TOO_NEAR))
            _driver.Press("Attack");
          return false;
        }
        // Off the lines of its jumps, which run along the edges and the diagonals: on an axis,
        // on the side away from it, facing it.
        const Vec3 from = Horizontal(at - center);
        const float angle = std::atan2(from.x, from.z);
        const float away = std::atan2(-out.x, -out.z);
        const float lower = std::floor(away / (PI / 2)) * (PI / 2);
        const float post = std::abs(std::remainder(lower - angle, 2 * PI)) <
                                   std::abs(std::remainder(lower + PI / 2 - angle, 2 * PI))
                               ? lower
                               : lower + PI / 2;
        const Vec3 goal = center + Vec3(std::sin(post), 0, std::cos(post)) * WAIT_RING;
        if (Length(Horizontal(goal - at)) > 1.5f) {
          GoRoundTheHole(*zavori, center, goal);
        } else {
          SteerToward(*zavori, bear, FACING_PUSH);
        }
        return false;
      },
      timeout);
  _driver.Stick({0, 0});
  Pilot(_driver).HearOut();
}

}  // namespace Qel
