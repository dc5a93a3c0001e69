#include "game/creatures/TurtleFight.h"

#include <gtest/gtest.h>

#include "engine/world/Object.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float CIRCLE_RADIUS = 17;
constexpr float CIRCLE_LEAD = 0.6f;    // radians ahead of the bear
constexpr float TAKE_OFF = 4.5f;       // from the middle of the shell
constexpr float OVER_THE_BACK = 3.3f;  // above the turtle's feet
constexpr float ON_TOP = 1.3f;

using State = TurtleBoss::TurtleBossState;

bool IsStompable(const TurtleBoss& turtle) {
  return turtle.GetState() == State::Stunned && !turtle.IsInvulnerable();
}

}  // namespace

TurtleBoss& FindTurtle() { return *Ref(FindFirst<TurtleBoss>()); }

void WalkUpToTheTurtle(Driver& driver) {
  driver.Walk(-60, 84);
  driver.Walk(-60, 96);
}

void WakeTheTurtle(Driver& driver) {
  driver.Press("Jump");
  driver.Wait(1);
}

void TurtleFighter::FightDownTo(int health, float timeout) {
  _driver.WaitUntil(
      "the turtle's health to drop to " + std::to_string(health),
      [&] {
        const TurtleBoss* turtle = FindFirst<TurtleBoss>();
        if (!turtle || turtle->GetHealth() <= health) return true;
        Step();
        return false;
      },
      timeout);
  _driver.Release("Attack");
  _driver.Stick({0, 0});
  _move = Move::Circle;
}

void TurtleFighter::Step() {
  const TurtleBoss* turtle = FindFirst<TurtleBoss>();
  const PlayerBearController& bear = Driver::Bear();
  if (!turtle || bear.IsPlayerDead()) return _driver.Stick({0, 0});
  if (!IsStompable(*turtle)) {
    if (_move == Move::Stomp) _driver.Release("Attack");
    _move = Move::Circle;
    return Circle();
  }
  if (_move == Move::Circle) _move = Move::Climb;
  if (_move == Move::Climb) return Climb(*turtle);
  if (bear.IsGrounded()) {
    _driver.Release("Attack");
    _move = Move::Climb;
  }
}

// Round the middle, ahead of itself, so that a charge at where it stood goes by behind it.
void TurtleFighter::Circle() {
  const TurtleBoss& turtle = FindTurtle();
  const Vec3 center = turtle.GetArenaCenterPosition();
  const Vec3 from = Driver::Bear().GetPosition() - center;
  const float angle = std::atan2(from.x, from.z) + CIRCLE_LEAD;
  _driver.SteerToward(center.x + CIRCLE_RADIUS * std::sin(angle),
                      center.z + CIRCLE_RADIUS * std::cos(angle));
}

void TurtleFighter::Climb(const TurtleBoss& turtle) {
  const PlayerBearController& bear = Driver::Bear();
  const Vec3 back = turtle.GetCharacterRoot().Position();
  const float distance = _driver.SteerToward(back.x, back.z);
  if (bear.IsGrounded()) {
    _hasDoubleJumped = false;
    if (distance < TAKE_OFF) _driver.Press("Jump");
    return;
  }
  if (!_hasDoubleJumped && bear.GetVerticalVelocity() < 2) {
    _driver.Press("Jump");
    _hasDoubleJumped = true;
  }
  if (bear.GetPosition().y > back.y + OVER_THE_BACK && distance < ON_TOP) {
    _driver.Hold("Attack");
    _move = Move::Stomp;
  }
}

}  // namespace Qel
