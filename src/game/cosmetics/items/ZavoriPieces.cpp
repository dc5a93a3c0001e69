/*
 * Attaches an item's piece to Zavori, or moves Zavori itself, when a cosmetic goes on, and
 * reverses this in the classes that also handle taking it off. The handlers reach Zavori through
 * ZavoriOf, FindPart or AnimControllerOf, which yield null when there is nothing to work on, and
 * Mount then does the attaching. ZavoriAnchor alone carries state from equipping to unequipping,
 * so its unequip handler relies on what the equip handler stored.
 */
#include "game/cosmetics/items/ZavoriPieces.h"

#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/core/save/SaveGame.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/ZavoriAnimController.h"
#include "game/world/vehicles/GiantZavoriVehicle.h"

namespace Qel {
namespace {

constexpr Vec3 GLASSES_POSITION{0, -0.019f, -0.006f};
constexpr float GLASSES_YAW = 180;  // Zavori faces backward

Object* ZavoriOf(const BearCosmetics* bear) { return bear ? bear->GetZavoriTransform() : nullptr; }

// ZavoriOf is null for a missing bear as well as for one without Zavori, so bear is dereferenced
// only after that test.
Object* FindPart(const BearCosmetics* bear, std::string_view name) {
  return ZavoriOf(bear) ? bear->zavori->Find(name) : nullptr;
}

ZavoriAnimController* AnimControllerOf(const BearCosmetics* bear) {
  return ZavoriOf(bear) && bear->IsPlayer() ? bear->GetPlayer()->zavoriAnimController : nullptr;
}

/// The piece keeps its own scale, whatever a clip is doing to either parent.
void Mount(Object& piece, Object& parent, Vec3 position = VEC_ZERO, Quat rotation = NO_ROTATION) {
  // Position and rotation are overwritten after the change of parent, so they do not depend on
  // where the piece hung before.
  piece.SetParent(&parent, Keep::LocalPose);
  piece.SetLocalPosition(position);
  piece.SetLocalRotation(rotation);
}

}  // namespace

void ReplaceZavoriHead::Describe(Type<ReplaceZavoriHead>& type) {
  type.Field("newHead", &ReplaceZavoriHead::newHead, Required)
      .Field("bodyElementToReplace", &ReplaceZavoriHead::bodyElementToReplace)
      .Field("replaceEyes", &ReplaceZavoriHead::replaceEyes);
}

void ReplaceZavoriHead::OnCosmeticEquiped(CosmeticEventData eventData) {
  Object* part = FindPart(eventData.bear, bodyElementToReplace);
  if (!part) return;
  Mount(*newHead, *part);
  ShowOriginal(*eventData.bear, *part, false);
  if (auto* renderer = newHead->Get<Renderer>()) eventData.bear->EnableRenderer(*renderer, true);
}

void ReplaceZavoriHead::OnCosmeticUnequiped(CosmeticEventData eventData) {
  if (const Object* part = FindPart(eventData.bear, bodyElementToReplace)) {
    ShowOriginal(*eventData.bear, *part, true);
  }
  // This runs even when the part was not found, so the piece ends up back under the model either
  // way.
  newHead->SetParent(&GetObject());
}

// Only the part's renderer is switched, because newHead hangs under the part and has to stay
// visible. The eyes are an object of their own, and with replaceEyes false they remain on show
// beside the new piece.
void ReplaceZavoriHead::ShowOriginal(BearCosmetics& bear, const Object& part, bool show) const {
  if (auto* renderer = part.Get<Renderer>()) bear.EnableRenderer(*renderer, show);
  if (Object* eyes = part.Find("eyes"); eyes && replaceEyes) eyes->SetActive(show);
}

void ZavoriAnchor::OnCosmeticEquiped(CosmeticEventData eventData) {
  const BearCosmetics* bear = eventData.bear;
  Object* zavori = ZavoriOf(bear);
  // Zavori is taken only while it hangs under this very bear. If nothing was ever taken, _zavori
  // is still null and the unequip handler does nothing.
  if (!zavori || !bear->allowChangingZavoriParent || !zavori->IsWithin(bear->GetObject())) return;

  _zavori = zavori;
  // Read before Mount, which sets the local position to zero. Only the position is remembered; the
  // way back uses Mount's default of no rotation.
  _slingPosition = zavori->LocalPosition();
  Mount(*zavori, GetObject());
  zavori->SetActive(gameSaveData().IsTutorialCompleted());
  _straps = zavori->Find("zavori_strap");
  if (_straps) _straps->SetActive(false);
}

void ZavoriAnchor::OnCosmeticUnequiped(CosmeticEventData eventData) {
  // Something else may have taken Zavori away meanwhile; otherwise it must not go with the model.
  if (!_zavori || !_zavori->IsWithin(GetObject())) return;
  Mount(*_zavori, *eventData.bear->bodyTransform, _slingPosition);
  _zavori->SetSiblingIndex(0);
  if (_straps) _straps->SetActive(true);
}

// The renderer rather than the object, which a new seat for Zavori switches off by itself.
void HideZavoriStraps::ShowStraps(BearCosmetics* bear, bool show) {
  const Object* straps = FindPart(bear, "zavori_strap/straps");
  if (auto* renderer = straps ? straps->Get<Renderer>() : nullptr)
    bear->EnableRenderer(*renderer, show);
}

void HideZavoriStraps::OnCosmeticEquiped(CosmeticEventData eventData) {
  ShowStraps(eventData.bear, false);
}

void HideZavoriStraps::OnCosmeticUnequiped(CosmeticEventData eventData) {
  ShowStraps(eventData.bear, true);
}

void ZavoriHandCosmetic::Describe(Type<ZavoriHandCosmetic>& type) {
  type.Field("handItem", &ZavoriHandCosmetic::handItem, Required);
}

void ZavoriHandCosmetic::OnCosmeticEquiped(CosmeticEventData eventData) {
  const BearCosmetics* bear = eventData.bear;
  if (!ZavoriOf(bear)) return;
  // A bear that itself sits within Zavori's hierarchy gets no hand item. A player's item goes to
  // the animation controller, and another bear's is mounted on arm_r. A player without a
  // controller keeps the item on the model, since the chain stops at IsPlayer.
  if (bear->GetObject().IsWithin(*bear->zavori)) {
    handItem->SetActive(false);
  } else if (bear->IsPlayer()) {
    if (auto* controller = AnimControllerOf(bear)) controller->SetCosmeticInHand(true, handItem);
  } else if (Object* arm = FindPart(bear, "arm_r")) {
    Mount(*handItem, *arm);
  }
}

void ZavoriHandCosmetic::OnCosmeticUnequiped(CosmeticEventData eventData) {
  if (auto* controller = AnimControllerOf(eventData.bear)) {
    controller->SetCosmeticInHand(false, nullptr);
  }
  handItem->SetParent(&GetObject());
}

void OverrideGiantZavoriHeadAnchor::Describe(Type<OverrideGiantZavoriHeadAnchor>& type) {
  type.Field("anchorOverride", &OverrideGiantZavoriHeadAnchor::anchorOverride, Required);
}

void OverrideGiantZavoriHeadAnchor::OnCosmeticEquiped(CosmeticEventData eventData) {
  const Object* zavori = ZavoriOf(eventData.bear);
  if (!zavori || !zavori->Parent()) return;
  // Only the direct parent is asked, so Zavori has to hang immediately under the vehicle's object.
  if (auto* giant = zavori->Parent()->Get<GiantZavoriVehicle>()) {
    giant->OverrideBearAnchor(anchorOverride);
  }
}

void GlassesBearZavori::Describe(Type<GlassesBearZavori>& type) {
  type.Field("zavoriGlasses", &GlassesBearZavori::zavoriGlasses, Required);
}

void GlassesBearZavori::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (!ZavoriOf(eventData.bear)) return;
  if (Object* head = FindPart(eventData.bear, "head")) {
    Mount(*zavoriGlasses, *head, GLASSES_POSITION, Euler(0, GLASSES_YAW, 0));
  } else {
    zavoriGlasses->SetActive(false);
  }
}

void GlassesBearZavori::OnCosmeticUnequiped(CosmeticEventData) {
  // The pair may hang under Zavori's head by now, where removing the item's model would not take
  // it along.
  if (zavoriGlasses) Destroy(*zavoriGlasses);
}

}  // namespace Qel
