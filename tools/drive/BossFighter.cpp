#include "drive/BossFighter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "drive/Driver.h"
#include "drive/Pilot.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "game/creatures/bosses/GuardianBoss.h"
#include "game/creatures/bosses/RatBoss.h"
#include "game/creatures/bosses/TurtleBoss.h"
#include "game/creatures/bosses/YetiBoss.h"
#include "game/player/PlayerBearController.h"
#include "game/player/PlayerStateType.h"
#include "game/world/collectibles/CageKey.h"
#include "game/world/collectibles/KeysManager.h"

namespace Qel {
namespace {

constexpr int LOOKING_INTERVAL = 10;  // frames between looks for a boss that is not there
constexpr float CIRCLE_RADIUS = 15;
constexpr float CIRCLE_LEAD = 0.6f;    // the most, in radians, that it aims ahead of the bear
constexpr float CHARGE_CLEARANCE = 7;  // from the line of a charge
constexpr float ROCK_CLEARANCE = 3;
constexpr float GET_OFF = 6;           // from the middle of the shell
constexpr float TAKE_OFF = 4.5f;       // from the middle of the shell
constexpr float OVER_THE_BACK = 3.3f;  // above the turtle's feet
constexpr float ON_TOP = 1.3f;
constexpr float TIME_TO_STOMP = 3;          // seconds, from anywhere in the arena
constexpr Vec3 YETI_POST{50, 0, -60};       // where the bear waits out the yeti's attacks
constexpr float SNOWBALL_MOVING = 0.3f;     // in a frame, when it has been thrown
constexpr float SNOWBALL_CLEARANCE = 3.5f;  // from its line
constexpr float YETI_REACH = 1;             // before its front, where a punch lands
constexpr float WAVE_NEAR = 1.5f;           // the gap to a wave at which the bear jumps
constexpr float WAVE_FAR = 4.5f;

/// Still on its way down, or striking; a rock that has struck is harmless.
bool IsDangerous(const Object& rock) {
  const Object* stone = rock.Find("Rock");
  const Object* crush = rock.Find("Rock/Crush");
  return !stone || !crush || stone->LocalPosition().y > 0.05f || crush->IsActiveSelf();
}

bool IsStompable(const TurtleBoss& turtle) {
  return turtle.GetState() == TurtleBoss::TurtleBossState::Stunned && !turtle.IsInvulnerable();
}

}  // namespace

void BossFighter::FightDownTo(int health, float timeout) {
  _driver.WaitUntil(
      "the boss's health to drop to " + std::to_string(health),
      [&] {
        const BossBase* boss = Boss();
        if (!boss || boss->GetHealth() <= health) return true;
        Step();
        return false;
      },
      timeout);
  _driver.Release("Attack");
  _driver.Stick({0, 0});
  _move = Move::Circle;
}

void BossFighter::TakeTheKey() {
  const bool wasTheGuardian = _guardian.Get() != nullptr;
  _driver.WaitUntil(
      "the boss to go", [&] { return !Boss(); }, 10);
  Pilot(_driver).HearOut();
  const CageKey* key = nullptr;
  for (const CageKey* candidate : FindAll<CageKey>(Inactive::Include)) {
    if (candidate->GetKeyType() != CageKey::KeyType::Boss) continue;
    // The bear may have stood where it fell.
    if (Driver::Bear().keysManager->HasKey(candidate->keyID)) return;
    if (!candidate->IsCollected()) key = candidate;
  }
  if (!key) throw std::runtime_error("no key where the boss was: " + _driver.Status());
  const Vec3 place = key->GetObject().Position();
  _driver.WaitUntil(
      "the boss's key",
      [&] {
        _driver.SteerToward(place.x, place.z);
        return key->IsCollected();
      },
      20);
  _driver.Stick({0, 0});
  if (wasTheGuardian) _guardianFighter.BeatTheMinionsLeft();
}

template <class Kind>
Kind* BossFighter::Kept(Ref<Kind>& kept, int64_t& lookedFor) {
  if (kept && kept->GetObject().IsActive()) return kept;
  if (Time::FrameCount() < lookedFor + LOOKING_INTERVAL) return nullptr;
  lookedFor = Time::FrameCount();
  kept = FindFirst<Kind>();
  return kept;
}

TurtleBoss* BossFighter::Turtle() { return Kept(_turtle, _turtleLookedFor); }
YetiBoss* BossFighter::Yeti() { return Kept(_yeti, _yetiLookedFor); }

BossBase* BossFighter::Boss() {
  if (TurtleBoss* turtle = Turtle()) return turtle;
  if (YetiBoss* yeti = Yeti()) return yeti;
  if (RatBoss* rat = Rat()) return rat;
  return Guardian();
}

RatBoss* BossFighter::Rat() { return Kept(_rat, _ratLookedFor); }
GuardianBoss* BossFighter::Guardian() { return Kept(_guardian, _guardianLookedFor); }

void BossFighter::Step() {
  const PlayerBearController& bear = Driver::Bear();
  if (const RatBoss* rat = Rat()) return _ratFighter.Step(*rat);
  if (GuardianBoss* guardian = Guardian(); guardian && !Turtle() && !Yeti())
    return _guardianFighter.Step(*guardian);
  if (const YetiBoss* yeti = Yeti(); yeti && !Turtle()) {
    if (bear.IsPlayerDead()) return _driver.Stick({0, 0});
    if (bear.IsInState(PlayerStateType::LedgeGrab)) return _driver.Press("Jump");
    return FightTheYeti(*yeti);
  }
  const TurtleBoss* turtle = Turtle();
  if (!turtle || bear.IsPlayerDead()) return _driver.Stick({0, 0});
  // A wall or the cage caught the bear in passing.
  if (bear.IsInState(PlayerStateType::LedgeGrab)) return _driver.Press("Jump");

  const Vec3 position = turtle->GetCharacterRoot().Position();
  if (Time::Delta() > 0) _turtleVelocity = (position - _lastTurtlePosition) / Time::Delta();
  _lastTurtlePosition = position;

  if (!IsStompable(*turtle))
    _stunStart = -1;
  else if (_stunStart < 0)
    _stunStart = Time::Now();

  if (!_stomps || !IsStompable(*turtle) || (_move == Move::Climb && !HasTimeToStomp(*turtle))) {
    if (_move == Move::Stomp) _driver.Release("Attack");
    _move = Move::Circle;
    return Circle(*turtle);
  }
  if (_move == Move::Circle) _move = Move::Climb;
  if (_move == Move::Climb) return Climb(*turtle);
  if (bear.IsGrounded()) {
    _driver.Release("Attack");
    _move = Move::Climb;
  }
}

bool BossFighter::HasTimeToStomp(const TurtleBoss& turtle) const {
  return Time::Now() - _stunStart < turtle.GetStunDuration() - TIME_TO_STOMP;
}

// Along a ring round the middle, toward the side away from the turtle, and off the line of a
// charge that comes its way.
void BossFighter::Circle(const TurtleBoss& turtle) {
  const Vec3 center = turtle.GetArenaCenterPosition();
  const Vec3 bear = Driver::Bear().GetPosition();
  const Vec3 shell = turtle.GetCharacterRoot().Position();
  const Vec3 offShell = Horizontal(bear - shell);
  if (Length(offShell) < GET_OFF) {
    // On it or beside it, it would be caught by the next charge.
    const Vec3 goal =
        bear + (Length(offShell) > 0.1f ? Normalized(offShell) : Vec3(0, 0, 1)) * GET_OFF;
    _driver.SteerToward(goal.x, goal.z);
    return;
  }

  const Vec3 from = bear - center, turtleFrom = shell - center;
  const float angle = std::atan2(from.x, from.z);
  const float away = std::atan2(-turtleFrom.x, -turtleFrom.z);
  const float turn = std::remainder(away - angle, 2 * PI);
  const float step = std::clamp(turn, -CIRCLE_LEAD, CIRCLE_LEAD);
  Vec3 goal = center + Vec3(std::sin(angle + step), 0, std::cos(angle + step)) * CIRCLE_RADIUS;

  const Vec3 heading = Horizontal(_turtleVelocity);
  if (Length(heading) > 0.5f) {
    const Vec3 along = Normalized(heading), toBear = Horizontal(bear - shell);
    const Vec3 across = toBear - along * Dot(toBear, along);
    if (Dot(toBear, along) > 0 && Length(across) < CHARGE_CLEARANCE) {
      const Vec3 side = Length(across) > 0.1f ? Normalized(across) : Vec3(along.z, 0, -along.x);
      goal = bear + side * CHARGE_CLEARANCE;
    }
  }
  goal += AwayFromRocks(turtle, bear) * ROCK_CLEARANCE;
  _driver.SteerToward(goal.x, goal.z);
}

Vec3 BossFighter::AwayFromRocks(const TurtleBoss& turtle, Vec3 place) {
  Vec3 away{0, 0, 0};
  for (const Object* rock : turtle.GetFallingRocks()) {
    if (!IsDangerous(*rock)) continue;
    const Vec3 off = Horizontal(place - rock->Position());
    if (Length(off) < ROCK_CLEARANCE) away += Length(off) > 0.1f ? Normalized(off) : Vec3(1, 0, 0);
  }
  return away;
}

void BossFighter::Climb(const TurtleBoss& turtle) {
  const PlayerBearController& bear = Driver::Bear();
  const Vec3 back = turtle.GetCharacterRoot().Position();
  if (bear.IsGrounded()) {
    // Not under a rock, and not up onto a back that one is about to fall on.
    const Vec3 dodge = AwayFromRocks(turtle, bear.GetPosition());
    if (Length(dodge) > 0) {
      const Vec3 goal = bear.GetPosition() + dodge * ROCK_CLEARANCE;
      _driver.SteerToward(goal.x, goal.z);
      return;
    }
    const float distance = Length(Horizontal(back - bear.GetPosition()));
    if (distance < TAKE_OFF + ROCK_CLEARANCE && Length(AwayFromRocks(turtle, back)) > 0)
      return _driver.Stick({0, 0});
  }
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

void BossFighter::FightTheYeti(const YetiBoss& yeti) {
  const PlayerBearController& bear = Driver::Bear();
  const Vec3 front = yeti.GetCharacterRoot().Position() + Vec3(0, 0, YETI_REACH + 1.8f);
  if (yeti.GetState() == YetiBoss::YetiBossState::Stunned && !yeti.IsInvulnerable()) {
    if (_driver.SteerToward(front.x, front.z) < 1 && bear.IsGrounded()) _driver.Press("Attack");
    return;
  }
  // Out of the line of a snowball in flight, sideways; else at the middle, where the side waves
  // meet and one jump clears both.
  const Vec3 ball = yeti.GetSnowball().Position();
  const bool isFlying = Time::Delta() > 0 && Distance(ball, _lastSnowball) > SNOWBALL_MOVING;
  _lastSnowball = ball;
  const Vec3 at = bear.GetPosition();
  if (isFlying) {
    const Vec3 along = Horizontal(yeti.GetSnowball().Forward());
    const Vec3 off = Horizontal(at - ball);
    const Vec3 side =
        off - (Length(along) > 0 ? Normalized(along) : VEC_FORWARD) * Dot(off, Normalized(along));
    if (Dot(off, along) > 0 && Length(side) < SNOWBALL_CLEARANCE) {
      const Vec3 away = Length(side) > 0.1f ? Normalized(side) : Vec3(1, 0, 0);
      const Vec3 goal = at + away * SNOWBALL_CLEARANCE;
      _driver.SteerToward(goal.x, goal.z);
      return JumpTheWaves(yeti);
    }
  }
  if (_driver.SteerToward(YETI_POST.x, YETI_POST.z) < 0.5f) _driver.Stick({0, 0});
  JumpTheWaves(yeti);
}

// A wave is 1.2 high; a jump begun a little before it reaches the bear clears it.
void BossFighter::JumpTheWaves(const YetiBoss& yeti) {
  const PlayerBearController& bear = Driver::Bear();
  if (!bear.IsGrounded()) return;
  const Vec3 at = bear.GetPosition();
  const auto& waves = yeti.GetGroundAttacks();
  const auto isNear = [](float gap) { return gap > WAVE_NEAR && gap < WAVE_FAR; };
  bool jump = false;
  if (waves[0]) jump |= isNear(at.z - waves[0]->Position().z);
  if (waves[1]) jump |= isNear(waves[1]->Position().x - at.x);
  if (waves[2]) jump |= isNear(at.x - waves[2]->Position().x);
  if (jump) _driver.Press("Jump");
}

}  // namespace Qel
