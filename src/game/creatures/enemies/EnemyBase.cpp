/*
 * Runs the life shared by the enemies: asleep until a player is near, roaming, angry, dying and
 * waiting to return. One controlling client watches the range and sends remote calls to all, and
 * each client then changes state for itself through SetEnemyState, where the effects of entering
 * and leaving a state are started. The flag isDead closes most paths until Respawn clears it,
 * while a shared list of angry enemies answers whether one is near a place.
 */
#include "game/creatures/enemies/EnemyBase.h"

#include "engine/animation/Animator.h"
#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/motor/CharacterMotor.h"
#include "engine/net/Net.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerAttackController.h"
#include "game/sound/AudioManager.h"

namespace Qel {
namespace {

// Seeds run from 0 up to this number.
constexpr int SEED_COUNT = 10000;
constexpr float DEATH_FALL_SPEED = 10;

constexpr Vec3 SHADOW_REST{0, 0.02f, 0};
constexpr float SHADOW_LIFT = 0.05f;
// The size at full strength. It shrinks from height 2 to nothing at height 5; halfway, at 3.5, it
// is 0.625.
constexpr float SHADOW_SCALE = 1.25f;
constexpr float SHADOW_FULL_HEIGHT = 2;
constexpr float SHADOW_GONE_HEIGHT = 5;

}  // namespace

void EnemyBase::Describe(Type<EnemyBase>& type) {
  type.Extends<QelNetBehaviour>()
      .Field("motor", &EnemyBase::motor)
      .Field("animator", &EnemyBase::animator)
      .Field("speed", &EnemyBase::speed)
      .Field("gravity", &EnemyBase::gravity)
      .Field("avoidFalling", &EnemyBase::avoidFalling)
      .Field("rotationSpeed", &EnemyBase::rotationSpeed)
      .Field("aggroRange", &EnemyBase::aggroRange)
      .Field("randomMoveRange", &EnemyBase::randomMoveRange)
      .Field("angrySoundLoopStart", &EnemyBase::angrySoundLoopStart)
      .Field("angrySoundLoopStop", &EnemyBase::angrySoundLoopStop)
      .Field("dieSoundEvent", &EnemyBase::dieSoundEvent)
      .Field("disappearSoundEvent", &EnemyBase::disappearSoundEvent)
      .Field("deathFX", &EnemyBase::deathFX)
      .Field("deathAnimationTime", &EnemyBase::deathAnimationTime)
      .Field("ignoreDeathTriggers", &EnemyBase::ignoreDeathTriggers)
      .Field("respawnDelay", &EnemyBase::respawnDelay)
      .Field("respawnRange", &EnemyBase::respawnRange)
      .Field("attackTrigger", &EnemyBase::attackTrigger)
      .Field("deathTrigger", &EnemyBase::deathTrigger)
      .Field("smartShadowPlacement", &EnemyBase::smartShadowPlacement)
      .Field("shadow", &EnemyBase::shadow)
      .With(RemoteCall("RpcSetRandomSeed", &EnemyBase::RpcSetRandomSeed))
      .With(RemoteCall("RpcUpdatePlayerTarget", &EnemyBase::RpcUpdatePlayerTarget))
      .With(
          RemoteCall("RpcUpdateRoamingPositionTarget", &EnemyBase::RpcUpdateRoamingPositionTarget))
      .With(RemoteCall("RpcSetEnemyDamaged", &EnemyBase::RpcSetEnemyDamaged))
      .With(RemoteCall("RpcSetEnemyInActiveRange", &EnemyBase::RpcSetEnemyInActiveRange))
      .With(RemoteCall("RpcRespawn", &EnemyBase::RpcRespawn));
}

void EnemyBase::OnCreate() {
  const Object& self = GetObject();
  // The parts are looked up only where none was assigned, so a set field wins over the names
  // below.
  if (!motor) motor = Require<CharacterMotor>();
  if (!animator) animator = self.GetInChildren<Animator>();
  if (!attackTrigger) attackTrigger = self.Find("Attack Trigger");
  if (!deathTrigger) deathTrigger = self.Find("Death Trigger");
  if (!shadow) shadow = self.Find("Shadow");
  _mesh = Model().Child(0).Require<Renderer>();
  motor->SetController(this);
  // The target starts at its own position, so that there is a place to aim at before any prey or
  // roaming point is chosen.
  spawnPosition = target.position = GetPosition();
}

void EnemyBase::OnStart() {
  // A controller that loaded sooner may have woken it already.
  if (IsState(EnemyState::Inactive)) SetEnemyActive(false);
}

void EnemyBase::OnNetworkStart() {
  // One client draws the number and all receive it, so whatever is derived from the seed agrees
  // among them.
  if (IsFirstReachableController())
    Rpc(RpcTarget::All, &EnemyBase::RpcSetRandomSeed, Chance().Range(0, SEED_COUNT));
}

void EnemyBase::OnDisable() {
  QelNetBehaviour::OnDisable();
  PostSound(angrySoundLoopStop);
  // The list is shared by all enemies, so one that is switched off must take itself out.
  RemoveFromAggroEnemiesList();
}

void EnemyBase::OnSerializeNetworkView(NetStream& stream, const MessageInfo&) {
  // Nothing is written or read while it sleeps or is dead. KillEnemy drops the second flag, so a
  // falling body is not pulled about by positions from elsewhere.
  if (!isWithinActiveRange || !enableReconciliation) return;
  if (stream.IsWriting()) {
    stream.Write(Compress(GetPosition()));
  } else {
    MoveToPosition(Decompress(stream.Read<CompressedVector3>()));
  }
}

// Waking and sleeping

void EnemyBase::OnFrame() {
  if (Net::IsInRoom() && canBecomeInactive) UpdateActiveRange();
}

// A dead enemy keeps `isWithinActiveRange`, so it is asked again each frame until it may return.
void EnemyBase::UpdateActiveRange() {
  const bool inRange = IsAnyPlayerInActiveRange();
  if (inRange == isWithinActiveRange || !IsFirstReachableController()) return;
  // The return needs both the delay to be over and all players out of range. Respawn clears
  // isDead, so the line below can then, at once or on a later frame, put the enemy to sleep; it
  // wakes when a player comes near again.
  if (!inRange && isWaitingForRespawn && respawnTime < Time::Now())
    Rpc(RpcTarget::All, &EnemyBase::RpcRespawn);
  if (!isDead) Rpc(RpcTarget::All, &EnemyBase::RpcSetEnemyInActiveRange, inRange);
}

bool EnemyBase::IsAnyPlayerInActiveRange() const {
  return game && std::ranges::any_of(game->PlayerCharacters(), [this](const auto& bear) {
           return bear && IsPlayerInRange(*bear, Square(respawnRange));
         });
}

void EnemyBase::RpcSetEnemyInActiveRange(bool inRange) {
  // Both flags change together, so the position is shared only while players are near.
  enableReconciliation = isWithinActiveRange = inRange;
  SetStateUnlessDead(inRange ? EnemyState::Roaming : EnemyState::Inactive);
}

void EnemyBase::SetEnemyActive(bool active) {
  EnablePhysics(active);
  QELUtils::SetAllChildrenEnabled(Model(), active);
  SetTriggersActive(active);
  if (shadow) shadow->SetActive(active);
  animator->SetEnabled(active);
  // Waking ends here; the sound and movement below are stopped only on going to sleep.
  if (active) return animator->Rebind();
  PostSound(angrySoundLoopStop);
  SetMoving(false);
}

void EnemyBase::SetTriggersActive(bool active) {
  if (attackTrigger) attackTrigger->SetActive(active);
  if (deathTrigger) deathTrigger->SetActive(active);
}

// States

void EnemyBase::SetEnemyState(EnemyState state) {
  if (state == currentState) return;
  // Handlers and listeners run before currentState changes, so IsState still answers for the old
  // state in them.
  HandleStateChange(currentState, state);
  currentState = state;
}

void EnemyBase::SetStateUnlessDead(EnemyState state) {
  if (!isDead) SetEnemyState(state);
}

void EnemyBase::HandleStateChange(EnemyState previous, EnemyState next) {
  if (previous == EnemyState::Inactive || next == EnemyState::Inactive) {
    // Equal states never get this far, so this is true on leaving Inactive and false on entering
    // it. It comes before the handlers below, so that the animator is rebound before they set its
    // parameters.
    SetEnemyActive(previous == EnemyState::Inactive);
    ResetPos();
  }
  if (next == EnemyState::Aggro) HandleAggroStart();
  if (next == EnemyState::Roaming) HandleRoamingStart();
  OnStateChanged.Raise(previous, next);
}

void EnemyBase::HandleAggroStart() {
  animator->SetBool("angry", true);
  PostSound(angrySoundLoopStart);
  AddToAggroEnemiesList();
}

void EnemyBase::HandleRoamingStart() {
  // Noted on each return to roaming as the last place where it was calm.
  lastCalmPos = GetPosition();
  animator->SetBool("angry", false);
  PostSound(angrySoundLoopStop);
  RemoveFromAggroEnemiesList();
}

void EnemyBase::AddToAggroEnemiesList() {
  // One entry for each enemy at most, which is why removing the first match is enough.
  if (!Contains(_aggroEnemies, Ref(this))) _aggroEnemies.emplace_back(this);
}

void EnemyBase::RemoveFromAggroEnemiesList() { RemoveFirst(_aggroEnemies, Ref(this)); }

bool EnemyBase::IsAnyAngryEnemyNearby(Vec3 testedPosition, float testedRadius) {
  return std::ranges::any_of(_aggroEnemies, [&](const Ref<EnemyBase>& enemy) {
    // Entries may be empty, dead or disabled, and none of these counts. An empty list gives false.
    return enemy && !enemy->isDead && enemy->IsActiveAndEnabled() &&
           SqrDistance(enemy->GetPosition(), testedPosition) < Square(testedRadius);
  });
}

// Death and return

void EnemyBase::OnAttackHit(PlayerAttackController& attackOrigin) {
  const PlayerControllerBase& attacker = attackOrigin.GetOwner();
  // Each client may see the blow land, but only the attacker's own reports it, so one blow sends
  // one call.
  if (isDead || !attacker.IsLocalPlayer()) return;
  const Vec3 center = GetPosition() + VEC_UP * motor->Height() / 2.0f;
  const Vec3 toAttacker = Normalized(attackOrigin.GetObject().Position() - center);
  // Puts the effect on the surface of the body: with a radius of 0.5, half a unit from the centre
  // toward the attacker.
  if (game) game->PlayAttackHitFX(center + toAttacker * motor->Radius(), true);
  HandleDamaged(DamageType::PlayerAttack, attacker.GetPosition());
}

void EnemyBase::OnTriggerEnter(Collider& other) {
  const Object& volume = other.GetObject();
  const bool isDeadly = volume.HasTag("Swim") || volume.HasTag("Damage");
  // Only the controlling client reports it, or each client's own trigger would send the same
  // damage.
  if (isDeadly && !ignoreDeathTriggers && IsFirstReachableController())
    HandleDamaged(DamageType::Environment, volume.Position());
}

void EnemyBase::HandleDamaged(DamageType damageType, Vec3 damageSourcePosition) {
  if (isDead) return;
  // Set only on the client that reports the damage; the others get the position as an argument of
  // the call.
  lastAttackedPosition = damageSourcePosition;
  Rpc(RpcTarget::All, &EnemyBase::RpcSetEnemyDamaged, static_cast<uint8_t>(damageType),
      damageSourcePosition);
}

void EnemyBase::RpcSetEnemyDamaged(uint8_t damageType, Vec3 source) {
  const auto type = static_cast<DamageType>(damageType);
  // One whose object has never been switched on has no parts to die with.
  if (type <= DamageType::HitByAnotherEnemy && motor) ApplyDamaged(type, source);
}

void EnemyBase::ApplyDamaged(DamageType, Vec3) {
  // Neither the kind of damage nor its source matters here: one blow kills.
  if (!isDead) KillEnemy();
}

void EnemyBase::KillEnemy() {
  if (isDead) return;
  OnMoveStop.Raise();
  isMoving = false;
  // Set before the state changes, so that a late range message cannot wake the body. For the same
  // reason Dying is entered with SetEnemyState, as SetStateUnlessDead would refuse it.
  isDead = true;
  enableReconciliation = false;
  verticalVelocity = -DEATH_FALL_SPEED;
  SetEnemyState(EnemyState::Dying);
  animator->SetTrigger("dead");
  animator->SetSpeed(1);
  SetTriggersActive(false);
  RemoveFromAggroEnemiesList();
  PostSound(angrySoundLoopStop);
  LeaveSound(dieSoundEvent);
  QELUtils::Invoke(*this, deathAnimationTime, [this] { StartRespawnWait(); });
}

void EnemyBase::StartRespawnWait() {
  // With no delay there is no return to wait for, and the whole object is switched off.
  if (respawnDelay <= 0) GetObject().SetActive(false);
  isWaitingForRespawn = true;
  // OnFrame checks the range only with this set, and without that check the respawn would never be
  // sent.
  canBecomeInactive = true;
  isMoving = false;
  SetEnemyState(EnemyState::WaitingRespawn);
  // Dying at 100 with a delay of 30 allows a return after 130.
  respawnTime = Time::Now() + static_cast<float>(respawnDelay);

  const Vec3 away = Normalized(Horizontal(GetPosition() - target.position));
  // If it stands right on its target there is no direction to look along, so it keeps its own
  // facing.
  const Quat facing = away == VEC_ZERO ? GetObject().Rotation() : LookRotation(away);
  if (deathFX) Instantiate(*deathFX, GetPosition() + VEC_UP, facing);
  LeaveSound(disappearSoundEvent);
  // Must follow the effect and the sound, which belong where it died and not at the place it is
  // reset to.
  ResetPos();
  SetEnemyActive(false);
}

void EnemyBase::RpcRespawn() {
  enableReconciliation = true;
  Respawn();
}

void EnemyBase::Respawn() {
  // The state stays as it is; UpdateActiveRange moves it on with its next message.
  isWaitingForRespawn = false;
  isDead = false;
  verticalVelocity = 0;  // a flier that died over a pit would sink for ever
}

// Looks and sounds

void EnemyBase::OnLateFrame() {
  // Subclasses call this first and then add their own work, which this return does not skip.
  if (IsState(EnemyState::Inactive) || isDead) return;
  if (smartShadowPlacement && shadow && IsVisibleByCamera()) PlaceShadow();
}

void EnemyBase::PlaceShadow() {
  // On the ground no ray is needed.
  if (IsGrounded()) return shadow->SetLocalPosition(SHADOW_REST);
  const auto ground =
      Physics::Raycast(GetPosition(), VEC_DOWN, SHADOW_GONE_HEIGHT, GetGroundLayers());
  // No ground within 5 units counts as height 5, which scales the shadow to nothing; its pose is
  // then left alone.
  const float height = ground ? ground->distance : SHADOW_GONE_HEIGHT;
  shadow->SetLocalScale(VEC_ONE * SHADOW_SCALE *
                        InverseLerp(SHADOW_GONE_HEIGHT, SHADOW_FULL_HEIGHT, height));
  if (ground)
    shadow->SetPose(ground->point + ground->normal * SHADOW_LIFT, LookRotation(ground->normal));
}

bool EnemyBase::IsVisibleByCamera() const { return _mesh && _mesh->IsVisible(); }

void EnemyBase::ChangeChildrenColor(const Object& parent, Color color) {
  // Hidden parts are tinted too, so they have the right colour when they are shown.
  for (Renderer* part : parent.GetAllInChildren<Renderer>(Inactive::Include)) part->SetTint(color);
}

void EnemyBase::EnableChildren(Object& parent, bool active) {
  for (Object* child : parent.Children()) child->SetActive(active);
}

void EnemyBase::LeaveSound(const AudioEvent& event) const {
  // Made at a position rather than posted on the enemy, which may be switched off while it plays.
  if (audioManager)
    audioManager->CreateSoundEvent(event, GetPosition(), GetObject().Rotation(), false);
}

void EnemyBase::PostWhoosh() const {
  if (audioManager) audioManager->GetFxManager().PostWhooshFast(GetObject());
}

}  // namespace Qel
