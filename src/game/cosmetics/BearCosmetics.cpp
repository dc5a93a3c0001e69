/*
 * Dresses a bear with cosmetic items, one entry to a slot. EquipCosmetic clears clashing slots and
 * records the pair, LoadTemplateItem asks for the template, and Attach puts a copy on the slot's
 * anchor once it has loaded. An entry without a model is therefore either still loading or
 * emptied, and the queries differ in whether they count it. SetOutfit reduces a whole outfit to
 * the single changes needed. Anchors depend on InitializeReferences, which may be reached before
 * OnStart and runs once. The eyes, head, body and tongue are switched separately, for items that
 * cover or replace them.
 */
#include "game/cosmetics/BearCosmetics.h"

#include "engine/base/Lists.h"
#include "engine/base/Log.h"
#include "engine/model/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/core/GameLayers.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/QELResourceLoader.h"
#include "game/core/save/SaveGame.h"
#include "game/cosmetics/CosmeticEventHandler.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/catalogue/OutfitCodeGenerator.h"
#include "game/cosmetics/items/Anchors.h"
#include "game/cosmetics/items/Skins.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/CharacterRenderersController.h"

namespace Qel {
namespace {

constexpr float SETUP_INTERVAL = 0.1f;  // seconds; merges the calls at enabling and at the start
/// A worn thing is left out of the views that would blur this share of its size away: a bear in a
/// crowd far off wears only what still shows.
constexpr float ITEM_VANISHING_SHARE = 0.75f;

/// A model that is already at the offset keeps its scale and angles too.
void Place(Object& model, const BearCosmetics::AnchorData& anchor) {
  if (SqrDistance(anchor.offset, model.LocalPosition()) <= FLOAT_EPSILON) return;
  model.SetLocalPosition(anchor.offset);
  model.SetLocalScale(anchor.scale);
  model.SetLocalRotation(Euler(anchor.eulerAngles));
}

Renderer* RendererOf(const Object* bone) { return bone ? bone->Get<Renderer>() : nullptr; }

void LetVanishFromAfar(Object& model) {
  for (Renderer* renderer : model.GetAllInChildren<Renderer>(Inactive::Include)) {
    const auto& mesh = renderer->GetMesh();
    // Renderers that bring coarse forms of their own keep them.
    if (!mesh || !renderer->CoarseForms().empty()) continue;
    // The null form draws nothing. A mesh whose bounds have a diagonal of 0.4 gets 0.75 * 0.4 =
    // 0.3 as its limit.
    renderer->AddCoarseForm({ITEM_VANISHING_SHARE * Length(mesh->bounds.Size()), nullptr});
  }
}

}  // namespace

void BearCosmetics::Describe(Type<BearCosmetics>& type) {
  type.Field("skinMaterial", &BearCosmetics::skinMaterial)
      .Field("zavoriMaterial", &BearCosmetics::zavoriMaterial)
      .Field("headTransform", &BearCosmetics::headTransform)
      .Field("bodyTransform", &BearCosmetics::bodyTransform)
      .Field("zavori", &BearCosmetics::zavori)
      .Field("originalEyes", &BearCosmetics::originalEyes)
      .Field("characterRenderersController", &BearCosmetics::characterRenderersController)
      .Field("lightProbeAnchor", &BearCosmetics::lightProbeAnchor)
      .Field("loadPlayerOutfit", &BearCosmetics::loadPlayerOutfit)
      .Field("allowChangingZavoriParent", &BearCosmetics::allowChangingZavoriParent)
      .Field("isSittingOnGiantZavori", &BearCosmetics::isSittingOnGiantZavori)
      .Operation("SetupPlayer", &BearCosmetics::SetupPlayer)
      .Operation("ClearOutfit", &BearCosmetics::ClearOutfit);
}

void BearCosmetics::OnCreate() {
  // The bone paths in InitializeReferences start at this object, so it has to be the bear itself
  // and not its parent.
  if (!GetObject().Find("bear")) return;
  Log::Error("This component on {} needs to be moved in the \"bear\" child object",
             GetObject().Name());
  Destroy(*this);
}

void BearCosmetics::OnEnable() {
  // Without a local player the outfit waits for OnStart, which does not ask for one.
  if (loadPlayerOutfit && localPlayer) SetupPlayer();
}

void BearCosmetics::OnStart() {
  InitializeReferences();
  if (loadPlayerOutfit) SetupPlayer();
}

void BearCosmetics::InitializeReferences() {
  // Marked as done at the start, so later calls return at once. References already set are kept;
  // only empty ones are looked up.
  if (std::exchange(_isInitialized, true)) return;
  Object& bear = GetObject();
  if (!headTransform) headTransform = bear.Find("root/head");
  if (!bodyTransform) bodyTransform = bear.Find("root/body");
  if (!originalEyes && headTransform) originalEyes = headTransform->Find("eyes");
  if (!originalEyes) originalEyes = bear.Find("root/head/eyes");
  _currentEyes = originalEyes;

  for (int index = 0; index < ANCHOR_COUNT; ++index) {
    const auto point = static_cast<AnchorPoint>(index);
    // The choice goes by the order of the AnchorPoint values: those before Body hang on the head,
    // those from Body up to Zavori on the body, the rest on zavori. A new value must be inserted
    // in the right range. None is tested first and gets the bear itself.
    _anchorData[index].parent = point == AnchorPoint::None    ? Ref(bear)
                                : point < AnchorPoint::Body   ? headTransform
                                : point < AnchorPoint::Zavori ? bodyTransform
                                                              : zavori;
  }

  // The bear's own parts are lit at its anchor as its items are, so that none stands out.
  if (!lightProbeAnchor) return;
  for (Renderer* part : bear.GetAllInChildren<Renderer>(Inactive::Include)) {
    if (part->UsesLightProbes() && !part->ProbeAnchor()) part->SetProbeAnchor(lightProbeAnchor);
  }
}

void BearCosmetics::SetLightProbeAnchorHeight(float height) {
  if (lightProbeAnchor) lightProbeAnchor->SetLocalPosition(VEC_UP * height);
}

void BearCosmetics::SetOutfit(const Outfit& outfit) {
  // Holds only items whose model is attached. With B and C worn and an outfit of A and B, C comes
  // off, A goes on and B is left alone.
  const Outfit current = GetAllEquippedItems();
  // Runs over a copy, because UnequipSlot rewrites entries and calls handlers while the loop is
  // under way.
  for (const SlotEntry& entry : std::vector(_slots)) {
    if (!Contains(outfit, entry.pair)) UnequipSlot(entry.slot);
  }
  for (const CosmeticWithLevelV2& pair : outfit) {
    // Skipping what is worn is essential, not just quicker: EquipCosmetic would take such an item
    // off.
    if (!Contains(current, pair)) EquipCosmetic(pair);
  }
}

void BearCosmetics::LoadOutfitFromCode(std::string_view code) {
  SetOutfit(OutfitCodeGenerator::DecodeOutfitString(code));
}

void BearCosmetics::SetupPlayer() {
  // With the enabling at 2.00 seconds and the start at 2.02, the second call finds 2.00 > 1.92 and
  // returns.
  if (_lastSetupTime > Time::Now() - SETUP_INTERVAL) return;
  _lastSetupTime = Time::Now();
  SetOutfit(gameSaveData().GetPlayerOutfit());
}

void BearCosmetics::ClearOutfit() {
  for (const CosmeticWithLevelV2& pair : GetAllEquippedItems()) ForceUnequipSlot(pair.data->slot);
  // Drops the entries still loading too; their loads then find no entry and attach nothing.
  _slots.clear();
  _currentEyes = originalEyes;
}

void BearCosmetics::ClearAllSlots() {
  for (const SlotEntry& entry : std::vector(_slots)) UnequipSlot(entry.slot);
}

Outfit BearCosmetics::GetAllEquippedItems() const {
  Outfit outfit;
  for (const SlotEntry& entry : _slots) {
    if (entry.model) outfit.push_back(entry.pair);
  }
  return outfit;
}

std::map<BearCosmetics::Slot, CosmeticWithLevelV2> BearCosmetics::GetCosmeticPerSlotCopy() const {
  std::map<Slot, CosmeticWithLevelV2> pairs;
  // Unlike GetAllEquippedItems, this includes pairs still loading, and a default pair for a slot
  // that was emptied.
  for (const SlotEntry& entry : _slots) pairs[entry.slot] = entry.pair;
  return pairs;
}

void BearCosmetics::EquipCosmetic(CosmeticWithLevelV2 pair) {
  if (!pair.data) return;
  InitializeReferences();
  const Slot slot = pair.data->slot;
  // Equipping what is already worn takes it off. A pair still loading does not count as worn, so
  // asking for it again starts another load.
  if (GetCosmeticInSlot(slot) == pair) return UnequipSlot(slot);

  // LoadTemplateItem attaches only to an entry without a model, so a slot whose item is replaced
  // must be emptied here as well. That rests on the list naming the slot itself.
  for (const Slot clashing : CosmeticManagerV2::GetIncompatibleSlots(slot)) UnequipSlot(clashing);
  // Recorded before the load is requested, since its callback compares the entry with the pair.
  EntryOf(slot).pair = pair;
  LoadTemplateItem(pair);
  if (IsPlayer() && skinMaterial) skinMaterial->color = COLOR_WHITE;
}

void BearCosmetics::EquipCosmetic(const CosmeticDataV2* item, int level) {
  EquipCosmetic(CosmeticWithLevelV2(item, level));
}

void BearCosmetics::LoadTemplateItem(CosmeticWithLevelV2 pair) {
  pair.data->GetEquippedLoadableTemplate().Load([self = Ref(this), pair](Object& modelTemplate) {
    // A slow load may find the bear gone, or the slot given to something else.
    const SlotEntry* entry = self ? self->FindEntry(pair.data->slot) : nullptr;
    // The model check settles a pair requested twice: the first load to finish attaches and the
    // other is dropped.
    if (entry && entry->pair == pair && !entry->model) self->Attach(pair, modelTemplate);
  });
}

void BearCosmetics::Attach(CosmeticWithLevelV2 pair, const Object& modelTemplate) {
  const AnchorData& anchor = GetAnchorData(GetAnchorPointForSlot(pair.data->slot));
  // Without a parent the pair stays recorded but no model is made, so IsSlotUsed remains false.
  if (!anchor.parent) return;

  Object& model = Instantiate(modelTemplate, anchor.parent);
  model.SetName(pair.data->GetDisplayName());
  Place(model, anchor);
  // Stored before the handler and the listeners are called, so that they find the slot in use.
  EntryOf(pair.data->slot).model = model;
  if (IsPlayer() || isSittingOnGiantZavori) {
    QELUtils::SetLayerRecursive(model, LAYER_PLAYER);
  } else if (IsUIBear()) {
    QELUtils::SetLayerRecursive(model, LAYER_UI);
  }

  if (auto* handler = model.Get<CosmeticEventHandler>()) {
    // The handler gets a level within the item's range: with a maximum of 3, level 0 becomes 1 and
    // 7 becomes 3. The entry keeps the level as it was given.
    handler->OnCosmeticEquipped({this, pair.data, Clamp(pair.level, 1, pair.data->maxLevel)});
    if (lightProbeAnchor) handler->SetLightProbeAnchors(*lightProbeAnchor);
  }
  LetVanishFromAfar(model);
  // Raised last, when the model has its place, layer and lighting. It goes out for any bear,
  // whereas UnequipSlot raises it only for a player's.
  onEquipmentChanged.Raise(pair, true, &model);
}

void BearCosmetics::UnequipSlot(Slot slot) {
  if (!FindEntry(slot)) return;
  // A copy, because the entry is reset before the event below reports the old pair.
  const SlotEntry old = EntryOf(slot);
  if (old.model) {
    // The handler is told while its model still exists.
    if (auto* handler = old.model->Get<CosmeticEventHandler>()) handler->OnCosmeticRemoved({this});
    Destroy(*old.model);
  }
  // Also for a model that is still loading, which is then not attached.
  EntryOf(slot) = {slot};
  // The slot is already empty for listeners that ask. An item that never got its model was not
  // announced, so its removal is not either.
  if (old.model && IsPlayer()) onEquipmentChanged.Raise(old.pair, false, nullptr);
}

void BearCosmetics::ForceUnequipSlot(Slot slot) {
  // A slot that is still loading counts as unused here, so its load goes on.
  if (!IsSlotUsed(slot)) return;
  for (const Slot clashing : CosmeticManagerV2::GetIncompatibleSlots(slot)) UnequipSlot(clashing);
}

CosmeticWithLevelV2 BearCosmetics::GetCosmeticInSlot(Slot slot) const {
  return IsSlotUsed(slot) ? FindEntry(slot)->pair : CosmeticWithLevelV2::NONE;
}

bool BearCosmetics::IsSlotUsed(Slot slot) const {
  const SlotEntry* entry = FindEntry(slot);
  return entry && entry->model;
}

bool BearCosmetics::IsCosmeticEquipped(const CosmeticDataV2* item) const {
  const SlotEntry* entry = item ? FindEntry(item->slot) : nullptr;
  // True from the moment the item is recorded, even before its model has loaded, and at whatever
  // level.
  return entry && entry->pair.data == item;
}

const BearCosmetics::SlotEntry* BearCosmetics::FindEntry(Slot slot) const {
  const auto found = std::ranges::find(_slots, slot, &SlotEntry::slot);
  return found == _slots.end() ? nullptr : &*found;
}

BearCosmetics::SlotEntry& BearCosmetics::EntryOf(Slot slot) {
  const auto found = std::ranges::find(_slots, slot, &SlotEntry::slot);
  // Adding an entry can move the others in memory, so a reference from here must not be held
  // across a call that may add one.
  return found == _slots.end() ? _slots.emplace_back(SlotEntry{slot}) : *found;
}

const BearCosmetics::AnchorData& BearCosmetics::GetAnchorData(AnchorPoint point) {
  InitializeReferences();
  return _anchorData.at(static_cast<size_t>(point));
}

void BearCosmetics::SetAnchorTransform(AnchorPoint point, const AnchorData& data) {
  // The parent in the given data is ignored; an anchor stays on the part InitializeReferences
  // chose.
  const AnchorData anchor{GetAnchorData(point).parent, data.offset, data.scale, data.eulerAngles};
  _anchorData[static_cast<size_t>(point)] = anchor;

  for (const SlotEntry& entry : _slots) {
    if (!entry.model) continue;
    if (GetAnchorPointForSlot(entry.slot) == point) Place(*entry.model, anchor);
    // A change of the eyes' anchor concerns items in other slots too, as one may carry a listener
    // that follows it.
    if (point != AnchorPoint::Eyes) continue;
    const auto* handler = entry.model->Get<CosmeticEventHandler>();
    if (auto* follower = handler ? handler->GetListener<CosmeticOverrideAnchor>() : nullptr) {
      follower->SetAnchor(*this);
    }
  }
}

void BearCosmetics::SetEyes(Object* eyes) {
  _currentEyes = eyes ? Ref(eyes) : originalEyes;
  // Applies the present hidden state to the new eyes, which may arrive while eyes are hidden.
  HideEyes(_areEyesHidden);
}

void BearCosmetics::HideEyes(bool hide) {
  _areEyesHidden = hide;
  // The original eyes belong to the head, so HideEyes(false) does not bring them back while it is
  // hidden. Replacement eyes are not held back by this.
  const bool wentWithTheHead = _isHeadHidden && _currentEyes == originalEyes;
  if (_currentEyes) _currentEyes->SetActive(!hide && !wentWithTheHead);
}

void BearCosmetics::HideHead(bool hide) {
  _isHeadHidden = hide;
  if (Renderer* head = RendererOf(headTransform)) {
    EnableRenderer(*head, !hide);
    if (_currentEyes) _currentEyes->SetActive(!hide);
  }
}

void BearCosmetics::HideBody(bool hide) {
  _isBodyHidden = hide;
  if (Renderer* body = RendererOf(bodyTransform)) EnableRenderer(*body, !hide);
}

void BearCosmetics::EnableRenderer(Renderer& renderer, bool enable) {
  // With a controller, the renderer joins or leaves the controller's set, and its enabled flag is
  // not touched here.
  if (!characterRenderersController) {
    renderer.SetEnabled(enable);
  } else if (enable) {
    characterRenderersController->AddRendererToPlayer(&renderer);
  } else {
    characterRenderersController->RemoveRendererFromPlayer(&renderer);
  }
}

void BearCosmetics::SetTongue(Object& tongue) {
  // Setting the same tongue twice changes nothing; otherwise it would be remembered as its own
  // predecessor and switched off. Just one predecessor is kept: after A, B and C, only B can come
  // back.
  if (_tongue && _tongue.Get() != &tongue) {
    _oldTongue = _tongue;
    _oldTongue->SetActive(false);
  }
  _tongue = tongue;
}

void BearCosmetics::ResetTongue(Object* tongue) {
  if (tongue && tongue == _tongue.Get()) tongue->SetActive(false);
  if (_oldTongue && _oldTongue.Get() != tongue) {
    // Emptying the old reference makes a second reset find nothing to restore. With A replaced by
    // B, resetting B hides it and shows A again.
    _tongue = std::exchange(_oldTongue, nullptr);
    _tongue->SetActive(true);
  }
}

void BearCosmetics::OnSkinUpdated() {
  for (const SlotEntry& entry : _slots) {
    // Only worn items that carry a SyncSkin are told; entries without a model are passed over.
    if (auto* sync = entry.model ? entry.model->Get<SyncSkin>() : nullptr) sync->SyncMaterial(this);
  }
}

void BearCosmetics::SetPlayer(PlayerBearController& player) {
  _myPlayer = player;
  // The player may be assigned before OnStart, and the skin is applied to this bear right below.
  InitializeReferences();
  if (skinMaterial) BearSkinApplier::ApplySkin(this, *skinMaterial);
}

bool BearCosmetics::IsUIBear() const { return GetObject().Layer() == LAYER_UI; }

void ManualBearOutfitSetter::Describe(Type<ManualBearOutfitSetter>& type) {
  type.Field("outfitV2", &ManualBearOutfitSetter::outfitV2);
}

void ManualBearOutfitSetter::OnStart() {
  // Adds to what the bear wears. A pair it already has on comes off instead, as EquipCosmetic
  // toggles.
  for (const CosmeticWithLevelV2& pair : outfitV2) Require<BearCosmetics>().EquipCosmetic(pair);
}

}  // namespace Qel
