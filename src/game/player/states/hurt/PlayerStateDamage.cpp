/*
 * Plays the flinch after a hit and ends it from a routine. SetDamageOrigin has to come before the
 * entry, because OnEnterState reads the cause and the knock flag from it. Recover is started on
 * the player, so it carries on with the blinking and the clearing of enemies after it has moved
 * the bear to another state.
 */
#include "game/player/states/hurt/PlayerStateDamage.h"

#include "engine/motor/CharacterMotor.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerSoundController.h"

namespace Qel {
namespace {

constexpr int DAMAGE_BLINK_COUNT = 5;
constexpr float DAMAGE_RED_INDICATOR_DURATION = 0.2f;
constexpr Color DAMAGE_COLOR{1, 0, 0, 1};
constexpr float RECOIL_SPEED = 9;
constexpr float CROWDING_DISTANCE_SQR = 2;

}  // namespace

void PlayerStateDamage::SetDamageOrigin(Object* origin, bool knockPlayer) {
  _damageOrigin = origin;
  _shouldKnockPlayer = knockPlayer;
}

void PlayerStateDamage::OnEnterState(State previousState) {
  myPlayer.SetInvulnerable(true);
  if (previousState == State::LedgeGrab) DropOffLedge();
  if (_damageOrigin && _shouldKnockPlayer) RecoilFrom(_damageOrigin->Position());
  Sfx().PlayDamageSound();
  if (CameraManager* cameraManager = myPlayer.GetOwnCamera())
    cameraManager->playerCameraController->ZoomKick(10);
  myPlayer.StartRoutine(Recover());
}

void PlayerStateDamage::RecoilFrom(Vec3 origin) {
  // Only the yaw is used, so a cause higher or lower does not tilt the bear. It turns to face the
  // cause and is pushed backward: with the cause straight along +z, the force is (0, 0, -9).
  const Quat facingIt = Euler(0, YawOf(origin - Motor().Position()), 0);
  myPlayer.SetAdditionalForce(facingIt * Vec3(0, 0, -RECOIL_SPEED));
  myPlayer.SetRotation(facingIt);
  Anim().PlayAnimWithTransition("damage", "auto", 0.5f, 0.2f, 0.2f);
}

Routine PlayerStateDamage::Recover() {
  myPlayer.SetSkinColor(DAMAGE_COLOR);
  co_await Seconds(DAMAGE_RED_INDICATOR_DURATION);
  myPlayer.SetSkinColor(COLOR_WHITE);
  // A bear that has been parked or seated meanwhile stays so.
  if (myPlayer.IsActive() && !myPlayer.IsInVehicle()) stateMachine.GoToNextAppropriateState();

  const RoutineHandle blink = myPlayer.MakePlayerBlink(DAMAGE_BLINK_COUNT);
  co_await Finished(blink);
  PushEnemiesAway();
}

// They pass through a blinking bear, and would be stuck inside it now.
void PlayerStateDamage::PushEnemiesAway() const {
  for (EnemyBase* enemy : FindAll<EnemyBase>()) {
    const Vec3 away = Horizontal(enemy->GetObject().Position() - myPlayer.GetPosition());
    // The limit is a squared distance, so it means about 1.41, with height ignored. The enemy
    // moves one unit outward: from 0.5 away to 1.5.
    if (SqrLength(away) < CROWDING_DISTANCE_SQR) enemy->GetObject().Move(Normalized(away));
  }
}

}  // namespace Qel
