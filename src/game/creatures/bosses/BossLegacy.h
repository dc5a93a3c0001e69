// The old bosses, from before the party could fight together: each runs on its own client against
// the local bear, with nothing sent. It shows itself when a bear enters its room, fights once the
// scene says the introduction is over (StartBossFight), takes three hits, and leaves a key.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/physics/Contacts.h"
#include "game/camera/cinematic/Cinematic.h"
#include "game/core/QelBehaviour.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {

class Animator;
class Collider;
class PlayerControllerBase;
class Rigidbody;
struct Material;

class BossLegacy : public QelBehaviour, public IPlayerAttackDetector, public ITriggerListener {
 public:
  static constexpr int BASE_HEALTH = 3;

  static void Describe(Type<BossLegacy>& type);
  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void OnAttackOverlap(PlayerAttackController& /*attackOrigin*/, bool /*overlap*/) override {}
  void OnAttackHit(PlayerAttackController& attackOrigin) override;

  static BossLegacy* GetCurrentBoss() { return currentBossLegacy; }
  static bool IsCurrentBossActive() {
    return currentBossLegacy && currentBossLegacy->isBossFightActive;
  }
  int GetHealth() const { return health; }
  bool IsBossFightActive() const { return isBossFightActive; }
  bool IsBossPaused() const { return isBossPaused; }
  bool IsInvulnerable() const { return isInvulnerable; }
  bool HasPlayerEnteredRoom() const { return hasPlayerEnteredRoom; }

  /// Once: the room's entry and the model's clip may both ask.
  void ShowBossName();
  void PutPlayerInBossRoom();
  void StartBossFight();
  void PauseBoss();
  void ResumeBoss();

  Event<> OnEnterBossRoom;
  Event<> OnBossFightStart;
  Event<> OnBossTakeDamage;

 protected:
  virtual void InitializeBoss() = 0;
  virtual void HandleBossRoomEntered() = 0;
  virtual void HandleBossFightStart() = 0;
  virtual void HandleBossDamaged() = 0;
  virtual void HandleBossUpdate() = 0;
  virtual void HandleBossDeath() = 0;
  virtual void HandleBossPaused() = 0;
  virtual void HandleBossResumed() = 0;
  virtual void OnTriggerEnterByPlayer(PlayerControllerBase& player);
  virtual void OnTriggerEnterNonPlayer(Collider& /*enteringCollider*/) {}
  virtual void PlayDamageAnimation();
  /// What the three bosses do in place of PutPlayerInBossRoom, the first time a bear comes in.
  void StartIntroCutscene(PlayerControllerBase& player);

  void DamageBoss();
  /// Outward and upward from the boss, past the bear's control for half a second.
  void KnockbackLocalPlayer(float force) const;
  void SpawnKey(Vec3 position) const;
  void SetMainColor(Color color) const;
  /// The yaw from the boss toward a point, in degrees.
  float YawToward(Vec3 point) const;
  /// Turns toward a yaw at most `degreesPerSecond`, as the old bosses did.
  static Quat TurnToward(Quat current, Quat target, float degreesPerSecond);

  static inline Ref<BossLegacy> currentBossLegacy;

  std::string bossName;
  float bossNameDisplayDelay = 1;
  std::shared_ptr<Material> mainMaterial;
  Ref<Object> characterModelRoot;
  Ref<Animator> characterAnimator;
  Ref<Rigidbody> bossRigidbody;
  Ref<Collider> roomEntranceTrigger;
  Ref<Object> keyTemplate;
  int bearCageId = 0;
  float bossTransformScale = 1;
  bool hasPlayerEnteredRoom = false;
  bool isBossFightActive = false;
  bool isBossPaused = false;
  bool isInCinmeratic = false;
  int health = BASE_HEALTH;
  bool isInvulnerable = true;
  Ref<PlayerControllerBase> targetPlayer;
  CinematicQueue startCinematics;
  CinematicQueue deathCinematic;

 private:
  bool _isNameShown = false;
};

}  // namespace Qel
