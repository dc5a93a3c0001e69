/*
 * Carries a boss through its fight on one client and leaves what is particular to it to the
 * virtual hooks. OnStart hides the model, StartIntroCutscene shows it again, and StartBossFight
 * sets isBossFightActive, after which OnFrame passes frames on while the boss is not paused. Hits
 * go from OnAttackHit to DamageBoss, which ends in either HandleBossDamaged or HandleBossDeath.
 * isInvulnerable starts true and is set again by each counted hit, so a derived boss has to clear
 * it before the next one can land.
 */
#include "game/creatures/bosses/BossLegacy.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/creatures/bosses/DamageFlash.h"
#include "game/levels/missions/MissionManager.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/PlayerBearController.h"
#include "game/world/collectibles/CageKey.h"

namespace Qel {
namespace {

constexpr float KNOCKBACK_LIFT = 0.8f;      // of the force, upward
constexpr float KNOCKBACK_DURATION = 0.5f;  // seconds past the bear's control
constexpr float NEARLY_SAME_ANGLE = 0.01f;  // degrees

}  // namespace

void BossLegacy::Describe(Type<BossLegacy>& type) {
  using Self = BossLegacy;
  type.Field("bossName", &Self::bossName)
      .Field("bossNameDisplayDelay", &Self::bossNameDisplayDelay)
      .Field("mainMaterial", &Self::mainMaterial)
      .Field("characterModelRoot", &Self::characterModelRoot, Required)
      .Field("characterAnimator", &Self::characterAnimator, Required)
      .Field("bossRigidbody", &Self::bossRigidbody)
      .Field("roomEntranceTrigger", &Self::roomEntranceTrigger)
      .Field("keyTemplate", &Self::keyTemplate)
      .Field("bearCageId", &Self::bearCageId)
      .Field("startCinematics", &Self::startCinematics)
      .Field("deathCinematic", &Self::deathCinematic)
      .Operation("ShowBossName", &Self::ShowBossName)
      .Operation("PutPlayerInBossRoom", &Self::PutPlayerInBossRoom)
      .Operation("StartBossFight", &Self::StartBossFight)
      .Operation("PauseBoss", &Self::PauseBoss)
      .Operation("ResumeBoss", &Self::ResumeBoss);
}

void BossLegacy::OnStart() {
  // During a valid mission the boss removes itself before it registers as the current one or
  // touches its model.
  if (MissionManager::IsMissionValid()) return Destroy(GetObject());
  currentBossLegacy = this;
  // Read before the scale is zeroed below, because StartIntroCutscene restores the model from it.
  // Only x is kept, so the model comes back with the same scale on all axes.
  bossTransformScale = characterModelRoot->LocalScale().x;
  characterAnimator->SetEnabled(false);
  characterModelRoot->SetLocalScale(VEC_ZERO);
  SetMainColor(COLOR_WHITE);
  targetPlayer = localPlayer;
  InitializeBoss();
}

void BossLegacy::OnFrame() {
  if (isBossFightActive && !isBossPaused) HandleBossUpdate();
}

void BossLegacy::OnTriggerEnter(Collider& other) {
  const Object& object = other.GetObject();
  // An object tagged as a player but without the controller counts as a non-player here.
  auto* player = object.HasTag("Player") ? object.Get<PlayerControllerBase>() : nullptr;
  player ? OnTriggerEnterByPlayer(*player) : OnTriggerEnterNonPlayer(other);
}

void BossLegacy::OnTriggerEnterByPlayer(PlayerControllerBase& /*player*/) { PutPlayerInBossRoom(); }

// Only the local bear wakes it: the fight is this client's own.
void BossLegacy::StartIntroCutscene(PlayerControllerBase& player) {
  // Shares hasPlayerEnteredRoom with PutPlayerInBossRoom, so whichever runs first takes the entry
  // and the other does nothing.
  if (hasPlayerEnteredRoom || !player.IsLocalPlayer()) return;
  targetPlayer = &player;
  hasPlayerEnteredRoom = true;
  isInCinmeratic = true;
  player.StopVelocity();
  if (Object* trigger = GetObject().Find("Enable Trigger")) trigger->SetActive(false);
  characterModelRoot->SetLocalScale(Vec3(bossTransformScale));
  characterAnimator->SetEnabled(true);
  if (game) game->ResetEnemiesPos();
  OnEnterBossRoom.Raise();
  HandleBossRoomEntered();
}

void BossLegacy::ShowBossName() {
  // The && stops before the exchange while game is null, so a call made too early does not use up
  // the one showing.
  if (game && !std::exchange(_isNameShown, true)) game->ShowBossName(bossName);
}

void BossLegacy::PutPlayerInBossRoom() {
  if (hasPlayerEnteredRoom) return;
  hasPlayerEnteredRoom = true;
  OnEnterBossRoom.Raise();
  HandleBossRoomEntered();
}

void BossLegacy::StartBossFight() {
  // The health test keeps a beaten boss from being started again by a late call from the scene.
  if (isBossFightActive || health <= 0) return;
  isBossFightActive = true;
  OnBossFightStart.Raise();
  HandleBossFightStart();
}

// Hits

void BossLegacy::OnAttackHit(PlayerAttackController& attackOrigin) {
  if (!isBossFightActive || isInvulnerable || !attackOrigin.GetOwner().IsLocalPlayer()) return;
  DamageBoss();
  if (game) game->PlayAttackHitFX(attackOrigin.GetWorldSpaceHitboxCenter(), false);
}

void BossLegacy::DamageBoss() {
  if (isInvulnerable || health <= 0) return;
  --health;
  OnBossTakeDamage.Raise();
  PlayDamageAnimation();
  // Set before the hooks run, so that a hook may clear it again without being overruled.
  isInvulnerable = true;
  if (health <= 0) {
    // Stopped before HandleBossDeath, so that routines started by that hook survive.
    StopAllRoutines();
    HandleBossDeath();
  } else {
    HandleBossDamaged();
  }
}

void BossLegacy::PlayDamageAnimation() { StartRoutine(FlashDamageColor(mainMaterial)); }

// Pause

void BossLegacy::PauseBoss() {
  // Before the fight there is nothing to halt, so pausing only stops the entrance from acting as a
  // trigger, and ResumeBoss turns it back.
  if (!isBossFightActive) {
    if (roomEntranceTrigger) roomEntranceTrigger->SetTrigger(false);
    return;
  }
  isBossPaused = true;
  StopAllRoutines();
  HandleBossPaused();
}

void BossLegacy::ResumeBoss() {
  if (!isBossFightActive) {
    if (roomEntranceTrigger) roomEntranceTrigger->SetTrigger(true);
    return;
  }
  isBossPaused = false;
  // PauseBoss may have cut a damage flash short, which would leave its colour on the material.
  // Other stopped routines are not restarted here; that is left to HandleBossResumed.
  SetMainColor(COLOR_WHITE);
  HandleBossResumed();
}

// Helpers

void BossLegacy::KnockbackLocalPlayer(float force) const {
  if (!localPlayer) return;
  Vec3 away = localPlayer->GetMotorPosition() - GetObject().Position();
  // Height is dropped before normalizing, so the outward push is the same whether the bear stands
  // above or below. A force of 10 gives 10 outward and 8 upward.
  away.y = 0;
  away = Normalized(away);
  localPlayer->SetAdditionalForce({away.x * force, KNOCKBACK_LIFT * force, away.z * force},
                                  KNOCKBACK_DURATION);
}

void BossLegacy::SpawnKey(Vec3 position) const {
  if (!keyTemplate) return;
  Object& key = Instantiate(*keyTemplate, position, NO_ROTATION);
  if (auto* cageKey = key.Get<CageKey>()) cageKey->keyID = bearCageId;
}

void BossLegacy::SetMainColor(Color color) const {
  if (mainMaterial) mainMaterial->color = color;
}

float BossLegacy::YawToward(Vec3 point) const { return YawOf(point - GetObject().Position()); }

Quat BossLegacy::TurnToward(Quat current, Quat target, float degreesPerSecond) {
  const float angle = Angle(current, target);
  if (angle < NEARLY_SAME_ANGLE) return current;
  // Slerp takes a fraction, so the step allowed this frame is divided by the angle left: 90
  // degrees apart at 180 degrees a second over 0.1 seconds gives 18 / 90 = 0.2. The cap of 1
  // prevents overshoot, and the early return above avoids dividing by zero.
  return Slerp(current, target, std::min(1.0f, degreesPerSecond * Time::Delta() / angle));
}

}  // namespace Qel
