#include "drive/RatFighter.h"

#include <cmath>

#include "drive/Driver.h"
#include "engine/world/Object.h"
#include "game/creatures/bosses/RatBoss.h"
#include "game/player/PlayerBearController.h"
#include "game/player/PlayerStateType.h"

namespace Qel {
namespace {

using State = RatBoss::RatBossState;

constexpr float SAFE_RADIUS = 40.5f;   // beyond the head and the paws, short of the wall
constexpr float SLAM_WATCH = 37.5f;    // in line with a slam, just out of its reach
constexpr float PUNCH_RADIUS = 33.6f;  // at the tip of a head that lies on the walkway
constexpr float STEP_ANGLE = 25;       // degrees along the ring toward where it goes
constexpr float TAIL_JUMP_FROM = 20, TAIL_JUMP_TO = 75;  // degrees ahead of the tail
constexpr float TAIL_WINDUP_CLEARANCE = 25;              // degrees off the tail as it comes down

float AngleAbout(Vec3 center, Vec3 place) {
  return std::atan2(place.x - center.x, place.z - center.z) * RAD_TO_DEG;
}

/// From a to b, the short way round, in -180..180.
float Turn(float a, float b) { return std::remainder(b - a, 360.0f); }

float Yaw(const RatBoss& rat) { return EulerAngles(rat.GetObject().Rotation()).y; }

}  // namespace

void RatFighter::Step(const RatBoss& rat) {
  const PlayerBearController& bear = Driver::Bear();
  if (bear.IsPlayerDead()) return _driver.Stick({0, 0});
  if (bear.IsInState(PlayerStateType::LedgeGrab)) return _driver.Press("Jump");
  const Vec3 center = rat.GetObject().Position();
  const float at = AngleAbout(center, bear.GetPosition());
  const float facing = Yaw(rat);

  if (rat.GetState() == State::HeadSlam) {
    if (!rat.IsInvulnerable()) {
      GoRound(rat, facing, PUNCH_RADIUS);
      const Vec3 head = rat.GetHead().Position();
      if (Length(Horizontal(head - bear.GetPosition())) < 9 && bear.IsGrounded())
        _driver.Press("Attack");
      return;
    }
    return GoRound(rat, rat.GetTargetRotation(), SLAM_WATCH);
  }
  // Between the posts, which stand on the diagonals.
  float spot = std::round(at / 90) * 90;
  if (rat.GetState() == State::TailSpin && !rat.IsRotating() &&
      std::abs(Turn(facing + 180, spot)) < TAIL_WINDUP_CLEARANCE)
    spot += 90;
  GoRound(rat, spot, SAFE_RADIUS);
  JumpTheTail(rat);
}

void RatFighter::GoRound(const RatBoss& rat, float angle, float radius) {
  const Vec3 center = rat.GetObject().Position();
  const Vec3 bear = Driver::Bear().GetPosition();
  const float at = AngleAbout(center, bear);
  const float step = std::clamp(Turn(at, angle), -STEP_ANGLE, STEP_ANGLE);
  const float toward = (at + step) * DEG_TO_RAD;
  const Vec3 goal = center + Vec3(std::sin(toward), 0, std::cos(toward)) * radius;
  if (_driver.SteerToward(goal.x, goal.z) < 0.4f) _driver.Stick({0, 0});
}

// The tail turns with the rat, so it comes to a bear a little ahead of it in the turn.
void RatFighter::JumpTheTail(const RatBoss& rat) {
  const PlayerBearController& bear = Driver::Bear();
  if (!rat.IsRotating() || !bear.IsGrounded()) return;
  const float tail = Yaw(rat) + 180;
  const float ahead = Turn(tail, AngleAbout(rat.GetObject().Position(), bear.GetPosition()));
  if (ahead > TAIL_JUMP_FROM && ahead < TAIL_JUMP_TO) _driver.Press("Jump");
}

}  // namespace Qel
