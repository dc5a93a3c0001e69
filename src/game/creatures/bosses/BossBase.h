// What every boss of a level shares. It sleeps out of sight until a bear enters its room; the fight
// begins once every member of the room has said that they are ready; it takes three hits and no
// more, pauses while no bear is alive, and leaves the level's key behind when it is beaten.
//
// The controller of its view decides: hits are seen on every client, but only the attacker's client
// reports them, to the controller alone, which tells the room. Calls that only the controller may
// make are accepted from anyone else only while the controller cannot be heard from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/physics/Contacts.h"
#include "game/online/session/QelNetBehaviour.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {

class Animator;
class BossVoteTeleporter;
class CageKey;
class CinematicTrigger;
class Collider;
class CutsceneAnimationController;
class PlayerControllerBase;
class Rigidbody;
struct Material;

class BossBase : public QelNetBehaviour, public IPlayerAttackDetector, public ITriggerListener {
 public:
  static constexpr int BASE_HEALTH = 3;
  static constexpr float BOSS_NAME_DISPLAY_DURATION = 3.5f;

  static void Describe(Type<BossBase>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnFrame() override;
  void OnMemberPropertiesChanged(RoomMember& member, const Properties& changes) override;
  void OnMemberLeft(RoomMember& member) override;
  void OnAttackHit(PlayerAttackController& attackOrigin) override;
  void OnTriggerEnter(Collider& other) override;

  static BossBase* GetCurrentBoss() { return currentBoss; }
  static bool IsCurrentBossActive() { return currentBoss && currentBoss->isBossFightActive; }
  int GetHealth() const { return health; }
  bool HasPlayerEnteredBossRoom() const { return hasPlayerEnteredRoom; }
  bool IsBossFightActive() const { return isBossFightActive; }
  bool IsBossPaused() const { return isBossPaused; }
  bool IsInvulnerable() const { return isInvulnerable; }
  Object& GetCharacterRoot() const { return *characterRoot; }

  /// When the local bear is ready to fight; the fight begins once everyone is.
  virtual void NotifyReadyToStart();
  /// The room's volume calls this for any bear, local or remote.
  void OnPlayerEnteredRoomTrigger(Ref<PlayerControllerBase> player);
  void TriggerBossVoteTeleporter();
  void ShowBossName();
  void SpawnKey(Vec3 position);
  /// Outward and upward, past the bear's control for half a second.
  void KnockbackPlayer(PlayerControllerBase& player, float force) const;
  void SetBossActive(bool isActive);

  /// A bear that is alive, at random; null when none is.
  PlayerBearController* PickRandomPlayer() const;
  PlayerBearController* PickNearestPlayer(bool ignoreDeadPlayers) const;
  static Vec3 GetAveragePlayerPosition();

  void UpdateLocalPlayerReadyState(bool newReadyState);
  static void UpdateWaitedPlayersList();
  /// A beaten boss's key has gone back to where it began, as when the bear who held it left:
  /// whoever comes into the level later finds it there too.
  static void RememberReturnedKey(const CageKey& key);
  static bool AreAllPlayersReadyForBossFight() { return waitedPlayersList.empty(); }
  static const std::vector<Ref<RoomMember>>& GetWaitedPlayersList() { return waitedPlayersList; }
  bool TryStartBossFight();
  void CheckForAlivePlayers();

  // Remote calls. All but the hit report come from the controller, and are dropped from anyone
  // else while the controller can be heard from.

  void RpcApplyBossRoomEntered(const MessageInfo& info);
  /// To the controller, from the client of the bear that struck.
  void RpcDamageBoss();
  void RpcApplyBossDamaged(int newHealthValue, const MessageInfo& info);
  void RpcApplyBossDead(const MessageInfo& info);
  void RpcApplyPauseStateUpdate(bool newPauseState, const MessageInfo& info);
  /// To the controller, from a member who has just come into the scene.
  void RpcRequestBossState(const MessageInfo& info);
  /// To that member alone: the room has been entered, and how the fight stands.
  void RpcApplyBossState(bool fightActive, int newHealthValue, bool paused,
                         const MessageInfo& info);

  static inline Ref<BossBase> currentBoss;

  bool hasPlayerEnteredRoom = false;
  bool isBossFightActive = false;
  bool isBossPaused = false;
  int health = BASE_HEALTH;
  bool isInvulnerable = true;

  Event<> OnEnteredBossRoomApplied;
  Event<> OnBossFightStartApplied;
  Event<int> OnBossHealthUpdate;

 protected:
  void OnNetworkStart() override;

  virtual void InitializeBoss() = 0;
  virtual void ApplyBossRoomEntered() = 0;
  virtual void ApplyBossFightStart() = 0;
  /// Must store the health and raise OnBossHealthUpdate.
  virtual void ApplyBossDamaged(int newHealthValue) = 0;
  /// Must set the health to 0 and raise OnBossHealthUpdate.
  virtual void ApplyBossDead() = 0;
  /// Each frame of the fight, paused or not.
  virtual void ApplyBossUpdate() = 0;
  virtual void OnTriggerEnterNonPlayer(Collider& /*enteringCollider*/) {}
  /// Another member is ready, as this client may not yet be.
  virtual void OnRemoteMemberReady() {}
  /// On the controller, after the common state: what the fight is doing, for a newcomer.
  virtual void TellNewcomer(RoomMember& /*newcomer*/) {}
  /// A newcomer's copy takes up a fight that runs elsewhere; by default it starts it afresh.
  virtual void JoinBossFight() { ApplyBossFightStart(); }
  /// A newcomer's copy, of a boss beaten before they came: what it leaves behind.
  virtual void ShowBeatenBoss() {}
  virtual void SetInvulnerable(bool invulnerable) { isInvulnerable = invulnerable; }
  virtual void ApplyPauseBoss();
  virtual void ApplyResumeBoss();

  /// An index into a table of values by the hits taken.
  int HealthIndex(size_t tableLength) const;
  /// Whether a call that only the controller makes may be applied.
  bool IsFromDecider(const MessageInfo& info) const;
  void SetMainColor(Color color) const;
  /// Names those waited for on the overlay; an empty list hides it.
  static void ShowWaitNotice();
  /// On the room, for those who come into this level later.
  void RememberDefeat() const;
  static bool WasBeatenInThisLevel();
  void CatchUpOnDefeat();

  std::string bossName;
  Ref<Object> characterRoot;
  Ref<Animator> characterAnimator;
  Ref<Rigidbody> bossRigidbody;
  std::shared_ptr<Material> mainMaterial;
  Ref<Collider> roomEntranceTrigger;
  Ref<BossVoteTeleporter> voteTeleporter;
  Ref<CutsceneAnimationController> introCutscene;
  Ref<CinematicTrigger> introCinematic;
  Ref<CutsceneAnimationController> deathCutscene;
  Ref<CinematicTrigger> deathCinematic;
  Ref<CinematicTrigger> waitForFightStartCinematic;
  Ref<CageKey> keyObject;

 private:
  static inline std::vector<Ref<RoomMember>> waitedPlayersList;
  bool _hasStarted = false;
  bool _wasBeatenBeforeStart = false;
};

}  // namespace Qel
