/*
 * Emote behaviours that put an object on the bear: on its head, in its left hand, or at a chosen
 * body part after a delay. SetPlayer does the attaching, once the base class has been given the
 * player. An attached object may then hang under the bear's bones instead of the behaviour's own
 * object, so it no longer disappears together with the behaviour. OnDestroy therefore has to
 * remove it, and in the accessory's case can let it shrink first.
 */
#include "game/cosmetics/emotes/AttachedEmoteBehaviours.h"

#include "engine/base/Lists.h"
#include "engine/content/Assets.h"
#include "engine/model/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/ZavoriAnimController.h"
#include "game/world/collectibles/KeysManager.h"

namespace Qel {
namespace {

constexpr float GROW_TIME = 0.5f;
constexpr float SHRINK_TIME = 0.5f;
constexpr float SHRUNK_SCALE = 0.1f;

/// Whatever has been moved out from under the behaviour would outlive it.
void DestroyIfOutside(Object* thing, const Object& behaviour) {
  // What is still inside the behaviour's object needs no help, as it goes together with that
  // object.
  if (QELUtils::IsNotNull(thing) && !thing->IsWithin(behaviour)) Destroy(*thing);
}

}  // namespace

// On the head

void EmoteBehaviourAttachToHead::Describe(Type<EmoteBehaviourAttachToHead>& type) {
  type.Extends<EmoteBehaviour>()
      .Field("objectToAttach", &EmoteBehaviourAttachToHead::objectToAttach)
      .Field("headOffset", &EmoteBehaviourAttachToHead::headOffset);
}

void EmoteBehaviourAttachToHead::SetPlayer(PlayerBearController& player, uint8_t randomSeed) {
  EmoteBehaviour::SetPlayer(player, randomSeed);
  const BearCosmetics* looks = player.cosmeticsController.Get();
  // Without a head to hang on, the object stays where the emote has it.
  if (!objectToAttach || !looks || !looks->headTransform) return;
  objectToAttach->SetParent(looks->headTransform.Get(), Keep::LocalPose);
  // Set after the change of parent, because local values are relative to the parent, which is now
  // the head.
  objectToAttach->SetLocalPosition(headOffset);
  objectToAttach->SetLocalRotation(NO_ROTATION);
}

void EmoteBehaviourAttachToHead::OnDestroy() {
  DestroyIfOutside(objectToAttach.Get(), GetObject());
}

// A key

void EmoteBehaviourKey::Describe(Type<EmoteBehaviourKey>& type) {
  type.Extends<EmoteBehaviour>().Field("keyObject", &EmoteBehaviourKey::keyObject);
}

void EmoteBehaviourKey::SetPlayer(PlayerBearController& player, uint8_t randomSeed) {
  EmoteBehaviour::SetPlayer(player, randomSeed);
  if (!keyObject) return;
  const KeysManager* keys = player.keysManager.Get();
  const ZavoriAnimController* zavori = player.zavoriAnimController.Get();
  // The check for an empty list must come before back() below, which needs at least one key. With
  // no key to show, the object is hidden.
  if (!zavori || !keys || keys->GetOwnedKeys().empty()) return keyObject->SetActive(false);
  // Shows the last key in the player's list.
  zavori->UpdateKeyMeshAndMaterial(*keyObject, keys->GetOwnedKeys().back());
  const PlayerAnimController* anim = player.animController.Get();
  // If there is no left hand, the key still gets its looks but keeps its place in the emote.
  if (anim && anim->leftHand) keyObject->SetParent(anim->leftHand.Get(), Keep::LocalPose);
}

void EmoteBehaviourKey::OnDestroy() { DestroyIfOutside(keyObject.Get(), GetObject()); }

// An accessory

void EmoteBehaviourSpawnAccessory::Describe(Type<EmoteBehaviourSpawnAccessory>& type) {
  using Self = EmoteBehaviourSpawnAccessory;
  type.Extends<EmoteBehaviour>()
      .Field("accessoryObject", &Self::accessoryObject)
      .Field("accessoryRenderer", &Self::accessoryRenderer)
      .Field("randomMeshList", &Self::randomMeshList)
      .Field("playerMemberAnchor", &Self::playerMemberAnchor)
      .Field("positionOffset", &Self::positionOffset)
      .Field("rotationOffset", &Self::rotationOffset)
      .Field("spawnDelay", &Self::spawnDelay)
      .Field("spawnedObjectScale", &Self::spawnedObjectScale)
      .Field("playSpawnAnimation", &Self::playSpawnAnimation)
      .Field("playDestroyAnimation", &Self::playDestroyAnimation);
}

void EmoteBehaviourSpawnAccessory::SetPlayer(PlayerBearController& player, uint8_t randomSeed) {
  EmoteBehaviour::SetPlayer(player, randomSeed);
  if (!accessoryObject) return;
  // Until it appears, the accessory is not to be seen where the template left it.
  accessoryObject->SetLocalScale(VEC_ZERO);
  // The seed is captured by value, so the mesh chosen after the delay depends on the seed given
  // here.
  QELUtils::Invoke(*this, spawnDelay, [this, randomSeed] { SpawnObject(randomSeed); });
}

// Finds the bone for the chosen anchor. Null means that the bear lacks that part, or that the
// anchor is None, which SpawnObject handles itself before calling this.
Object* EmoteBehaviourSpawnAccessory::GetSpawnParentTransform() const {
  const PlayerAnimController* anim = bear ? bear->animController.Get() : nullptr;
  if (!anim) return nullptr;
  switch (playerMemberAnchor) {
    case PlayerMemberPos::Head: return anim->head.Get();
    case PlayerMemberPos::Body:
      return anim->bodyRenderer ? &anim->bodyRenderer->GetObject() : nullptr;
    case PlayerMemberPos::RightHand: return anim->rightHand.Get();
    case PlayerMemberPos::LeftHand: return anim->leftHand.Get();
    case PlayerMemberPos::RightFoot: return anim->rightFoot.Get();
    case PlayerMemberPos::LeftFoot: return anim->leftFoot.Get();
    case PlayerMemberPos::None: break;
  }
  return nullptr;
}

std::shared_ptr<const Mesh> EmoteBehaviourSpawnAccessory::SelectRandomMesh(
    uint8_t randomSeed) const {
  if (randomMeshList.empty()) return nullptr;
  // The remainder keeps any seed within the list: seed 200 with 7 meshes picks index 4. Equal
  // seeds give equal meshes as long as the lists match.
  return randomMeshList[randomSeed % randomMeshList.size()];
}

void EmoteBehaviourSpawnAccessory::SpawnObject(uint8_t randomSeed) {
  // Checked again because the accessory or the bear may have gone during the delay.
  if (!accessoryObject || !bear) return;
  Object* bone =
      playerMemberAnchor == PlayerMemberPos::None ? &bear->GetObject() : GetSpawnParentTransform();
  if (!bone) return;
  const Quat rotation = bone->Rotation();
  // The offsets are in the bone's own axes, so turning them by its rotation keeps the accessory on
  // the same side of the bone whichever way the bear faces.
  accessoryObject->SetPose(bone->Position() + rotation * positionOffset,
                           rotation * Euler(rotationOffset));
  // With None the accessory is only placed at the bear and keeps its parent, so it is not attached
  // to the bear's movement.
  if (playerMemberAnchor != PlayerMemberPos::None) accessoryObject->SetParent(bone);
  // Tells OnDestroy that the accessory has come out and may need removing separately.
  _isSpawned = true;

  if (accessoryRenderer) {
    // An empty mesh list leaves the renderer with the mesh it already has.
    if (auto mesh = SelectRandomMesh(randomSeed)) accessoryRenderer->SetMesh(std::move(mesh));
  }
  if (playSpawnAnimation) {
    Tweens::Scale(*accessoryObject, spawnedObjectScale, GROW_TIME)
        .From(VEC_ZERO)
        .SetEase(Ease::OutBack);
  } else {
    // Undoes the zero scale from SetPlayer at once; the branch above grows out of it over half a
    // second.
    accessoryObject->SetLocalScale(Vec3(spawnedObjectScale));
  }
}

void EmoteBehaviourSpawnAccessory::OnDestroy() {
  Object* accessory = accessoryObject.Get();
  // One that never came out goes with the behaviour's object.
  if (!_isSpawned || QELUtils::IsNull(accessory)) return;
  if (!playDestroyAnimation) return Destroy(*accessory);
  // It shrinks on its own, away from the behaviour that is going.
  if (accessory->IsWithin(GetObject())) accessory->SetParent(GetObject().Parent());
  // An emote that ends within half a second of the spawn would otherwise have the growing and the
  // shrinking tween setting the same scale.
  Tweens::Kill(*accessory);
  // Shrinks to a tenth and is then destroyed. The callback captures only the accessory, since the
  // behaviour is gone by the time it runs.
  Tweens::Scale(*accessory, SHRUNK_SCALE, SHRINK_TIME)
      .SetEase(Ease::InBack)
      .OnComplete(accessory, [accessory] { Destroy(*accessory); });
}

}  // namespace Qel
