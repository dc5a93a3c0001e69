// Dresses a bear. It keeps an item and its model for each slot, hangs the models on the bones, and
// tells their behaviours when they are put on and taken off. Nothing else changes what a bear
// wears.
#pragma once

#include <array>
#include <map>
#include <memory>

#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"
#include "game/cosmetics/catalogue/CosmeticWithLevelV2.h"

namespace Qel {

class CharacterRenderersController;
class Renderer;
struct Material;

class BearCosmetics : public QelBehaviour {
 public:
  using AnchorPoint = Qel::AnchorPoint;
  using Slot = CosmeticDataV2::Slot;

  /// The bone that models hang on, and their pose in its space.
  struct AnchorData {
    Ref<Object> parent;
    Vec3 offset = VEC_ZERO;
    Vec3 scale = VEC_ONE;
    Vec3 eulerAngles = VEC_ZERO;
  };

  static void Describe(Type<BearCosmetics>& type);
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;

  // The whole outfit

  /// Changes only what differs.
  void SetOutfit(const Outfit& outfit);
  void LoadOutfitFromCode(std::string_view code);
  /// Puts on the outfit of the local save.
  void SetupPlayer();
  /// Undresses, and forgets the order of the slots.
  void ClearOutfit();
  void ClearAllSlots();
  /// In the order in which the slots were first filled. Models that are still loading do not count.
  Outfit GetAllEquippedItems() const;
  std::map<Slot, CosmeticWithLevelV2> GetCosmeticPerSlotCopy() const;

  // Slots

  /// Takes off whatever clashes with it. A pair that is already worn is taken off instead. The
  /// model comes inside the call, or later if it has to be loaded.
  void EquipCosmetic(CosmeticWithLevelV2 pair);
  void EquipCosmetic(const CosmeticDataV2* item, int level);
  void UnequipSlot(Slot slot);
  /// If the slot is used, empties it and every slot that clashes with it.
  void ForceUnequipSlot(Slot slot);
  CosmeticWithLevelV2 GetCosmeticInSlot(Slot slot) const;
  bool IsSlotUsed(Slot slot) const;
  bool IsCosmeticEquipped(const CosmeticDataV2* item) const;

  // For the behaviours of items

  static AnchorPoint GetAnchorPointForSlot(Slot slot) {
    return CosmeticDataV2::GetAnchorPoint(slot);
  }
  const AnchorData& GetAnchorData(AnchorPoint point);
  /// Moves the anchor and what hangs on it. Its parent stays.
  void SetAnchorTransform(AnchorPoint point, const AnchorData& data);
  /// Null goes back to the bear's own.
  void SetEyes(Object* eyes);
  Object* GetCurrentEyes() const { return _currentEyes; }
  void HideEyes(bool hide);
  void HideHead(bool hide);
  bool IsHeadHidden() const { return _isHeadHidden; }
  void HideBody(bool hide);
  bool IsBodyHidden() const { return _isBodyHidden; }
  /// So that a player's blinking does not bring a hidden part back.
  void EnableRenderer(Renderer& renderer, bool enable);
  void SetTongue(Object& tongue);
  void ResetTongue(Object* tongue);
  Object* GetZavoriTransform() const { return zavori; }
  /// Repaints the items that follow the skin.
  void OnSkinUpdated();
  /// Raises the point that the bear and its items are lit at above where it rests, as for a
  /// floor whose light differs from that a little higher up.
  void SetLightProbeAnchorHeight(float height);

  // The owner

  /// Also gives it a skin of its own, which the player may tint.
  void SetPlayer(PlayerBearController& player);
  PlayerBearController* GetPlayer() const { return _myPlayer; }
  bool IsPlayer() const { return _myPlayer; }
  bool IsUIBear() const;

  /// The pair, whether it was put on, and then its model. Only a player's bear reports taking off.
  Event<CosmeticWithLevelV2, bool, Object*> onEquipmentChanged;

  std::shared_ptr<Material> skinMaterial;
  std::shared_ptr<Material> zavoriMaterial;
  Ref<Object> headTransform;
  Ref<Object> bodyTransform;
  Ref<Object> zavori;
  Ref<Object> originalEyes;
  Ref<CharacterRenderersController> characterRenderersController;
  /// Where the light probes are sampled for the bear's parts and items; none leaves them in the
  /// light outside.
  Ref<Object> lightProbeAnchor;
  bool loadPlayerOutfit = false;
  bool allowChangingZavoriParent = true;
  bool isSittingOnGiantZavori = false;

 private:
  static constexpr int ANCHOR_COUNT = static_cast<int>(AnchorPoint::Zavori) + 1;

  /// A pair without a model is waiting for it.
  struct SlotEntry {
    Slot slot;
    CosmeticWithLevelV2 pair;
    Ref<Object> model;
  };

  void InitializeReferences();
  const SlotEntry* FindEntry(Slot slot) const;
  SlotEntry& EntryOf(Slot slot);
  void LoadTemplateItem(CosmeticWithLevelV2 pair);
  void Attach(CosmeticWithLevelV2 pair, const Object& modelTemplate);

  std::vector<SlotEntry> _slots;  // in the order in which they were first filled
  std::array<AnchorData, ANCHOR_COUNT> _anchorData;
  Ref<PlayerBearController> _myPlayer;
  Ref<Object> _currentEyes;
  Ref<Object> _tongue;
  Ref<Object> _oldTongue;
  float _lastSetupTime = -100;
  bool _areEyesHidden = false;
  bool _isHeadHidden = false;
  bool _isBodyHidden = false;
  bool _isInitialized = false;
};

/// Dresses the decorative bear that it stands on.
class ManualBearOutfitSetter : public QelBehaviour {
 public:
  static void Describe(Type<ManualBearOutfitSetter>& type);
  void OnStart() override;

 private:
  Outfit outfitV2;
};

}  // namespace Qel
