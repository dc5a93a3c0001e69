// Something that a bear picks up by attacking it and pulls along behind it. Who holds it is shared
// by two calls from the holder's client; the holder's hands follow two anchors on it, and it locks
// into its snap target when carried there.
#pragma once

#include "engine/physics/Contacts.h"
#include "engine/world/SceneEvent.h"
#include "game/online/session/QelNetBehaviour.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {

class InteractionHelper;
class NetworkPlayerController;
class Rigidbody;

class GrabbableObject : public QelNetBehaviour,
                        public IPlayerAttackDetector,
                        public ICollisionListener {
 public:
  static constexpr int WALKABLE_LAYER = 0;
  static constexpr int UNWALKABLE_LAYER = 16;

  static void Describe(Type<GrabbableObject>& type);
  void OnStart() override;
  void OnDestroy() override;
  void OnStep() override;
  void OnLateFrame() override;

  bool IsGrabbedByPlayer() const { return _grabbingPlayer; }
  PlayerBearController* GetGrabbingPlayer() const { return _grabbingPlayer.Get(); }
  /// For the local player: nobody holds it, the player holds nothing, the lock after a release is
  /// over and its prompt shows.
  bool CanBeGrabbed() const;
  /// The one way to change the holder: for the whole room when it is networked.
  void TrySetGrabbingPlayer(PlayerBearController* player);
  void SetGrabbingPlayer(PlayerBearController* player);
  /// Raised whenever a bear takes hold of it.
  SceneEvent<>& GrabEvent() { return onGrab; }

  void OnAttackOverlap(PlayerAttackController& attackOrigin, bool overlap) override;
  void OnAttackHit(PlayerAttackController& attackOrigin) override;
  void OnCollisionEnter(const Collision& collision) override;

  void RpcSetGrabbingPlayer(NetworkPlayerController* player, const MessageInfo& info);
  void RpcUnsetGrabbingPlayer();

 private:
  /// The calls are not kept for later joiners, so the holder tells each of them.
  void TellNewcomer(NetworkPlayerController& newcomer);
  /// False when the step ends there.
  bool KeepWithHolder(PlayerBearController& holder);
  void SnapIntoTarget(PlayerBearController& holder);
  void UnlockBody();
  void BlendHand(Object* hand, const Object* anchor, float weight) const;

  Ref<Object> leftHandAnchor;
  Ref<Object> rightHandAnchor;
  Ref<InteractionHelper> interactionHelper;
  Ref<Object> snapTarget;
  Vec3 startForce = VEC_ZERO;
  float groundDetectionRayDistance = 2;
  float maxPlayerDistanceSqr = 5;
  SceneEvent<> onGrab;
  float maxImpactSqrMagnitude = 300;

  Ref<Rigidbody> _body;
  float _nextGrabbableTime = 0;
  float _helperOffset = 0;
  float _grabAnimWeight = 0;
  float _grabDuration = 0;
  Ref<PlayerBearController> _grabbingPlayer;
};

/// A block that a bear pushes by walking into it or knocks away with an attack. Pushed near its
/// snap target, it locks there until it is pushed out again. It is each client's own.
class PushableObject : public QelBehaviour,
                       public IPlayerAttackDetector,
                       public ICollisionListener {
 public:
  static void Describe(Type<PushableObject>& type);
  void OnStart() override;
  void OnFrame() override;
  void OnAttackHit(PlayerAttackController& attackOrigin) override;
  void OnCollisionStay(const Collision& collision) override;

 private:
  int pushForce = 100;
  int hitForce = 500;
  Ref<Rigidbody> body;
  Ref<Object> snapTarget;
  bool canSnap = true;
};

}  // namespace Qel
