/*
 * Holds what the bosses share: entering the room, waiting until everyone is ready, taking hits,
 * pausing and catching up latecomers. One machine, the first reachable controller, decides. A hit
 * is reported to it, it calls everyone, and each machine checks the sender and its own state
 * before applying the change through a hook such as ApplyBossDamaged. Readiness travels
 * differently, as a property of each room member, from which every machine works out the start for
 * itself. The defeat is kept in the room's properties, so it outlasts the boss object.
 */
#include "game/creatures/bosses/BossBase.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/net/Net.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/world/Type.h"
#include "game/camera/cinematic/CinematicTrigger.h"
#include "game/camera/cinematic/CutsceneAnimationController.h"
#include "game/core/flow/GameManager.h"
#include "game/levels/missions/MissionManager.h"
#include "game/online/overlay/MultiplayerUI.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELNetUtils.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/vote/VoteTrigger.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/PlayerBearController.h"
#include "game/world/collectibles/CageKey.h"

namespace Qel {
namespace {

constexpr const char* BOSS_READY = QELMultiplayerManager::PLAYER_PROPERTY_BOSS_READY;
constexpr float KNOCKBACK_LIFT = 0.8f;
constexpr float KNOCKBACK_DURATION = 0.5f;
constexpr float MIN_DIRECTION_LENGTH = 0.00001f;

// The level load in which the boss fell, as the room names it, and where its key was left.
constexpr const char* ROOM_PROPERTY_BOSS_BEATEN = "BossBeaten";
constexpr const char* ROOM_PROPERTY_BOSS_KEY = "BossKeyAt";

// Empty outside a room, and also in a room that has not named a load yet.
std::optional<std::string> CurrentLevelLoad() {
  if (!Net::IsInRoom()) return std::nullopt;
  return Net::CurrentRoom()->GetProperties().Get<std::string>(
      QELSessionManager::ROOM_PROPERTY_LEVEL_LOADING_DATA);
}

// A member who has not set the property yet counts as not ready.
bool IsReady(const RoomMember& member) {
  return member.GetProperties().Get<bool>(BOSS_READY).value_or(false);
}

}  // namespace

void BossBase::Describe(Type<BossBase>& type) {
  type.Extends<QelNetBehaviour>()
      .Field("bossName", &BossBase::bossName)
      .Field("characterRoot", &BossBase::characterRoot, Required)
      .Field("characterAnimator", &BossBase::characterAnimator)
      .Field("bossRigidbody", &BossBase::bossRigidbody)
      .Field("mainMaterial", &BossBase::mainMaterial)
      .Field("roomEntranceTrigger", &BossBase::roomEntranceTrigger)
      .Field("voteTeleporter", &BossBase::voteTeleporter)
      .Field("introCutscene", &BossBase::introCutscene)
      .Field("introCinematic", &BossBase::introCinematic)
      .Field("deathCutscene", &BossBase::deathCutscene)
      .Field("deathCinematic", &BossBase::deathCinematic)
      .Field("waitForFightStartCinematic", &BossBase::waitForFightStartCinematic)
      .Field("keyObject", &BossBase::keyObject)
      .Operation("NotifyReadyToStart", &BossBase::NotifyReadyToStart)
      .Operation("OnPlayerEnteredRoomTrigger", &BossBase::OnPlayerEnteredRoomTrigger)
      .Operation("ShowBossName", &BossBase::ShowBossName)
      .With(RemoteCall("RpcApplyBossRoomEntered", &BossBase::RpcApplyBossRoomEntered))
      .With(RemoteCall("RpcDamageBoss", &BossBase::RpcDamageBoss))
      .With(RemoteCall("RpcApplyBossDamaged", &BossBase::RpcApplyBossDamaged))
      .With(RemoteCall("RpcApplyBossDead", &BossBase::RpcApplyBossDead))
      .With(RemoteCall("RpcApplyPauseStateUpdate", &BossBase::RpcApplyPauseStateUpdate))
      .With(RemoteCall("RpcRequestBossState", &BossBase::RpcRequestBossState))
      .With(RemoteCall("RpcApplyBossState", &BossBase::RpcApplyBossState));
}

// Start-up

void BossBase::OnCreate() {
  if (!characterAnimator) characterAnimator = characterRoot->GetInChildren<Animator>();
}

void BossBase::OnStart() {
  // Missions are played without the boss. It leaves before subscribing or taking the place of
  // currentBoss.
  if (MissionManager::IsMissionValid()) return Destroy(GetObject());
  PlayerControllerBase::OnAnyPlayerDeath.Subscribe(this, &BossBase::CheckForAlivePlayers);
  PlayerControllerBase::OnAnyPlayerRevive.Subscribe(this, &BossBase::CheckForAlivePlayers);
  if (keyObject) keyObject->GetObject().SetActive(false);
  currentBoss = this;
  InitializeBoss();
  SetBossActive(false);
  _hasStarted = true;
  // OnNetworkStart can come before this method and then only leaves the flag. Catching up has to
  // wait until the key has been hidden above, since it may show the key again.
  if (_wasBeatenBeforeStart) CatchUpOnDefeat();
}

// The two events are static and outlive the boss, so its subscriptions have to end with it.
void BossBase::OnDestroy() {
  PlayerControllerBase::OnAnyPlayerDeath.Unsubscribe(this);
  PlayerControllerBase::OnAnyPlayerRevive.Unsubscribe(this);
}

void BossBase::OnFrame() {
  if (!isBossFightActive) return;
  // A bear who comes into the level is alive without having been revived.
  if (isBossPaused) CheckForAlivePlayers();
  // This runs during a pause too. A boss that should stand still then has to look at isBossPaused
  // itself.
  ApplyBossUpdate();
}

void BossBase::SetBossActive(bool isActive) {
  SetMainColor(COLOR_WHITE);
  if (characterAnimator) characterAnimator->SetEnabled(isActive);
  characterRoot->SetActive(isActive);
}

void BossBase::SetMainColor(Color color) const {
  if (mainMaterial) mainMaterial->color = color;
}

// Turns lost health into a place in a table of speeds or the like: 0 at BASE_HEALTH, 1 after one
// hit. In a table of three, four lost points still give 2, the last entry. The table must not be
// empty, because std::clamp needs its lower bound to be no greater than its upper.
int BossBase::HealthIndex(size_t tableLength) const {
  return std::clamp(BASE_HEALTH - health, 0, static_cast<int>(tableLength) - 1);
}

// While the controller is missing or out of reach another member decides in its place, so the
// sender is compared only when the controller can be reached.
bool BossBase::IsFromDecider(const MessageInfo& info) const {
  const RoomMember* controller = View().Controller();
  return !controller || controller == &info.sender || !controller->IsReachable();
}

// The room and the ready handshake

void BossBase::OnPlayerEnteredRoomTrigger(Ref<PlayerControllerBase>) {
  if (!hasPlayerEnteredRoom && IsFirstReachableController())
    Rpc(RpcTarget::All, &BossBase::RpcApplyBossRoomEntered);
}

void BossBase::RpcApplyBossRoomEntered(const MessageInfo& info) {
  // The flag is tested again on arrival, so a repeated call does not run the entrance twice.
  if (!hasPlayerEnteredRoom && IsFromDecider(info)) ApplyBossRoomEntered();
}

void BossBase::OnNetworkStart() {
  // The property belongs to the member and not to this boss, so a true left from an earlier fight
  // would otherwise count as ready here.
  UpdateLocalPlayerReadyState(false);
  // The decider has nobody to ask; its own state is the one that the others are told.
  if (IsFirstReachableController()) return;
  if (!WasBeatenInThisLevel())
    return SendRpcToFirstReachableController(&BossBase::RpcRequestBossState);
  if (!_hasStarted) {
    _wasBeatenBeforeStart = true;
    return;
  }
  CatchUpOnDefeat();
}

void BossBase::RememberDefeat() const {
  const std::optional<std::string> load = CurrentLevelLoad();
  if (!load || Net::IsOfflineMode()) return;
  Net::CurrentRoom()->SetProperties({{ROOM_PROPERTY_BOSS_BEATEN, *load},
                                     {ROOM_PROPERTY_BOSS_KEY, characterRoot->Position() + VEC_UP}});
}

// Moves the remembered place when the key comes back into the world, so a later newcomer finds it
// where it lies now. Only the first reachable authority writes, which keeps it to one write.
void BossBase::RememberReturnedKey(const CageKey& key) {
  if (key.GetKeyType() != CageKey::KeyType::Boss || Net::IsOfflineMode() ||
      !WasBeatenInThisLevel() || !QELNetUtils::IsFirstReachableRoomAuthority())
    return;
  Net::CurrentRoom()->SetProperties({{ROOM_PROPERTY_BOSS_KEY, key.GetObject().Position()}});
}

bool BossBase::WasBeatenInThisLevel() {
  const std::optional<std::string> load = CurrentLevelLoad();
  // Testing load first keeps two missing values from comparing equal and passing for a defeat. A
  // defeat stored under another load does not match either.
  return load &&
         Net::CurrentRoom()->GetProperties().Get<std::string>(ROOM_PROPERTY_BOSS_BEATEN) == load;
}

// Its controller is gone with it, and nobody would answer for it. Without the way in, nothing shuts
// the door behind the newcomer, as nothing would open it again.
void BossBase::CatchUpOnDefeat() {
  // These two values make the calls for entering, damage, death and state do nothing if one still
  // arrives.
  hasPlayerEnteredRoom = true;
  health = 0;
  if (voteTeleporter) Destroy(voteTeleporter->GetObject());
  if (roomEntranceTrigger) Destroy(roomEntranceTrigger->GetObject());
  const auto keyPlace = Net::CurrentRoom()->GetProperties().Get<Vec3>(ROOM_PROPERTY_BOSS_KEY);
  if (keyPlace && keyObject && !keyObject->IsCollected()) SpawnKey(*keyPlace);
  ShowBeatenBoss();
  Destroy(GetObject());
}

// Someone who comes into the scene while the others are in the boss's room, after a drop or for the
// first time, has missed every call so far. The controller tells them where things stand.
void BossBase::RpcRequestBossState(const MessageInfo& info) {
  // Before anyone has entered, a newcomer has missed nothing and gets no answer. Afterwards only
  // the asker is told.
  if (!hasPlayerEnteredRoom || health <= 0 || !IsFirstReachableController()) return;
  Rpc(info.sender, &BossBase::RpcApplyBossState, isBossFightActive, health, isBossPaused);
  TellNewcomer(info.sender);
}

// The newcomer goes in with the others, through the way the door's vote takes, and either joins the
// fight or, before it, wakes the boss when someone is ready and is then waited for like anyone
// else.
void BossBase::RpcApplyBossState(bool fightActive, int newHealthValue, bool paused,
                                 const MessageInfo& info) {
  // Taken once, and only with a health from 1 up to the newcomer's own: with 3 of its own, it
  // accepts 1 to 3.
  if (!IsFromDecider(info) || hasPlayerEnteredRoom || newHealthValue < 1 || newHealthValue > health)
    return;
  TriggerBossVoteTeleporter();
  ApplyBossRoomEntered();
  health = newHealthValue;
  if (!fightActive) {
    // One ready member is enough to wake the boss, so the search ends at the first and the hook
    // runs once.
    for (RoomMember* member : QELSessionManager::GetActivePlayersInRoom())
      if (!member->IsLocal() && IsReady(*member)) return OnRemoteMemberReady();
    return;
  }
  JoinBossFight();
  // This follows JoinBossFight because, once isBossFightActive is set, it only writes the property
  // and shows neither the waiting cinematic nor the notice.
  UpdateLocalPlayerReadyState(true);
  if (!paused) return;
  // Applied last, because ApplyPauseBoss does something different before and during a fight.
  isBossPaused = true;
  ApplyPauseBoss();
}

// Alone, the fight starts at once. In a room this only sets the property, and the start follows
// from OnMemberPropertiesChanged.
void BossBase::NotifyReadyToStart() {
  if (Net::IsInRoom()) return UpdateLocalPlayerReadyState(true);
  ApplyBossFightStart();
}

void BossBase::UpdateLocalPlayerReadyState(bool newReadyState) {
  Net::LocalMember().SetProperties({{BOSS_READY, NetValue::Of(newReadyState)}});
  if (!newReadyState || AreAllPlayersReadyForBossFight() || isBossFightActive) return;
  if (waitForFightStartCinematic) waitForFightStartCinematic->TriggerCinematic();
  ShowWaitNotice();
}

void BossBase::ShowWaitNotice() {
  if (!MultiplayerUI::instance) return;
  std::vector<RoomMember*> waited;
  // A reference may have emptied since the list was made, so only members still there are shown.
  for (const Ref<RoomMember>& member : waitedPlayersList)
    if (member) waited.push_back(member);
  MultiplayerUI::instance->ShowBossFightWaitFeedback(waited);
}

void BossBase::OnMemberPropertiesChanged(RoomMember& member, const Properties& changes) {
  const auto ready = changes.Get<bool>(BOSS_READY);
  if (!ready) return;
  // TryStartBossFight reads this list, so it is rebuilt first. A change to not ready rebuilds it
  // too but starts nothing.
  UpdateWaitedPlayersList();
  if (!*ready) return;
  if (!member.IsLocal()) OnRemoteMemberReady();
  TryStartBossFight();
}

// Without this, the others would wait for ever on a member who has gone.
void BossBase::OnMemberLeft(RoomMember& member) {
  QelNetBehaviour::OnMemberLeft(member);
  // While the local member is not ready it is itself waited for, so a departure could not start
  // the fight.
  if (!hasPlayerEnteredRoom || !IsReady(Net::LocalMember())) return;
  UpdateWaitedPlayersList();
  TryStartBossFight();
}

void BossBase::UpdateWaitedPlayersList() {
  std::vector<Ref<RoomMember>> waited;
  for (RoomMember* member : QELSessionManager::GetActivePlayersInRoom())
    if (!IsReady(*member)) waited.emplace_back(member);
  waitedPlayersList = std::move(waited);
}

bool BossBase::TryStartBossFight() {
  // Worked out before the start, which may change isBossFightActive. The notice is refreshed
  // whether or not the fight starts.
  const bool starts = !isBossFightActive && waitedPlayersList.empty();
  if (starts) ApplyBossFightStart();
  ShowWaitNotice();
  return starts;
}

// Hits

void BossBase::OnAttackHit(PlayerAttackController& attackOrigin) {
  if (!isBossFightActive || isInvulnerable) return;
  if (game) game->PlayAttackHitFX(attackOrigin.GetWorldSpaceHitboxCenter(), false);
  // Each machine that sees the hit plays its effect, but only the attacker's own reports it, so
  // one blow is counted once.
  if (attackOrigin.GetOwner().IsLocalPlayer())
    SendRpcToFirstReachableController(&BossBase::RpcDamageBoss);
}

void BossBase::RpcDamageBoss() {
  if (isInvulnerable || !IsFirstReachableController() || health <= 0) return;
  // Set at once, before the result has gone round, so a second hit arriving in between takes
  // nothing.
  isInvulnerable = true;
  // Health is not changed here but when the call comes back: at 3 everyone is sent 2, at 1 the
  // death. The defeat is written to the room before that call goes out.
  if (health < 2) {
    RememberDefeat();
    return Rpc(RpcTarget::All, &BossBase::RpcApplyBossDead);
  }
  Rpc(RpcTarget::All, &BossBase::RpcApplyBossDamaged, health - 1);
}

// Health only goes down, one hit at a time; anything else would upset speeds and counters.
void BossBase::RpcApplyBossDamaged(int newHealthValue, const MessageInfo& info) {
  // At health 3 a value of 2 passes, while 3, a repeat, and 0 are dropped. The last point goes
  // through RpcApplyBossDead instead.
  if (!IsFromDecider(info) || newHealthValue < 1 || newHealthValue >= health) return;
  ApplyBossDamaged(newHealthValue);
}

void BossBase::RpcApplyBossDead(const MessageInfo& info) {
  if (IsFromDecider(info) && health > 0) ApplyBossDead();
}

void BossBase::OnTriggerEnter(Collider& other) {
  if (!IsFirstReachableController()) return;
  const Object& object = other.GetObject();
  // Only an object with both the tag and a player controller is passed over; one that has just the
  // tag still reaches the hook.
  if (!object.HasTag("Player") || !object.Get<PlayerControllerBase>())
    OnTriggerEnterNonPlayer(other);
}

// Pausing while no bear is alive

void BossBase::CheckForAlivePlayers() {
  // A beaten boss stays beaten: nothing may pause its last moments or wake it again.
  if (!isBossFightActive || health <= 0 || !IsFirstReachableController()) return;
  const bool alive = game && !game->GetAlivePlayerCharactersList().empty();
  // The two are equal just when the state is out of date: a bear alive while paused, or none alive
  // while not paused. Otherwise nothing is sent.
  if (alive == isBossPaused) Rpc(RpcTarget::All, &BossBase::RpcApplyPauseStateUpdate, !alive);
}

void BossBase::RpcApplyPauseStateUpdate(bool newPauseState, const MessageInfo& info) {
  if (!IsFromDecider(info) || health <= 0 || newPauseState == isBossPaused) return;
  isBossPaused = newPauseState;
  if (newPauseState) return ApplyPauseBoss();
  ApplyResumeBoss();
}

void BossBase::ApplyPauseBoss() {
  // The routines are ended, not held. ApplyResumeBoss does not start them again, so a boss with
  // attack routines has to do so in its own version.
  if (isBossFightActive) return StopAllRoutines();
  if (roomEntranceTrigger) roomEntranceTrigger->SetTrigger(false);
}

void BossBase::ApplyResumeBoss() {
  // A routine cut off by the pause may have left the material tinted.
  if (isBossFightActive) return SetMainColor(COLOR_WHITE);
  if (roomEntranceTrigger) roomEntranceTrigger->SetTrigger(true);
}

// Helpers

void BossBase::TriggerBossVoteTeleporter() {
  if (voteTeleporter) voteTeleporter->TeleportLocalPlayer();
}

void BossBase::ShowBossName() {
  if (game) game->ShowBossName(bossName);
}

void BossBase::SpawnKey(Vec3 position) {
  if (!keyObject) return;
  // Placed before it is switched on, so it never shows at its old place.
  keyObject->GetObject().SetPosition(position);
  keyObject->GetObject().SetActive(true);
}

void BossBase::KnockbackPlayer(PlayerControllerBase& player, float force) const {
  Vec3 away = player.GetMotorPosition() - characterRoot->Position();
  // Height is left out, so the sideways push is the full force however high the player stands. A
  // force of 10 straight along x gives (10, 8, 0).
  away.y = 0;
  away = Length(away) > MIN_DIRECTION_LENGTH ? Normalized(away) : VEC_ZERO;
  player.SetAdditionalForce({away.x * force, KNOCKBACK_LIFT * force, away.z * force},
                            KNOCKBACK_DURATION);
}

PlayerBearController* BossBase::PickRandomPlayer() const {
  if (!game) return localPlayer;
  const std::vector<PlayerBearController*> alive = game->GetAlivePlayerCharactersList();
  // Callers have to expect null when no bear is alive. Without a game the local player is the only
  // choice.
  if (alive.empty()) return nullptr;
  return alive[Chance().Range(0, static_cast<int>(alive.size()))];
}

PlayerBearController* BossBase::PickNearestPlayer(bool ignoreDeadPlayers) const {
  if (!game) return localPlayer;
  return game->GetNearestPlayerFromPoint(characterRoot->Position(), ignoreDeadPlayers);
}

// The mean over living bears: two at x 2 and 6 give 4. With none alive it returns the origin,
// which a caller cannot tell from a real average there.
Vec3 BossBase::GetAveragePlayerPosition() {
  if (!game) return VEC_ZERO;
  const std::vector<PlayerBearController*> alive = game->GetAlivePlayerCharactersList();
  if (alive.empty()) return VEC_ZERO;
  Vec3 sum = VEC_ZERO;
  for (const PlayerBearController* bear : alive) sum += bear->GetMotorPosition();
  return sum / static_cast<float>(alive.size());
}

}  // namespace Qel
