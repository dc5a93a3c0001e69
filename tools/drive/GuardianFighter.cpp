#include "drive/GuardianFighter.h"

#include "drive/Driver.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "game/creatures/bosses/GuardianBoss.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "game/player/PlayerBearController.h"
#include "game/player/PlayerStateType.h"
#include "game/world/mechanisms/PlateReceivers.h"

namespace Qel {
namespace {

using State = GuardianBoss::GuardianBossState;

constexpr float SLAB_AHEAD = 4.5f;      // from its plate, where the slab lands
constexpr float WAIT_BEHIND = 2.2f;     // from the plate's middle, away from the slab
constexpr float UNDER_THE_SLAB = 2.8f;  // from where it lands, to the guardian's middle
constexpr float ON_THE_PLATE = 0.6f;
constexpr float SLAB_TIME = 4.5f;  // seconds before a plate can drop its slab again
constexpr float WAVE_HOP = 1.8f;   // from the wave's edge, when the bear takes off
constexpr float MINION_REACH = 3.5f;
constexpr float MINION_SEARCH = 15;    // about the bear, for minions still after it
constexpr float MINION_PATIENCE = 40;  // seconds

Vec3 SlabSpot(const DesertBossButton& plate) {
  const Object& object = plate.GetObject();
  return object.Position() + object.Forward() * SLAB_AHEAD;
}

bool IsUp(const GuardianBoss& guardian) {
  const State state = guardian.GetState();
  return state == State::Moving || state == State::NearAttack || state == State::GroundAttack;
}

}  // namespace

void GuardianFighter::Step(const GuardianBoss& guardian) {
  const PlayerBearController& bear = Driver::Bear();
  if (bear.IsPlayerDead()) return _driver.Stick({0, 0});
  if (bear.IsInState(PlayerStateType::LedgeGrab)) return _driver.Press("Jump");
  if (!_plate || _plateChosenAtHealth != guardian.GetHealth()) ChoosePlate(guardian);
  if (!_plate) return _driver.Stick({0, 0});

  HopOverWaves();
  if (FendOffMinions()) return;
  const Object& plate = _plate->GetObject();
  const Vec3 slab = SlabSpot(*_plate);
  const Vec3 outward = Normalized(Horizontal(plate.Position() - slab));
  const Vec3 wait = plate.Position() + outward * WAIT_BEHIND;
  const bool ready = Time::Now() - _steppedOnAt > SLAB_TIME;
  const bool under = Length(Horizontal(guardian.GetObject().Position() - slab)) < UNDER_THE_SLAB;
  if (IsUp(guardian) && !guardian.IsInvulnerable() && ready && under) {
    const Vec3 middle = plate.Position();
    if (_driver.SteerToward(middle.x, middle.z) < ON_THE_PLATE) _steppedOnAt = Time::Now();
    return;
  }
  if (_driver.SteerToward(wait.x, wait.z) < 0.4f) _driver.Stick({0, 0});
}

// A fennec at the bear's heels is dealt with first.
bool GuardianFighter::FendOffMinions() {
  const Vec3 bear = Driver::Bear().GetPosition();
  for (const EnemyBase* enemy : FindAll<EnemyBase>()) {
    if (enemy->isDead) continue;
    const Vec3 at = enemy->GetObject().Position();
    if (Length(Horizontal(at - bear)) > MINION_REACH) continue;
    _driver.SteerToward(at.x, at.z);
    _driver.Press("Attack");
    return true;
  }
  return false;
}

void GuardianFighter::BeatTheMinionsLeft() {
  _driver.WaitUntil(
      "the guardian's minions to be beaten",
      [&] {
        const Vec3 bear = Driver::Bear().GetPosition();
        if (!EnemyBase::IsAnyAngryEnemyNearby(bear, MINION_SEARCH)) return true;
        const EnemyBase* nearest = nullptr;
        for (const EnemyBase* enemy : FindAll<EnemyBase>()) {
          if (enemy->isDead) continue;
          const float distance = Length(Horizontal(enemy->GetObject().Position() - bear));
          if (distance > MINION_SEARCH) continue;
          if (!nearest || distance < Length(Horizontal(nearest->GetObject().Position() - bear)))
            nearest = enemy;
        }
        if (!nearest) return true;
        const Vec3 at = nearest->GetObject().Position();
        if (_driver.SteerToward(at.x, at.z) < MINION_REACH) _driver.Press("Attack");
        return false;
      },
      MINION_PATIENCE);
  _driver.Stick({0, 0});
}

// The plate nearest the bear, so that the guardian, coming at it, walks under that plate's slab.
void GuardianFighter::ChoosePlate(const GuardianBoss& guardian) {
  _plateChosenAtHealth = guardian.GetHealth();
  const Vec3 bear = Driver::Bear().GetPosition();
  _plate = nullptr;
  float best = 0;
  for (DesertBossButton* plate : FindAll<DesertBossButton>()) {
    const float distance = Length(Horizontal(plate->GetObject().Position() - bear));
    if (!_plate || distance < best) {
      _plate = plate;
      best = distance;
    }
  }
}

// Over a wave's edge with a double jump, which lifts it higher than the wave reaches.
void GuardianFighter::HopOverWaves() {
  const PlayerBearController& bear = Driver::Bear();
  if (bear.IsGrounded()) _hasDoubleJumped = true;
  for (const GuardianGroundAttack* wave : FindAll<GuardianGroundAttack>()) {
    const float reach = Length(Horizontal(bear.GetPosition() - wave->GetObject().Position()));
    const float edge = reach - wave->GetRadius();
    if (edge < 0 || edge > WAVE_HOP) continue;
    if (bear.IsGrounded()) {
      _driver.Press("Jump");
      _hasDoubleJumped = false;
    }
    return;
  }
  if (!bear.IsGrounded() && !_hasDoubleJumped && bear.GetVerticalVelocity() < 2) {
    _driver.Press("Jump");
    _hasDoubleJumped = true;
  }
}

}  // namespace Qel
