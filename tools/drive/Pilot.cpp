/*
 * Carries out jumps, swims and conversations as chains of waits on the Driver, whose conditions
 * steer or press on each pass and then report whether that stage is over. A jump goes through
 * run-up, take-off, top and landing in that order, with the button held or let go between stages.
 * Place is asked anew throughout, so the bear follows a moving target.
 */
#include "drive/Pilot.h"

#include "engine/physics/Physics.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float PATIENCE = 12;  // seconds for one manoeuvre

Vec3 WayTo(Vec3 goal) { return goal - Driver::Bear().GetPosition(); }
bool IsIn(PlayerStateType state) { return Driver::Bear().GetPlayerState() == state; }

}  // namespace

bool Pilot::IsTimeToTakeOff(Vec3 goal) {
  constexpr float SHORT_HOP = 3, EDGE_AHEAD = 0.7f, WALL_AHEAD = 2.2f;
  const PlayerBearController& bear = Driver::Bear();
  const Vec3 way = Horizontal(WayTo(goal)), ahead = Normalized(way),
             waist = bear.GetPosition() + VEC_UP * 0.8f;
  // Time to jump when the goal is within 3 units, a wall stands within 2.2 ahead, or the ground
  // ends. The downward ray starts 0.8 above the bear's position and is 1.6 long, so a drop of more
  // than 0.8 counts as an edge.
  return Length(way) < SHORT_HOP ||
         Physics::Raycast(waist, ahead, WALL_AHEAD, bear.GetGroundLayers()) ||
         !Physics::Raycast(waist + ahead * EDGE_AHEAD, VEC_DOWN, 1.6f, bear.GetGroundLayers());
}

void Pilot::SteerInFlight(Vec3 goal) {
  constexpr float FORESIGHT = 0.1f;  // seconds
  if (IsIn(PlayerStateType::Climb)) return _driver.Stick({0, 1});
  // Aims short by a tenth of a second's travel: at 6 units a second the aim moves back 0.6, which
  // eases the stick before the bear overshoots.
  const Vec3 aim = goal - Driver::Bear().GetCurrentVelocity() * FORESIGHT;
  _driver.SteerToward(aim.x, aim.z);
}

void Pilot::JumpTo(const std::function<Vec3()>& place) {
  constexpr float REACH_OF_A_FALL = 2.5f, MOST_MISS = 2.5f;
  const PlayerBearController& bear = Driver::Bear();
  const auto fly = [&](const std::string& what, const std::function<bool()>& isOver) {
    _driver.WaitUntil(
        what,
        [&] {
          SteerInFlight(place());
          return isOver() || !bear.IsActive();
        },
        PATIENCE);
  };

  fly("the run-up", [&] {
    return (bear.IsGrounded() || IsIn(PlayerStateType::SwimSurface)) && IsTimeToTakeOff(place());
  });
  _driver.Hold("Jump");
  fly("the take-off", [&] { return !bear.IsGrounded() && bear.GetVerticalVelocity() > 3; });
  fly("the top of the jump", [&] { return bear.GetVerticalVelocity() <= 0; });
  // Let go for two frames, so that holding it again counts as a second press.
  _driver.Release("Jump");
  _driver.Frames(2);

  const Vec3 way = WayTo(place());
  // A goal 1 below and 2 away is left to the fall; a higher or farther one gets the second jump.
  if (IsIn(PlayerStateType::InAir) && (way.y > -0.3f || Length(Horizontal(way)) > REACH_OF_A_FALL))
    _driver.Hold("Jump");
  fly("the landing", [&] {
    if (IsIn(PlayerStateType::LedgeGrab)) {
      _driver.Release("Jump");
      _driver.Frames(2);
      _driver.Press("Jump");
    }
    return bear.IsGrounded() || bear.IsInWater() || CinematicManager::IsCinematicRunning();
  });
  _driver.Release("Jump");
  _driver.Stick({0, 0});
  _driver.Frames(2);
  if (Length(WayTo(place())) > MOST_MISS)
    throw std::runtime_error("the jump missed: " + _driver.Status());
}

void Pilot::SwimTo(Vec3 place) {
  constexpr float NEAR_ENOUGH = 1, SLOWEST_SPEED = 2;
  const auto swim = [&] {
    _driver.SteerToward(place.x, place.z);
    const Vec3 way = WayTo(place);
    // Attack dives from the surface; under water, Jump strokes upward while the bear rises slowly.
    if (IsIn(PlayerStateType::SwimSurface) && way.y < -NEAR_ENOUGH) _driver.Press("Attack");
    if (IsIn(PlayerStateType::SwimUnderwater) && way.y > 0.3f &&
        Driver::Bear().GetVerticalVelocity() < 1.5f)
      _driver.Press("Jump");
    return Length(way) < NEAR_ENOUGH || CinematicManager::IsCinematicRunning();
  };
  _driver.WaitUntil("the end of the swim", swim, PATIENCE + Length(WayTo(place)) / SLOWEST_SPEED);
  _driver.Stick({0, 0});
}

void Pilot::HearOut() {
  constexpr float QUIET_TIME = 0.6f;
  float lastBusy = Time::Real();
  _driver.WaitUntil("the bear to be free", [&] {
    const bool isListening = CinematicManager::IsCinematicRunning();
    if (isListening) _driver.Press("Attack");
    // Any busy moment restarts the 0.6 s, so a short gap between two cinematics doesn't end the
    // wait. A missing bear counts as busy, and is tested before Bear is called.
    if (isListening || !QelBehaviour::localPlayer || !Driver::Bear().IsActive())
      lastBusy = Time::Real();
    return Time::Real() - lastBusy > QUIET_TIME;
  });
}

}  // namespace Qel
