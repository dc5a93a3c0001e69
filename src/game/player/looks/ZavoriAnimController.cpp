/*
 * Shows what a character holds: its owned keys, and perhaps one cosmetic that takes the place of a
 * key. UpdateHoldItemsAnimation is the centre: it counts the items, drives the animator with the
 * count, places the cosmetic and then shows the keys. It runs again when the cosmetic is taken or
 * put away, and after an emote ends. The tables of anchors and key objects are looked up by the
 * item count minus one.
 */
#include "game/player/looks/ZavoriAnimController.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/base/Lists.h"
#include "engine/content/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/cosmetics/emotes/EmoteData.h"
#include "game/world/collectibles/KeyShapeDataList.h"
#include "game/world/collectibles/KeysManager.h"

namespace Qel {
namespace {

constexpr int MAX_ANIM_COUNT = 8;
constexpr int KEY_COLOR_SLOT = 1;

}  // namespace

void ZavoriAnimController::Describe(Type<ZavoriAnimController>& type) {
  using Self = ZavoriAnimController;
  type.Field("keysManager", &Self::keysManager)
      .Field("keyShapeDataList", &Self::keyShapeDataList)
      .Field("keyObjects", &Self::keyObjects)
      .Field("activeKeyObjectsPerKeyCount", &Self::activeKeyObjectsPerKeyCount)
      .Field("cosmeticAnchorPerAnimation", &Self::cosmeticAnchorPerAnimation)
      .Field("cosmeticRotationOffsetPerAnimation", &Self::cosmeticRotationOffsetPerAnimation);
}

void ZavoriAnimController::OnCreate() { Require<Animator>().SetKeepsState(true); }

void ZavoriAnimController::UpdateHoldItemsAnimation() {
  const std::vector<int> keyIds = keysManager ? keysManager->GetOwnedKeys() : std::vector<int>();
  // The cosmetic counts as one more item: three keys and a cosmetic use the pose for four.
  const int itemCount = Count(keyIds) + (_isHoldingCosmeticInHands ? 1 : 0);
  Animator& animator = Require<Animator>();
  animator.SetInteger("keyCount", std::min(itemCount, MAX_ANIM_COUNT));
  animator.SetTrigger("onKeyCollected");

  // The key hidden last time gets its size back first, since the new count may hide another one,
  // or none if the cosmetic is gone.
  if (_lastKeyReplacedByCosmetic) _lastKeyReplacedByCosmetic->SetLocalScale(VEC_ONE);
  if (_isHoldingCosmeticInHands) PlaceCosmetic(itemCount);
  // With more items than the table has rows, the keys keep the look they had.
  if (itemCount <= Count(activeKeyObjectsPerKeyCount)) ShowKeys(keyIds, itemCount);
}

void ZavoriAnimController::PlaceCosmetic(int itemCount) {
  if (!_heldCosmetic || cosmeticAnchorPerAnimation.empty()) return;
  // Counts beyond the table share its last anchor: 10 items with 8 anchors give index 7. The index
  // cannot be negative, because this is called only while a cosmetic is held and counted.
  const int index = std::min(itemCount, Count(cosmeticAnchorPerAnimation)) - 1;
  Object& anchor = *cosmeticAnchorPerAnimation[index];
  // It becomes the anchor's sibling, not its child, since the anchor is about to be scaled to
  // nothing and would take a child with it.
  _heldCosmetic->SetParent(anchor.Parent());
  _heldCosmetic->SetLocalPosition(anchor.LocalPosition());
  _heldCosmetic->SetLocalRotation(anchor.LocalRotation() *
                                  Euler(cosmeticRotationOffsetPerAnimation.at(index)));
  // Scaled away instead of deactivated, because ShowKeys runs next and may activate this same
  // object.
  anchor.SetLocalScale(VEC_ZERO);
  _lastKeyReplacedByCosmetic = anchor;
}

void ZavoriAnimController::ShowKeys(const std::vector<int>& keyIds, int itemCount) {
  for (Object* key : Living(keyObjects)) key->SetActive(false);
  // With at least one key the item count is at least 1, so the index below starts at 0.
  if (keyIds.empty()) return;
  const ObjectList& shown = activeKeyObjectsPerKeyCount[itemCount - 1];
  for (int i = 0; i < Count(shown); ++i) {
    shown[i]->SetActive(true);
    // A row can hold more objects than there are keys, for instance when one stands in for the
    // cosmetic. Such an object is activated but keeps its mesh and materials.
    if (HasIndex(keyIds, i)) UpdateKeyMeshAndMaterial(*shown[i], keyIds[i]);
  }
}

void ZavoriAnimController::UpdateKeyMeshAndMaterial(Object& keyObject, int keyId) const {
  Renderer* renderer = keyObject.Get<Renderer>();
  if (!renderer || !keyShapeDataList) return;
  const KeyShapeData& shape = keyShapeDataList->GetShapeDataFromKeyId(keyId);
  renderer->SetMesh(shape.keyMesh);
  // The colour goes in slot 1, so a renderer with a single material changes only its mesh.
  if (renderer->MaterialCount() > KEY_COLOR_SLOT) {
    renderer->SetMaterial(shape.keyColorMaterial, KEY_COLOR_SLOT);
  }
}

void ZavoriAnimController::SetCosmeticInHand(bool isHoldingCosmetic, Object* cosmeticToHold) {
  const bool isHolding = isHoldingCosmetic && QELUtils::IsNotNull(cosmeticToHold);
  // Only a change between holding and not holding goes further. A different cosmetic passed in
  // while one is held is ignored.
  if (isHolding == _isHoldingCosmeticInHands) return;
  _isHoldingCosmeticInHands = isHolding;
  _heldCosmetic = cosmeticToHold;
  UpdateHoldItemsAnimation();
}

void ZavoriAnimController::PlayEmote(const EmoteData& emoteData) {
  const std::shared_ptr<AnimationClip>& clip = emoteData.zavoriAnimation;
  if (!clip) return;
  Animator& animator = Require<Animator>();
  // The override has to be set before the trigger, so that the emote state starts with this clip.
  animator.SetClipOverride("zavori_idle_emote", clip);
  animator.SetTrigger("onPlayEmote");
  // Otherwise the end of the previous emote would come in the middle of this one and send the
  // animator back to holding items.
  _emoteEndRoutine.Stop();
  _emoteEndRoutine = QELUtils::Invoke(*this, clip->length, [this] { UpdateHoldItemsAnimation(); });
}

}  // namespace Qel
