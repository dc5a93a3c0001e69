/*
 * Moves the bear through water with a light gravity, strokes that add speed in bursts, and a store
 * of air that runs down. UpdateState first makes sure there is still water to swim in, then takes
 * input, and spends air only if the bear stays in this state. Water, swim clock, current and drag
 * all come from the surface state, which must therefore know its water before this state is
 * entered. The air level outlives the state: entering does not refill it, so a new dive starts
 * with what is left.
 */
#include "game/player/states/traversal/PlayerStateSwimUnderwater.h"

#include "engine/motor/CharacterMotor.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/helpers/VectorExtensions.h"
#include "game/menus/hud/OxygenMeterUI.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerSoundController.h"
#include "game/player/states/action/PlayerStateStomp.h"
#include "game/player/states/basic/PlayerStateInAir.h"
#include "game/player/states/traversal/PlayerStateSwimSurface.h"
#include "game/world/water/WaterController.h"

namespace Qel {
namespace {

constexpr float UNDERWATER_GRAVITY = 4;
constexpr float MAX_SINK_SPEED = 5;  // also upward
constexpr float CEILING_BOUNCE_FACTOR = 0.5f;
constexpr float SURFACING_DEPTH = 1;  // of the feet

constexpr float SWIM_UP_FORCE = 4;
constexpr float MIN_STROKE_SPEED = 2;
constexpr float SWIM_FORWARD_FORCE = 3;
constexpr float MAX_SWIM_FORWARD_FORCE = 5;
constexpr float LIFT_OFF_BED = 0.1f;

constexpr float OXYGEN_REFILL_RATE = 8;
constexpr float OXYGEN_AFTER_DROWNING = 5;

constexpr float ROTATION_SPEED = 250;
constexpr float MAX_PITCH = 45;
constexpr float PITCH_RATE = 2;

OxygenMeterUI* MeterOf(const PlayerBearController& bear) {
  // Only the local player's bear drives the meter. Callers must expect null for other bears, or
  // when there is no game object.
  return bear.IsLocalPlayer() && QelBehaviour::game ? QelBehaviour::game->oxygenMeter.Get()
                                                    : nullptr;
}

}  // namespace

void PlayerStateSwimUnderwater::OnEnterState(State previousState) {
  _waterController = stateMachine.swimSurfaceState.GetWater();
  Anim().PlayAnimSmooth("swim_underwater", 0.25f);
  _animatedLookDirection = 0;
  myPlayer.SetRotationSpeed(ROTATION_SPEED);
  // A bear coming from the surface keeps its running clock, so the current stays at the strength
  // it had built up.
  if (previousState != State::SwimSurface) stateMachine.swimSurfaceState.MarkSwimStartTime();
}

void PlayerStateSwimUnderwater::OnExitState(State nextState) {
  Anim().SetAnimatorPlaybackSpeed(1);
  myPlayer.SetRotationSpeed(PlayerBearController::BASE_ROTATION_SPEED);
  Attack().canAttack = true;
  // Going to the surface stays within the same swim, so the push out of the water is left for the
  // surface state's own exit.
  if (nextState != State::SwimSurface) stateMachine.swimSurfaceState.CarryOutWithCurrent(VEC_UP);
}

void PlayerStateSwimUnderwater::UpdateState(float deltaTime) {
  if (!_waterController || !stateMachine.swimSurfaceState.IsInSwimmableBounds()) {
    return stateMachine.GoToNextAppropriateState();
  }
  if (inputController.IsJumpInputPressed()) Stroke();
  // Tested after the stroke, since it is the upward speed that lets a bear near the surface break
  // through.
  if (IsBreakingSurface()) return GoTo(State::SwimSurface);
  if (inputController.IsAttackInputHeld() && stateMachine.stompState.CanPlayerStomp()) {
    return GoTo(State::Stomp);
  }
  UpdateOxygenLevel(deltaTime);
}

void PlayerStateSwimUnderwater::Stroke() {
  // Sinking at 5 would leave -1, so the minimum lifts it to 2; from rest a stroke gives 4. Rising
  // at 3 gives 7, which UpdateDesiredVelocity cuts to 5.
  myPlayer.SetVerticalVelocity(
      std::max(myPlayer.GetVerticalVelocity() + SWIM_UP_FORCE, MIN_STROKE_SPEED));
  const Vec2 push = myPlayer.GetAdditionalForce() + ToFlatVector2(Forward()) * SWIM_FORWARD_FORCE;
  // A push that would reach 5 is refused whole, not shortened. From rest the first stroke gives 3,
  // and another in the same direction counts only once drag has brought that below 2.
  if (Length(push) < MAX_SWIM_FORWARD_FORCE) myPlayer.SetAdditionalForce(ToFlatVector3XZ(push));
  // Leaving the bed takes both steps: release from the ground, and a small lift clear of it.
  if (myPlayer.HasAnyGround()) {
    Motor().ForceUnground();
    Motor().MoveTo(Motor().Position() + VEC_UP * LIFT_OFF_BED);
  }
  const char* stroke = _altSwimUpAnimation ? "swim_underwater_up_2" : "swim_underwater_up_1";
  Anim().PlayAnimWithTransition(stroke, "swim_underwater", 0.8f, 0.05f, 0.2f);
  _altSwimUpAnimation = !_altSwimUpAnimation;
}

bool PlayerStateSwimUnderwater::IsBreakingSurface() const {
  // Height alone is not enough. A bear that has just dived or is sinking past this depth must stay
  // under.
  return Motor().Position().y > _waterController->GetSurfaceHeight() - SURFACING_DEPTH &&
         myPlayer.GetVerticalVelocity() > 0;
}

void PlayerStateSwimUnderwater::UpdateDesiredVelocity(Vec3& velocity, float deltaTime) {
  float vertical = velocity.y;
  if (myPlayer.HasAnyGround()) {
    // Speed into the bed is dropped, so gravity starts from zero and does not build up while the
    // bear moves along the bottom.
    vertical = 0;
    Motor().ForceUnground();
  }
  // Rising at 4 into a ceiling turns into sinking at 2.
  if (stateMachine.inAirState.DoesPlayerHitCeiling()) vertical *= -CEILING_BOUNCE_FACTOR;
  vertical = Clamp(vertical - UNDERWATER_GRAVITY * deltaTime, -MAX_SINK_SPEED, MAX_SINK_SPEED);

  const float speed =
      Length(myPlayer.GetSmoothedMoveDirection()) * PlayerStateSwimSurface::SWIM_SPEED;
  // The stick's length sets only the speed; the direction is where the bear faces, so it swims in
  // an arc while it turns.
  velocity = Forward() * speed + VEC_UP * vertical + stateMachine.swimSurfaceState.GetWaterForce();
}

void PlayerStateSwimUnderwater::UpdateAdditionalForce(Vec2& force, Vec3& velocity,
                                                      float deltaTime) {
  stateMachine.swimSurfaceState.UpdateAdditionalForce(force, velocity, deltaTime);
}

void PlayerStateSwimUnderwater::OnAnimationUpdate() {
  // Sinking at 5 gives 1 and a pitch of 45 degrees nose down; rising at 5 gives the same nose up.
  const float sinking = Clamp(-myPlayer.GetVerticalVelocity() / MAX_SINK_SPEED, -1.0f, 1.0f);
  _animatedLookDirection = Lerp(_animatedLookDirection, sinking, PITCH_RATE * Time::Delta());
  Anim().root->Rotate(Euler(MAX_PITCH * _animatedLookDirection, 0, 0));
}

void PlayerStateSwimUnderwater::UpdateOxygenLevel(float deltaTime) {
  // The level may end a little below zero and then stays there. While the bear is invulnerable or
  // a cinematic runs, the damage waits, and it falls in the first step after both are over.
  if (_oxygenLevel >= 0) _oxygenLevel -= deltaTime;
  if (_oxygenLevel <= 0 && !myPlayer.IsInvulnerable() && !CinematicManager::IsCinematicRunning())
    Drown();
  ShowOxygenLevel();
}

void PlayerStateSwimUnderwater::Drown() {
  myPlayer.DamagePlayer(nullptr, /*ignoreKnock=*/true, /*ignoreCinematic=*/true);
  // Buys 5 seconds until the next damage. The meter is updated after this, so it shows a third
  // full and not empty.
  _oxygenLevel = OXYGEN_AFTER_DROWNING;
  Sfx().PlayUnderwaterDamageSound();
  if (OxygenMeterUI* meter = MeterOf(myPlayer)) meter->PlayOxygenFX();
}

void PlayerStateSwimUnderwater::RefillOxygenLevelUpdate(float deltaTime) {
  RefillOxygenAmount(OXYGEN_REFILL_RATE * deltaTime);
}

void PlayerStateSwimUnderwater::RefillOxygenAmount(float amount) {
  // At 8 per second, an empty store is full again in just under 2 seconds. The clamp also lifts a
  // level that had slipped below zero.
  _oxygenLevel = Clamp(_oxygenLevel + amount, 0.0f, MAX_OXYGEN_LEVEL);
  ShowOxygenLevel();
}

void PlayerStateSwimUnderwater::ShowOxygenLevel() const {
  if (OxygenMeterUI* meter = MeterOf(myPlayer))
    meter->SetOxygenValue(_oxygenLevel / MAX_OXYGEN_LEVEL);
}

}  // namespace Qel
