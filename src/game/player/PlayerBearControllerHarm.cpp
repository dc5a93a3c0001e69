// What hurts the bear and what it hurts by touch; its death and its revival.
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/flow/GameManager.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/states/basic/PlayerStateInAir.h"
#include "game/player/states/hurt/PlayerStateDamage.h"

namespace Qel {
namespace {

using State = PlayerStateType;

constexpr int REVIVE_BLINK_COUNT = 15;

// False while there is no game, so death and revival then take the ordinary path and not the
// Arcade or Hub one.
bool IsLevelType(GameManager::LevelType type) {
  return QelBehaviour::game && QelBehaviour::game->levelType == type;
}

}  // namespace

// Landing on an enemy's head.
void PlayerBearController::OnTriggerEnter(Collider& other) {
  const Object& volume = other.GetObject();
  if (volume.Name() != "Death Trigger" || !volume.Parent()) return;
  // IsGrounded is also true while the motor is off, so a bear in that condition cannot land on a
  // head, whatever its velocity.
  const bool isFalling = playerVelocity.y < -FLOAT_EPSILON && !IsGrounded();
  auto* enemy = volume.Parent()->Get<EnemyBase>();
  if (!enemy || !isFalling || IsInVehicle() || IsKnocked() || IsPlayerDead()) return;

  _stateMachine->inAirState.DoBounceOnCharacter(1);
  if (game) game->PlayAttackHitFX(GetPosition() + VEC_DOWN, isLocalPlayer);
  // Each copy of the bear bounces and shows the effect, but just the owner's deals the damage;
  // otherwise one landing would hurt the enemy once per machine.
  if (isLocalPlayer)
    enemy->HandleDamaged(EnemyBase::DamageType::PlayerJumpOnHead, GetMotorPosition());
}

void PlayerBearController::OnTriggerStay(Collider& other) {
  Object& volume = other.GetObject();
  if (volume.HasTag("Damage")) {
    // This repeats for as long as the contact lasts; the checks at the top of DamagePlayer decide
    // which repeats count.
    DamagePlayer(&volume);
  } else if (volume.Name() == "Attack Trigger") {
    // The bear's attack beats an enemy's.
    if (!attackController->isAttacking && !IsStomping()) DamagePlayer(&volume);
  } else if (volume.HasTag("Honey")) {
    _lastHoneyTime = GetTickTime();
  }
}

void PlayerBearController::DamagePlayer(Object* damageOrigin, bool ignoreKnock,
                                        bool ignoreCinematic) {
  if (IsInvulnerable() || !IsActive()) return;
  if (CinematicManager::IsCinematicRunning() && !ignoreCinematic) return;
  if (IsKnocked() && !ignoreKnock) return;

  if (isLocalPlayer) DecreaseHealth();
  // A bear that has just lost its last health stops here, or the switch below would put a dead
  // bear into Damage.
  if (IsPlayerDead()) return;
  // The origin goes in before the switch, so that it is in place when Damage begins.
  _stateMachine->damageState.SetDamageOrigin(damageOrigin, !ignoreKnock);
  _stateMachine->GoToState(State::Damage);
}

void PlayerBearController::HandlePlayerDeath() {
  // Arcade has no death: health is refilled, the bear goes back to its start, and neither the
  // events nor the Dead state follow.
  if (IsLevelType(GameManager::LevelType::Arcade)) {
    SetMaxHealth();
    return ResetPosition();
  }
  // HandlePlayerRevive puts the bear back at this spot, so it is taken before the listeners below
  // can move anything.
  _deathPosition = GetMotorPosition();
  OnPlayerDeath.Raise();
  OnAnyPlayerDeath.Raise();
  if (isLocalPlayer && game) game->HandleLocalPlayerDeath();
  _stateMachine->TryGoToState(State::Dead);
}

void PlayerBearController::HandlePlayerRevive() {
  if (IsLevelType(GameManager::LevelType::Hub)) return;
  SetMaxHealth();
  // This also clears the additional force and drops a held object, so neither carries over into
  // the new life.
  StopVelocity();
  SetPosition(_deathPosition);
  inputController.ResetInputs();
  MakePlayerBlink(REVIVE_BLINK_COUNT);
  if (isLocalPlayer && game) game->HandleLocalPlayerRevive();

  _stateMachine->GoToState(State::Grounded);
  animController->PlayAnim("auto", true);
  attackController->canAttack = true;
  ResetSkin(GetObject().Child(0));
  OnPlayerRevive.Raise();
  OnAnyPlayerRevive.Raise();
}

void PlayerBearController::SetSkinColor(Color color) {
  if (cosmeticsController->skinMaterial) cosmeticsController->skinMaterial->color = color;
}

void PlayerBearController::ResetSkin(Object& scaledPart) {
  scaledPart.SetLocalScale(VEC_ONE);
  SetSkinColor(COLOR_WHITE);
}

}  // namespace Qel
