// The four kinds of toy. The master client decides who collects an egg or captures a flag; every
// client sees a goal scored by its own physics.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/physics/Contacts.h"
#include "game/cosmetics/toys/ToyObject.h"
#include "game/cosmetics/toys/ToysManager.h"

namespace Qel {

struct MessageInfo;

/// Others collect it by touching it, but only once its owner has stepped away from it.
class EggToy : public ToyObject, public ITriggerListener {
 public:
  static void Describe(Type<EggToy>& type);
  void OnStart() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void InitializeToy(NetworkPlayerController* newOwner) override;
  void CollectEgg(NetworkPlayerController* player);
  /// Only the master's word counts.
  void RpcCollectEgg(NetworkPlayerController* player, const MessageInfo& info);
  bool IsCollectable() const { return _isCollectable; }

  Ref<Object> fxSpawn;
  Ref<Object> fxCollect;
  Vec3 fxCollectOffsetPos = VEC_ZERO;

 private:
  bool _isCollectable = false;
  bool _isCollected = false;
};

/// Takes the colour of whoever captured it last. It changes hands only after its holder has left
/// it, and never without `canBeStolen`.
class FlagToy : public ToyObject, public ITriggerListener {
 public:
  static void Describe(Type<FlagToy>& type);
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void InitializeToy(NetworkPlayerController* newOwner) override;
  void CaptureFlag(NetworkPlayerController* player);
  /// Only the master's word counts.
  void RpcCaptureFlag(NetworkPlayerController* player, const MessageInfo& info);
  NetworkPlayerController* GetCapturePlayer() const { return _capturePlayer.Get(); }
  bool IsCapturable() const { return _isCapturable; }

  bool captureByOwnerOnSpawn = false;
  bool canBeStolen = false;
  bool isRaceFlag = false;

 private:
  ToysManager::ToyList& OwnList();

  Ref<NetworkPlayerController> _capturePlayer;
  bool _isCapturable = false;
};

/// Scores when anything leaves its mouth through the back, towards +z, and then goes.
class GoalToy : public ToyObject, public ITriggerListener {
 public:
  static void Describe(Type<GoalToy>& type);
  void OnDestroy() override;
  void OnTriggerExit(Collider& other) override;

  void InitializeToy(NetworkPlayerController* newOwner) override;
  void RpcRecycleToy(NetworkPlayerController* newOwner, const CompressedVector3& position,
                     const CompressedQuaternion& rotation) override;
  void RpcDestroyToy() override;
  bool CanGoal() const { return _canGoal; }

  float destroyDelayAfterGoal = 2;
  float goalBounceScale = 1.2f;
  Ref<Object> fxPos;
  Ref<Object> fxConfettisTemplate;
  AudioEvent goalSoundEvent;

 private:
  void PlayGoal();

  bool _canGoal = true;
};

class SoccerBallToy : public ToyObject {
 public:
  static void Describe(Type<SoccerBallToy>& type);
  void OnDestroy() override;

  void InitializeToy(NetworkPlayerController* newOwner) override;
  /// It arrives at rest.
  void RpcRecycleToy(NetworkPlayerController* newOwner, const CompressedVector3& position,
                     const CompressedQuaternion& rotation) override;
};

}  // namespace Qel
