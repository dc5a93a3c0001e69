/*
 * Hovers briefly, then drops the bear at a fixed speed while it can still steer, and turns the
 * landing into an impact. UpdateDesiredVelocity advances the timer that separates hover from drop,
 * and UpdateState watches for ground, an early release, a ledge or a bouncy surface. Landing,
 * ledge and bounce all meet in OnStompImpact, which sets the rebound, strikes what is below and
 * around, and leaves the state. The boost check runs on after that as a routine of the player.
 */
#include "game/player/states/action/PlayerStateStomp.h"

#include "engine/motor/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/helpers/VectorExtensions.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerSoundController.h"
#include "game/player/states/basic/PlayerStateGrounded.h"
#include "game/player/states/basic/PlayerStateInAir.h"
#include "game/player/states/traversal/PlayerStateLedgeGrab.h"
#include "game/player/states/traversal/PlayerStateSwimSurface.h"
#include "game/player/states/traversal/PlayerStateSwimUnderwater.h"
#include "game/world/triggers/StompDetector.h"

namespace Qel {
namespace {

constexpr float MIN_ATTACK_PRESS_DURATION = 0.25f;
constexpr float GROUND_DISTANCE_FOR_STOMP_START = 1.5f;
constexpr float GROUND_DISTANCE_FOR_STOMP_CANCEL = 5;
constexpr float STOMP_FLOAT_TIME = 0.15f;
constexpr float STOMP_BOOST_THRESHOLD = 0.15f;  // the window for letting go, about the impact
constexpr float LEDGE_STOMP_CHECK_DISTANCE = 0.1f;

constexpr float HOVER_VELOCITY = 1;
constexpr float STOMP_VELOCITY = -30;
constexpr float STOMP_CANCEL_VELOCITY = -5;
constexpr float SMALL_BOUCE_JUMP_FORCE = 6.213f;
constexpr float STOMP_BOOST_JUMP_FORCE = 13.97925f;

constexpr float RECEIVER_REACH = 2;
constexpr float SHOCK_WAVE_RADIUS = 4;

}  // namespace

bool PlayerStateStomp::CanPlayerStomp() const {
  // The press must come after both the last impact and leaving the ground, so one long hold cannot
  // give two stomps and a press made before a jump gives none. With the ground left 0.6 seconds
  // ago, a press 0.4 old counts and one 0.7 old does not.
  const float sincePress = inputController.GetTimeSinceLastAttackPress();
  return inputController.GetAttackHeldDuration() > MIN_ATTACK_PRESS_DURATION &&
         sincePress < GetTimeSinceLastStompImpact() &&
         sincePress < myPlayer.GetTimeSinceGroundLeft() && !myPlayer.IsGrabbingObject() &&
         (Attack().canAttack || myPlayer.IsInState(State::SwimUnderwater)) &&
         myPlayer.GetGroundDistance() > GROUND_DISTANCE_FOR_STOMP_START;
}

void PlayerStateStomp::OnEnterState(State) {
  _stompDuration = 0;
  Anim().PlayAnimSmooth("stomp", 0.1f);
  Anim().SetAnimatorPlaybackSpeed(1);
  Sfx().PlayStompInitSound();
  Sfx().StartFallingWind();
}

void PlayerStateStomp::OnExitState(State) {
  // The flip started by an impact or a cancel is left to play; only the stomp's own animation is
  // replaced.
  if (Anim().GetState() == "stomp") Anim().PlayAnimSmooth("auto", 0.1f);
  Sfx().StopFallingWind();
}

void PlayerStateStomp::UpdateState(float deltaTime) {
  Sfx().UpdateFallingWindSpeed(myPlayer.GetVerticalVelocity());
  if (!myPlayer.IsGrounded()) {
    _fallingVerticalSpeed = myPlayer.GetVerticalVelocity();
  } else if (_stompDuration > STOMP_FLOAT_TIME) {
    OnStompImpact();
    // OnStompImpact returns early while collisions are ignored, so this is what ends such a stomp.
    return GoTo(State::InAir);
  }
  // Within 5 units of the ground a release no longer cancels, which lets it count for the boost
  // instead.
  if (!inputController.IsAttackInputHeld() &&
      myPlayer.GetGroundDistance() > GROUND_DISTANCE_FOR_STOMP_CANCEL)
    return CancelStomp();

  CheckForLedgeStomp(deltaTime);
  stateMachine.inAirState.LookForBouncySurface();
  // Water does not stop it, but it takes the bear's breath.
  if (stateMachine.swimSurfaceState.IsInSwimmableBounds())
    stateMachine.swimUnderwaterState.UpdateOxygenLevel(deltaTime);
}

void PlayerStateStomp::UpdateDesiredVelocity(Vec3& velocity, float deltaTime) {
  _stompDuration += deltaTime;
  if (myPlayer.IsGrounded()) return;
  const Vec3 steered =
      ToFlatVector3XZ(myPlayer.GetSmoothedMoveDirection()) * PlayerStateGrounded::GROUND_MOVE_SPEED;
  // The hover lifts the bear by about 1 * 0.15 = 0.15 before the drop.
  velocity = WithY(steered, _stompDuration <= STOMP_FLOAT_TIME ? HOVER_VELOCITY : STOMP_VELOCITY);
  stateMachine.inAirState.ScanUnstableGroundBellowPlayer(velocity);
}

void PlayerStateStomp::OnPlayerBounceOnSurface() {
  stateMachine.inAirState.OnPlayerBounceOnSurface();
  OnStompImpact();
}

void PlayerStateStomp::CancelStomp() {
  Attack().canAttack = false;
  myPlayer.SetVerticalVelocity(STOMP_CANCEL_VELOCITY);
  Anim().PlayAnimWithTransition("dive_flip", "auto", 0.3f, 0, 0.1f);
  GoTo(State::InAir);
}

// A stomp that only just misses a ledge hits it.
void PlayerStateStomp::CheckForLedgeStomp(float deltaTime) {
  const float verticalSpeed = myPlayer.GetVerticalVelocity();
  if (verticalSpeed > -1) return;
  const Vec3 position = Motor().Position();
  const Quat rotation = Motor().Rotation();
  // The last length is 1 plus the fall in one tick, so it grows with speed: at -30 and a tick of
  // 0.02 it is 1 + 0.6 = 1.6.
  const auto ledge =
      LedgeDetector::DetectLedge(position, rotation, Motor().Radius() + LEDGE_STOMP_CHECK_DISTANCE,
                                 1 - verticalSpeed * deltaTime, myPlayer.GetGroundLayers());
  if (!stateMachine.ledgeGrabState.IsLedgeValidForPlayer(ledge)) return;
  Motor().MoveTo(WithY(position, ledge.ledgePosition.y));
  OnStompImpact();
}

// The impact

void PlayerStateStomp::OnStompImpact() {
  if (myPlayer.ignoreAllCollisions) return;
  _lastStompImpactTime = TickTime();
  myPlayer.SetAdditionalForce(VEC_ZERO);
  // A bounce that has already turned the bear upward keeps its own speed and gets no boost. The
  // routine is started on the player and OnExitState does not stop it, so it outlasts this state.
  if (myPlayer.GetVerticalVelocity() < 0) {
    myPlayer.SetVerticalVelocity(SMALL_BOUCE_JUMP_FORCE);
    myPlayer.StartRoutine(TryStompBoost());
  }
  stateMachine.inAirState.AllowDoubleJump(true);

  Sfx().PlayStompHitSound(_fallingVerticalSpeed);
  Anim().PlayAnimWithTransition("dive_flip", "auto", 0.3f, 0, 0.1f);
  Anim().PlayStompImpactParticles(PlayerStateGrounded::JUMP_PARTICLES_OFFSET);
  if (CameraManager* cameraManager = myPlayer.GetOwnCamera()) {
    cameraManager->ShakeScreen(0.3f, 0.6f);
    cameraManager->playerCameraController->ZoomKick(-10);
  }

  HitWhatIsUnderfoot();
  if (myPlayer.IsLocalPlayer()) HitEnemiesAround();
  stateMachine.GoToNextAppropriateState();
}

void PlayerStateStomp::HitWhatIsUnderfoot() const {
  const float radius = Motor().Radius();
  // The sphere starts at the bear's base, 0.01 thinner than the bear, so that it does not begin in
  // contact with the ground it should find.
  const auto hit = Physics::SphereCast(Motor().Position() + VEC_UP * radius, radius - 0.01f,
                                       VEC_DOWN, RECEIVER_REACH, myPlayer.GetGroundLayers());
  if (auto* receiver = hit ? hit->collider->Get<StompDetector>() : nullptr) {
    Guarded(*receiver, [&] { receiver->OnPlayerStomp(myPlayer); });
  }
}

void PlayerStateStomp::HitEnemiesAround() const {
  const Vec3 impact = Motor().Position();
  for (EnemyBase* enemy : FindAll<EnemyBase>()) {
    if (enemy->isDead || Distance(enemy->GetObject().Position(), impact) >= SHOCK_WAVE_RADIUS)
      continue;
    enemy->HandleDamaged(EnemyBase::DamageType::PlayerAttack, impact);
    if (QelBehaviour::game) QelBehaviour::game->PlayAttackHitFX(myPlayer.GetPosition(), true);
  }
}

Routine PlayerStateStomp::TryStompBoost() {
  // The check comes a little over 0.075 seconds after the impact and accepts a release less than
  // 0.15 old. Letting go just after the impact counts; letting go 0.1 before it is at least 0.175
  // old by then and does not.
  const float windowEnd = TickTime() + STOMP_BOOST_THRESHOLD / 2;
  // In steps, not frames, so that every copy of the bear decides alike.
  while (TickTime() < windowEnd) co_await NextStep();
  co_await NextStep();
  if (inputController.GetTimeSinceLastAttackRelease() < STOMP_BOOST_THRESHOLD) DoStompBoost();
}

void PlayerStateStomp::DoStompBoost() {
  myPlayer.SetVerticalVelocity(STOMP_BOOST_JUMP_FORCE);
  Anim().PlayStompBoostParticles();
  Sfx().PlayStompBoostSound();
}

}  // namespace Qel
