/*
 * Makes toys react to touch and keeps the toys manager's register in step with them. Each
 * InitializeToy override runs the base method first, since the owner decides the slot or the
 * capture state, and then registers the toy; OnDestroy takes it out again. Egg and flag triggers
 * fire on each client, but just the master turns them into a call to everyone, and the receivers
 * check that the master sent it. A goal instead scores locally and then asks for its own removal.
 */
#include "game/cosmetics/toys/Toys.h"

#include "engine/net/Net.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/cosmetics/toys/ToysManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/sound/AudioManager.h"
#include "game/world/physics/QelRigidbody.h"

namespace Qel {
namespace {

using ToyType = ToysManager::ToyType;

constexpr float COLLECT_TIME = 0.5f;
constexpr float COLLECT_GROW_TIME = 0.25f;
constexpr float COLLECT_SCALE = 1.5f;
constexpr float COLLECT_JUMP_POWER = 2;
constexpr Vec3 COLLECT_PLACE{0, 1, 0};
constexpr float COLLECT_FX_LIFETIME = 2;
constexpr float CAPTURE_PULSE_SCALE = 1.2f;
constexpr float CAPTURE_PULSE_TIME = 0.25f;
constexpr float GOAL_PUNCH_TIME = 0.5f;
constexpr float CONFETTI_LIFETIME = 3;

/// Takes the toy out of an ordered list, along with any entries whose toys are gone.
void RemoveFrom(ToysManager::ToyList& list, const ToyObject* toy) {
  // The remaining entries keep their order, so the toy placed longest ago stays first.
  std::erase_if(list, [toy](const Ref<ToyObject>& entry) { return !entry || entry.Get() == toy; });
}

/// Empties the owner's entry of a table, when it still holds this toy.
void ClearSlot(ToysManager* toys, ToyType type, ToyObject& toy) {
  // A newer toy of the same owner may have taken the slot. The old one must not empty it when it
  // is destroyed later.
  if (toys && toys->GetToyInList(type, toy.GetOwnerId()) == &toy) {
    toys->SetToyInList(type, toy.GetOwnerId(), nullptr);
  }
}

}  // namespace

// Egg

void EggToy::Describe(Type<EggToy>& type) {
  type.Extends<ToyObject>()
      .Field("fxSpawn", &EggToy::fxSpawn)
      .Field("fxCollect", &EggToy::fxCollect)
      .Field("fxCollectOffsetPos", &EggToy::fxCollectOffsetPos)
      .With(RemoteCall("RpcCollectEgg", &EggToy::RpcCollectEgg));
}

void EggToy::OnStart() {
  if (fxSpawn) Instantiate(*fxSpawn, GetObject().Position(), NO_ROTATION);
}

void EggToy::OnDestroy() {
  ToyObject::OnDestroy();
  if (ToysManager* toys = toysManager()) RemoveFrom(toys->eggs, this);
}

void EggToy::InitializeToy(NetworkPlayerController* newOwner) {
  ToyObject::InitializeToy(newOwner);
  if (ToysManager* toys = toysManager()) {
    // Taking the egg out first avoids a double entry, and an egg moved to a new owner goes to the
    // end as the newest.
    RemoveFrom(toys->eggs, this);
    toys->eggs.push_back(this);
  }
}

void EggToy::OnTriggerEnter(Collider& other) {
  if (!_isCollectable) return;
  NetworkPlayerController* player = PlayerOf(other);
  if (player && player != owner.Get()) CollectEgg(player);
}

void EggToy::OnTriggerExit(Collider& other) {
  // The owner usually stands at the egg when it is placed, so its leaving is what arms the egg.
  // Each client tracks this for itself, but the master's state decides, as CollectEgg does nothing
  // elsewhere.
  if (!_isCollectable && owner && PlayerOf(other) == owner.Get()) _isCollectable = true;
}

void EggToy::CollectEgg(NetworkPlayerController* player) {
  if (Net::IsMaster() && FindView()) Rpc(RpcTarget::All, &EggToy::RpcCollectEgg, player);
}

void EggToy::RpcCollectEgg(NetworkPlayerController* player, const MessageInfo& info) {
  // The exchange stands last so that a call refused for its sender or a missing player does not
  // mark the egg as collected.
  if (!info.sender.IsMaster() || !player || std::exchange(_isCollected, true)) return;
  Object& egg = GetObject();
  Object& collector = player->GetObject();
  // The parent must be set before the jump, whose target is local: the egg then lands one unit
  // above the collector's origin, even if the collector walks on.
  egg.SetParent(&collector);
  Tweens::Kill(egg);
  Tweens::JumpLocal(egg, COLLECT_PLACE, COLLECT_JUMP_POWER, 1, COLLECT_TIME);
  Tweens::RotateBy(egg, {0, 180, 0}, COLLECT_TIME);
  // A Ref, not the bare pointer, goes into the callback, because the collector may be gone when
  // the growth ends.
  const Ref<NetworkPlayerController> collecting = player;
  Tweens::Scale(egg, COLLECT_SCALE, COLLECT_GROW_TIME).OnComplete(this, [this, collecting] {
    // Removal comes before the check below, so the egg goes even without an effect or a collector.
    DestroyToy();
    if (!fxCollect || !collecting) return;
    Object& bear = collecting->GetObject();
    Object& fx = Instantiate(*fxCollect, bear.Position() + fxCollectOffsetPos, NO_ROTATION, &bear);
    Destroy(fx, COLLECT_FX_LIFETIME);
  });
}

// Flag

void FlagToy::Describe(Type<FlagToy>& type) {
  type.Extends<ToyObject>()
      .Field("captureByOwnerOnSpawn", &FlagToy::captureByOwnerOnSpawn)
      .Field("canBeStolen", &FlagToy::canBeStolen)
      .Field("isRaceFlag", &FlagToy::isRaceFlag)
      .With(RemoteCall("RpcCaptureFlag", &FlagToy::RpcCaptureFlag));
}

ToysManager::ToyList& FlagToy::OwnList() {
  static ToysManager::ToyList none;
  ToysManager* toys = toysManager();
  // Without a manager the callers still get a list to edit, emptied at each call, so they need no
  // null check.
  if (!toys) return none = {};
  // `isRaceFlag` must not change while the flag is registered, or RemoveFrom would search the
  // other list.
  return isRaceFlag ? toys->raceFlags : toys->colorFlags;
}

void FlagToy::OnDestroy() {
  ToyObject::OnDestroy();
  RemoveFrom(OwnList(), this);
}

void FlagToy::InitializeToy(NetworkPlayerController* newOwner) {
  ToyObject::InitializeToy(newOwner);
  ToysManager::ToyList& list = OwnList();
  RemoveFrom(list, this);
  list.push_back(this);
  // The flag starts locked, so the bear that placed it does not capture it at once; OnTriggerExit
  // unlocks it.
  _isCapturable = false;
  if (captureByOwnerOnSpawn && owner) {
    _capturePlayer = owner;
    ApplyPlayerColor(owner->playerId);
  } else {
    _capturePlayer = nullptr;
    // This overrides the owner's tint from ToyObject::InitializeToy: an uncaptured flag is plain
    // even when it has an owner.
    ApplyDefaultColor();
  }
}

void FlagToy::OnTriggerEnter(Collider& other) {
  // Without `canBeStolen` the first capture is final until the flag is initialized again.
  if (!_isCapturable || (!canBeStolen && _capturePlayer)) return;
  NetworkPlayerController* player = PlayerOf(other);
  if (player && player != _capturePlayer.Get()) CaptureFlag(player);
}

void FlagToy::OnTriggerExit(Collider& other) {
  if (_isCapturable) return;
  // With no holder, anything that leaves the trigger unlocks the flag. With a holder, just that
  // player's leaving does.
  if (!_capturePlayer || PlayerOf(other) == _capturePlayer.Get()) _isCapturable = true;
}

void FlagToy::CaptureFlag(NetworkPlayerController* player) {
  if (Net::IsMaster() && FindView()) Rpc(RpcTarget::All, &FlagToy::RpcCaptureFlag, player);
}

void FlagToy::RpcCaptureFlag(NetworkPlayerController* player, const MessageInfo& info) {
  if (!info.sender.IsMaster() || !player) return;
  _capturePlayer = player;
  // Locking again makes the new holder step away before the next capture, so two bears standing at
  // the flag do not keep swapping it.
  _isCapturable = false;
  ApplyPlayerColor(player->playerId);
  Object& flag = GetObject();
  Tweens::Kill(flag);
  Tweens::Scale(flag, CAPTURE_PULSE_SCALE, CAPTURE_PULSE_TIME).Yoyo(4).OnComplete(this, [this] {
    // Killing the spawn animation half way can leave the flag small, and the pulse starts from
    // that size. Full size is therefore set explicitly at the end.
    GetObject().SetLocalScale(VEC_ONE);
  });
}

// Goal

void GoalToy::Describe(Type<GoalToy>& type) {
  type.Extends<ToyObject>()
      .Field("destroyDelayAfterGoal", &GoalToy::destroyDelayAfterGoal)
      .Field("goalBounceScale", &GoalToy::goalBounceScale)
      .Field("fxPos", &GoalToy::fxPos)
      .Field("fxConfettisTemplate", &GoalToy::fxConfettisTemplate)
      .Field("goalSoundEvent", &GoalToy::goalSoundEvent);
}

void GoalToy::OnDestroy() {
  ToyObject::OnDestroy();
  ClearSlot(toysManager(), ToyType::SoccerGoal, *this);
}

void GoalToy::InitializeToy(NetworkPlayerController* newOwner) {
  ToyObject::InitializeToy(newOwner);
  if (ToysManager* toys = toysManager())
    toys->SetToyInList(ToyType::SoccerGoal, GetOwnerId(), this);
}

void GoalToy::OnTriggerExit(Collider& other) {
  if (!_canGoal) return;
  // The test runs in the goal's own space, so its rotation does not matter: an object leaving at
  // local z 0.4 scores, one backing out at -0.4 does not.
  if (GetObject().InverseTransformPoint(other.GetObject().Position()).z > 0) PlayGoal();
}

void GoalToy::PlayGoal() {
  // Closed until the goal is recycled, so further exits during the removal delay do not score
  // again.
  _canGoal = false;
  Object& goal = GetObject();
  Tweens::Punch(goal, Tweens::PosePart::Scale, goal.LocalScale() * goalBounceScale, GOAL_PUNCH_TIME,
                1, 1)
      .SetEase(Ease::OutBounce);
  if (audioManager) audioManager->Create2DSoundEvent(goalSoundEvent);
  if (fxConfettisTemplate && fxPos) {
    Destroy(Instantiate(*fxConfettisTemplate, fxPos->Position(), fxPos->Rotation()),
            CONFETTI_LIFETIME);
  }
  // The request goes to everyone, so the goal also disappears on clients whose own physics saw no
  // score.
  QELUtils::Invoke(*this, destroyDelayAfterGoal, [this] { DestroyToy(); });
}

void GoalToy::RpcRecycleToy(NetworkPlayerController* newOwner, const CompressedVector3& position,
                            const CompressedQuaternion& rotation) {
  _canGoal = true;
  ToyObject::RpcRecycleToy(newOwner, position, rotation);
}

void GoalToy::RpcDestroyToy() {
  // Colliders go off before the shrinking starts, inactive children included, so the vanishing
  // goal takes no further part in collisions.
  for (Collider* collider : GetObject().GetAllInChildren<Collider>(Inactive::Include)) {
    collider->SetEnabled(false);
  }
  ToyObject::RpcDestroyToy();
}

// Ball

void SoccerBallToy::Describe(Type<SoccerBallToy>& type) { type.Extends<ToyObject>(); }

void SoccerBallToy::OnDestroy() {
  ToyObject::OnDestroy();
  ClearSlot(toysManager(), ToyType::SoccerBall, *this);
}

void SoccerBallToy::InitializeToy(NetworkPlayerController* newOwner) {
  ToyObject::InitializeToy(newOwner);
  if (ToysManager* toys = toysManager())
    toys->SetToyInList(ToyType::SoccerBall, GetOwnerId(), this);
}

void SoccerBallToy::RpcRecycleToy(NetworkPlayerController* newOwner,
                                  const CompressedVector3& position,
                                  const CompressedQuaternion& rotation) {
  ToyObject::RpcRecycleToy(newOwner, position, rotation);
  if (QelRigidbody* body = Get<QelRigidbody>()) {
    // The base call has already moved the ball, so the effect plays at the new place; then the
    // speed it carried from the old place is removed.
    body->PlaySpawnFX(0);
    body->StopVelocity();
  }
}

}  // namespace Qel
