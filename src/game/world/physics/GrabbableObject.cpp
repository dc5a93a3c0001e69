/*
 * Keeps one holder per body and moves the body by force instead of parenting it to the bear. An
 * attack hit tells the bear to take the body, and the holder is recorded in SetGrabbingPlayer,
 * either directly or through a remote call in a room. While it is held, each physics step pulls it
 * toward the bear and may end the hold, by distance or by snapping into the target; each late
 * frame then bends the bear's hands to the anchors. PushableObject has no holder and answers only
 * to contact, attacks and its own snap target.
 */
#include "game/world/physics/GrabbableObject.h"

#include "engine/net/Net.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/core/MaterialTypeManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/sound/AudioManager.h"
#include "game/sound/MaterialAudioManager.h"
#include "game/world/triggers/InteractionHelper.h"

namespace Qel {
namespace {

constexpr float REGRAB_LOCK = 0.5f;      // seconds after a release
constexpr float PULL_LIMIT_SQR = 100;    // no pull from farther
constexpr float DROP_DISTANCE_SQR = 30;  // dropped from farther
constexpr float SNAP_DISTANCE_SQR = 3;
constexpr float SNAP_HOLD_TIME = 1;  // seconds held before it may snap
constexpr float SNAP_TIME = 0.25f;
constexpr float MAX_HAND_REACH = 0.45f;

float AngleBetween(Vec3 a, Vec3 b) {
  // A zero vector has no direction, so a body at rest counts as angle 0. The clamp keeps rounding
  // from taking the dot product past 1, where acos gives NaN.
  if (SqrLength(a) < FLOAT_EPSILON || SqrLength(b) < FLOAT_EPSILON) return 0;
  return glm::degrees(std::acos(std::clamp(Dot(Normalized(a), Normalized(b)), -1.0f, 1.0f)));
}

}  // namespace

void GrabbableObject::Describe(Type<GrabbableObject>& type) {
  using Self = GrabbableObject;
  type.Extends<QelNetBehaviour>()
      .Field("leftHandAnchor", &Self::leftHandAnchor)
      .Field("rightHandAnchor", &Self::rightHandAnchor)
      .Field("interactionHelper", &Self::interactionHelper)
      .Field("snapTarget", &Self::snapTarget)
      .Field("startForce", &Self::startForce)
      .Field("groundDetectionRayDistance", &Self::groundDetectionRayDistance)
      .Field("maxPlayerDistanceSqr", &Self::maxPlayerDistanceSqr)
      .Field("onGrab", &Self::onGrab)
      .Field("maxImpactSqrMagnitude", &Self::maxImpactSqrMagnitude)
      .With(RemoteCall("RpcSetGrabbingPlayer", &Self::RpcSetGrabbingPlayer))
      .With(RemoteCall("RpcUnsetGrabbingPlayer", &Self::RpcUnsetGrabbingPlayer));
}

void GrabbableObject::OnStart() {
  _body = Get<Rigidbody>();
  if (_body && SqrLength(startForce) >= 1e-10f) _body->AddForce(startForce);
  Object& object = GetObject();
  if (!leftHandAnchor && !rightHandAnchor && object.ChildCount() >= 2) {
    leftHandAnchor = object.Child(0);
    rightHandAnchor = object.Child(1);
  }
  // Only the height is kept: OnLateFrame puts the prompt this far above the body in world space,
  // however the body has tipped over.
  if (interactionHelper) _helperOffset = interactionHelper->GetObject().LocalPosition().y;
  NetworkPlayerController::OnNewPlayerLoaded.Subscribe(this, &GrabbableObject::TellNewcomer);
}

void GrabbableObject::OnDestroy() { NetworkPlayerController::OnNewPlayerLoaded.Unsubscribe(this); }

bool GrabbableObject::CanBeGrabbed() const {
  return localPlayer && Time::Now() > _nextGrabbableTime && !_grabbingPlayer &&
         !localPlayer->IsGrabbingObject() && (!interactionHelper || interactionHelper->IsVisible());
}

// Who holds it

void GrabbableObject::TrySetGrabbingPlayer(PlayerBearController* player) {
  NetworkPlayerController* networked = player ? player->networkPlayerController.Get() : nullptr;
  const NetView* view = FindView();
  // Without a network identity or a room, the holder changes on this client alone. A null player
  // means release on either path.
  if (!view || view->Id() == 0 || !Net::IsInRoom()) {
    return SetGrabbingPlayer(networked ? networked->playerController.Get() : nullptr);
  }
  if (networked) {
    Rpc(RpcTarget::All, &GrabbableObject::RpcSetGrabbingPlayer, networked);
  } else {
    Rpc(RpcTarget::All, &GrabbableObject::RpcUnsetGrabbingPlayer);
  }
}

/// Only a bear's own client may say that it holds something.
void GrabbableObject::RpcSetGrabbingPlayer(NetworkPlayerController* player,
                                           const MessageInfo& info) {
  if (!player || player->View().Owner() != &info.sender || !player->playerController) return;
  SetGrabbingPlayer(player->playerController.Get());
}

void GrabbableObject::TellNewcomer(NetworkPlayerController& newcomer) {
  // Only the client whose own bear holds the body answers, so a newcomer gets one message and not
  // one from each client. It also has to be that client, because RpcSetGrabbingPlayer accepts a
  // holder only from the holder's owner.
  NetworkPlayerController* holder = _grabbingPlayer && _grabbingPlayer->IsLocalPlayer()
                                        ? _grabbingPlayer->networkPlayerController.Get()
                                        : nullptr;
  RoomMember* member = newcomer.View().Owner();
  if (!holder || &newcomer == holder || !member || !FindView() || !Net::IsInRoom()) return;
  Rpc(*member, &GrabbableObject::RpcSetGrabbingPlayer, holder);
}

void GrabbableObject::RpcUnsetGrabbingPlayer() { SetGrabbingPlayer(nullptr); }

void GrabbableObject::SetGrabbingPlayer(PlayerBearController* player) {
  _grabbingPlayer = player;
  _grabDuration = 0;
  GetObject().SetLayer(WALKABLE_LAYER);
  if (_body) _body->drag = player ? 1 : 0;
  if (player) {
    onGrab.Raise();
    Tweens::Field(*this, _grabAnimWeight, 1, 0.25f).SetEase(Ease::OutCirc);
  } else {
    _nextGrabbableTime = Time::Now() + REGRAB_LOCK;
    Tweens::Field(*this, _grabAnimWeight, 0, 0.5f).SetEase(Ease::OutCirc);
  }
  if (interactionHelper) interactionHelper->ShowActionHelper(false);
}

// Picking it up

void GrabbableObject::OnAttackOverlap(PlayerAttackController& attackOrigin, bool overlap) {
  if (!interactionHelper || _grabbingPlayer || !localPlayer || localPlayer->IsGrabbingObject())
    return;
  interactionHelper->ShowActionHelper(overlap && attackOrigin.GetOwner().IsLocalPlayer());
}

void GrabbableObject::OnAttackHit(PlayerAttackController& attackOrigin) {
  auto* bear = dynamic_cast<PlayerBearController*>(&attackOrigin.GetOwner());
  // The hit does not set _grabbingPlayer itself; it only tells the bear to take the body, and a
  // body already held is left with its holder.
  if (!_grabbingPlayer && bear && !bear->IsDiving()) bear->SetGrabbedObject(this);
}

// Carrying it

void GrabbableObject::OnStep() {
  PlayerBearController* holder = _grabbingPlayer.Get();
  if (!holder || !_body) return;
  if (KeepWithHolder(*holder)) _grabDuration += Time::STEP;
}

bool GrabbableObject::KeepWithHolder(PlayerBearController& holder) {
  Rigidbody& body = *_body;
  const Vec3 toHolder = holder.GetPosition() - body.Position();
  const float distanceSqr = SqrLength(toHolder);
  // A body that moves away from its holder is pulled the harder.
  if (distanceSqr > maxPlayerDistanceSqr && distanceSqr < PULL_LIMIT_SQR) {
    const float angle = AngleBetween(body.Velocity(), toHolder);
    // The pull grows with distance, since toHolder is not normalised. At 3 units a body at rest
    // has angle 0 and gets an acceleration of 3 * 5 = 15; one moving straight away has angle 180,
    // a factor of 77, and gets 231.
    body.AddForce(toHolder * (angle * 0.4f + 5), ForceMode::Acceleration);
  }
  const bool isOverGround = Physics::Raycast(GetObject().Position(), VEC_DOWN,
                                             groundDetectionRayDistance, holder.GetGroundLayers())
                                .has_value();
  // The layer is chosen afresh on each held step: with no ground close below, the body becomes
  // unwalkable. SetGrabbingPlayer puts the walkable layer back, because this stops running once
  // nobody holds the body.
  GetObject().SetLayer(isOverGround ? WALKABLE_LAYER : UNWALKABLE_LAYER);

  // This comes after the pull, so a body dropped at a squared distance between 30 and 100 still
  // gets one last tug, while one farther off gets none.
  if (distanceSqr > DROP_DISTANCE_SQR) {
    holder.SetGrabbedObject(nullptr);
    return false;
  }
  // The limit is squared, so the target catches within about 1.73 units. The hold time, which
  // restarts with each new holder, lets a bear carry a body off its target without it locking
  // straight back.
  if (snapTarget && SqrDistance(snapTarget->Position(), body.Position()) < SNAP_DISTANCE_SQR &&
      _grabDuration > SNAP_HOLD_TIME) {
    SnapIntoTarget(holder);
    return false;
  }
  return true;
}

void GrabbableObject::SnapIntoTarget(PlayerBearController& holder) {
  holder.SetGrabbedObject(nullptr);
  Rigidbody& body = *_body;
  body.SetVelocity(VEC_ZERO);
  body.SetAngularVelocity(VEC_ZERO);
  // While the body is kinematic, forces do not move it, so the tweens alone carry it to the
  // target. Both last SNAP_TIME, so the turn is finished too when the move's completion unlocks
  // the body.
  body.SetKinematic(true);
  Object& object = GetObject();
  Tweens::Rotate(object, snapTarget->Rotation(), SNAP_TIME).SetEase(Ease::InOutCubic);
  Tweens::Move(object, snapTarget->Position(), SNAP_TIME)
      .SetEase(Ease::InOutCubic)
      .OnComplete(this, [this] { UnlockBody(); });
}

void GrabbableObject::UnlockBody() {
  if (_body) _body->SetKinematic(false);
}

void GrabbableObject::OnLateFrame() {
  const Object& object = GetObject();
  if (interactionHelper)
    interactionHelper->GetObject().SetPosition(object.Position() + VEC_UP * _helperOffset);
  const PlayerBearController* holder = _grabbingPlayer.Get();
  if (!holder || _grabAnimWeight <= FLOAT_EPSILON || !holder->animController) return;
  const float weight = std::clamp(_grabAnimWeight, 0.0f, 1.0f);
  BlendHand(holder->animController->leftHand.Get(), leftHandAnchor.Get(), weight);
  BlendHand(holder->animController->rightHand.Get(), rightHandAnchor.Get(), weight);
}

/// A hand reaches toward its anchor but no farther than an arm goes, so that a body that trails
/// behind does not stretch the bear.
void GrabbableObject::BlendHand(Object* hand, const Object* anchor, float weight) const {
  if (!hand || !anchor) return;
  // An anchor 0.9 away is first cut to a reach of 0.45 and then scaled, so at a weight of 0.5 the
  // hand moves 0.225. The rotation has no such limit.
  Vec3 reach = anchor->Position() - hand->Position();
  if (SqrLength(reach) > Square(MAX_HAND_REACH)) reach = Normalized(reach) * MAX_HAND_REACH;
  hand->SetPose(hand->Position() + reach * weight,
                Slerp(hand->Rotation(), anchor->Rotation(), weight));
}

void GrabbableObject::OnCollisionEnter(const Collision& collision) {
  if (!audioManager) return;
  // The last argument is squared speed over the maximum: with the default 300, a hit at 10 units
  // per second gives about 0.33. It is not clamped here, so hits faster than about 17.3 pass more
  // than 1.
  audioManager->GetMaterialManager().PostMaterialImpactEvent(
      GetObject().Position(), NO_ROTATION,
      MaterialTypeManager::GetMaterialType(&collision.collider->GetObject()),
      SqrLength(collision.relativeVelocity) / maxImpactSqrMagnitude);
}

// Pushing

void PushableObject::Describe(Type<PushableObject>& type) {
  type.Field("pushForce", &PushableObject::pushForce)
      .Field("hitForce", &PushableObject::hitForce)
      .Field("snapTarget", &PushableObject::snapTarget)
      .Field("canSnap", &PushableObject::canSnap);
}

void PushableObject::OnStart() {
  if (!body) body = Get<Rigidbody>();
}

void PushableObject::OnCollisionStay(const Collision& collision) {
  const Object& other = collision.collider->GetObject();
  if (!body || !other.HasTag("Player")) return;
  // Measured from the root of the bear's object, so the push does not depend on which of its
  // colliders touched. It is not normalised: with pushForce 100, a root 1.5 units away gives an
  // acceleration of 150.
  const Vec3 away = GetObject().Position() - collision.collider->GetObject().Root().Position();
  body->AddForce(away * static_cast<float>(pushForce), ForceMode::Acceleration);
}

void PushableObject::OnAttackHit(PlayerAttackController& attackOrigin) {
  if (!body) return;
  const Vec3 away = GetObject().Position() - attackOrigin.GetObject().Position();
  body->AddForce(away * static_cast<float>(hitForce), ForceMode::Acceleration);
}

void PushableObject::OnFrame() {
  if (!snapTarget || !body) return;
  const float distanceSqr = SqrDistance(snapTarget->Position(), GetObject().Position());
  // The gap between the two limits keeps the lock from flickering. The block locks within about
  // 1.41 units and is armed again only beyond about 1.73, so once locked it can be pushed out
  // without being pulled back each frame.
  if (canSnap && distanceSqr < 2) {
    body->SetPosition(snapTarget->Position());
    body->SetRotation(snapTarget->Rotation());
    body->SetVelocity(VEC_ZERO);
    body->SetAngularVelocity(VEC_ZERO);
    canSnap = false;
  } else if (!canSnap && distanceSqr > 3) {
    canSnap = true;
  }
}

}  // namespace Qel
