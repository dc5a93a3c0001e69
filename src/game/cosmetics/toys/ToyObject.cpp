/*
 * Gives a toy its owner and look once both the toy and its creator's bear exist on this client,
 * whichever comes first: OnNetworkStart tries at once, and HandleNewPlayer tries again as players
 * load. Moves and removals are asked for through RecycleToy and DestroyToy but take effect in the
 * two Rpc methods, which run on each client. A first start and a move both end in InitializeToy.
 * Once `_isBeingRemoved` is set, the toy ignores further moves and shrinks until the view's owner
 * destroys it.
 */
#include "game/cosmetics/toys/ToyObject.h"

#include "engine/content/Assets.h"
#include "engine/model/Mesh.h"
#include "engine/net/Net.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/sync/NetworkCompressor.h"
#include "game/online/sync/NetworkPlayerController.h"

namespace Qel {
namespace {

constexpr float GROW_TIME = 0.5f;
constexpr float SHRINK_TIME = 0.25f;
constexpr float SHRUNK_SCALE = 0.01f;

}  // namespace

void ToyObject::Describe(Type<ToyObject>& type) {
  type.Extends<QelNetBehaviour>()
      .Field("applyOverridesOnSpawn", &ToyObject::applyOverridesOnSpawn)
      .Field("meshes", &ToyObject::meshes)
      .Field("meshFilter", &ToyObject::meshFilter)
      .Field("meshRenderer", &ToyObject::meshRenderer)
      .With(RemoteCall("RpcRecycleToy", &ToyObject::RpcRecycleToy))
      .With(RemoteCall("RpcDestroyToy", &ToyObject::RpcDestroyToy));
}

ToysManager* ToyObject::toysManager() const { return game ? game->toysManager.Get() : nullptr; }

int ToyObject::GetOwnerId() const { return owner ? owner->playerId : 0; }

// Start

void ToyObject::OnNetworkStart() {
  // Unsubscribing first leaves a single subscription if the start runs twice. Both calls precede
  // the early return, so a toy that finds no creator yet still hears of later players.
  NetworkPlayerController::OnNewPlayerLoaded.Unsubscribe(this);
  NetworkPlayerController::OnNewPlayerLoaded.Subscribe(this, &ToyObject::HandleNewPlayer);
  const NetView* view = FindView();
  Room* room = Net::CurrentRoom();
  if (!view || !room || !session) return;
  const RoomMember* creator = room->FindMember(view->CreatorActorNumber());
  if (NetworkPlayerController* bear =
          session->playerListData.TryGetOwnedPlayerControllerFromRoomPlayer(creator)) {
    InitializeToy(bear);
  }
}

void ToyObject::HandleNewPlayer(NetworkPlayerController& newcomer) {
  const NetView* view = FindView();
  const RoomMember* member = newcomer.View().Owner();
  if (!view || !member) return;
  if (!_isInitialized && member->ActorNumber() == view->CreatorActorNumber()) {
    InitializeToy(&newcomer);
  } else {
    TellNewcomer(newcomer);
  }
}

// Overrides call this before they register the toy, because GetOwnerId reads the owner set here.
void ToyObject::InitializeToy(NetworkPlayerController* newOwner) {
  _isInitialized = true;
  owner = newOwner;
  if (applyOverridesOnSpawn && newOwner) {
    ApplyPlayerColor(newOwner->playerId);
  } else {
    ApplyDefaultColor();
  }
  PlaySpawnAnimation();
}

void ToyObject::OnDestroy() { NetworkPlayerController::OnNewPlayerLoaded.Unsubscribe(this); }

// Looks

void ToyObject::ApplyPlayerColor(int playerId) {
  if (!meshes.empty() && meshFilter) {
    // The remainder keeps the index inside the list: with four meshes, slot 5 gets mesh 1.
    meshFilter->SetMesh(meshes[static_cast<size_t>(playerId) % meshes.size()]);
  }
  if (meshRenderer) meshRenderer->SetTint(QELMultiplayerManager::GetPlayerColor(playerId));
}

// Resets the tint alone; a mesh chosen earlier by ApplyPlayerColor stays.
void ToyObject::ApplyDefaultColor() {
  if (meshRenderer) meshRenderer->SetTint(COLOR_WHITE);
}

void ToyObject::PlaySpawnAnimation() {
  Object& toy = GetObject();
  // A toy moved while still growing starts again from zero instead of running two scale tweens.
  Tweens::Kill(toy);
  Tweens::Scale(toy, VEC_ONE, GROW_TIME).From(VEC_ZERO).SetEase(Ease::OutBack);
}

// Moving and removing

void ToyObject::DestroyToy() {
  if (FindView() && Net::IsInRoom()) Rpc(RpcTarget::All, &ToyObject::RpcDestroyToy);
}

void ToyObject::RecycleToy(NetworkPlayerController* newOwner, Vec3 position, Quat rotation) {
  if (!FindView() || !Net::IsInRoom()) return;
  Rpc(RpcTarget::All, &ToyObject::RpcRecycleToy, newOwner,
      CompressedVector3{NetworkCompressor::CompressVector3InLevelBounds(position)},
      CompressedQuaternion{NetworkCompressor::CompressQuaternion(rotation)});
}

void ToyObject::RpcRecycleToy(NetworkPlayerController* newOwner, const CompressedVector3& position,
                              const CompressedQuaternion& rotation) {
  // Without this check InitializeToy would start the spawn animation, which kills the shrinking
  // tween that ends in Net::Destroy.
  if (_isBeingRemoved) return;
  _wasRecycled = true;
  // The pose comes before InitializeToy so that the toy grows at its new place.
  GetObject().SetPose(NetworkCompressor::DecompressVector3InLevelBounds(position.bytes),
                      NetworkCompressor::DecompressQuaternion(rotation.bytes));
  InitializeToy(newOwner);
}

/// Several clients may ask at once; it goes only once.
void ToyObject::RpcDestroyToy() {
  if (std::exchange(_isBeingRemoved, true)) return;
  Object& toy = GetObject();
  Tweens::Kill(toy);
  Tweens::Scale(toy, SHRUNK_SCALE, SHRINK_TIME).SetEase(Ease::InQuad).OnComplete(this, [this] {
    const NetView* view = FindView();
    // The other clients keep the shrunken toy until the network destroy from the view's owner
    // reaches them.
    if (view && view->IsMine() && Net::IsInRoom()) Net::Destroy(GetObject());
  });
}

void ToyObject::TellNewcomer(NetworkPlayerController& newcomer) {
  const NetView* view = FindView();
  RoomMember* member = newcomer.View().Owner();
  // Just the view's owner answers, so a joiner gets one message. A toy that was never moved needs
  // none: the joiner finds its creator by itself.
  if (!_wasRecycled || _isBeingRemoved || !view || !view->IsMine() || !member || !Net::IsInRoom() ||
      member == &Net::LocalMember()) {
    return;
  }
  const Object& toy = GetObject();
  // The recycle call doubles as the message, sent to this one member, so the joiner sets pose,
  // owner and look by the usual path.
  Rpc(*member, &ToyObject::RpcRecycleToy, owner.Get(),
      CompressedVector3{NetworkCompressor::CompressVector3InLevelBounds(toy.Position())},
      CompressedQuaternion{NetworkCompressor::CompressQuaternion(toy.Rotation())});
}

NetworkPlayerController* ToyObject::PlayerOf(const Collider& other) {
  return other.GetObject().GetInParents<NetworkPlayerController>();
}

}  // namespace Qel
