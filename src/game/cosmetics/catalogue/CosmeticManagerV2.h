// The catalogue of wearable items, read from content/Data/CosmeticManagerV2.yaml on first use and
// kept for the whole run. A lookup or a draw that finds nothing gives null.
#pragma once

#include <deque>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/cosmetics/catalogue/CosmeticDataV2.h"

namespace Qel {

struct Material;

enum class LootboxType { Normal, X10, Gold, Ravo };

class CosmeticManagerV2 {
 public:
  using Category = CosmeticDataV2::Category;
  using Rarity = CosmeticDataV2::Rarity;
  using Slot = CosmeticDataV2::Slot;
  /// Always in the catalogue's order.
  using Items = std::vector<const CosmeticDataV2*>;

  /// Throws ContentError when the file is damaged, or two items share a name or an id.
  static const CosmeticManagerV2& Instance();
  /// Loads every worn model for good, so that putting an item on does not have to wait.
  static void PreloadModels();

  static const CosmeticDataV2* TryGetCosmeticByName(std::string_view name);
  static const CosmeticDataV2* TryGetCosmeticBySaveId(uint64_t saveId);
  static const CosmeticDataV2* TryGetCosmeticByOutfitCodeId(uint16_t outfitCodeId);
  static const CosmeticDataV2* TryGetCosmeticByLegacyId(int legacyId);
  static Items GetCosmeticsWithSlot(Slot slot);
  static const Items& GetRarityList(Rarity rarity);

  /// The slots to empty when this one is filled, itself among them.
  static const std::vector<Slot>& GetIncompatibleSlots(Slot slot);
  static bool AreSlotsIncompatible(Slot slotA, Slot slotB);
  /// Entry (x, y) of the table of clashes, read both ways: filling x empties y.
  static bool GetIncompatibleSlotsMatrixValue(int x, int y);
  /// For authoring: changes the clash for this run, and the lists that it feeds.
  static void SetIncompatibleSlotsMatrixValue(int x, int y, bool value);

  static const CosmeticDataV2* GetRandomFromRarity(Rarity rarity);
  static const CosmeticDataV2* GetRandomLockedFromRarity(Rarity rarity);
  static const CosmeticDataV2* GetRandomLootboxDrop(LootboxType lootboxType);
  static const CosmeticDataV2* GetRandomCosmeticInCategory(Category category);
  static const CosmeticDataV2* GetRandomUnlockedCosmeticInCategory(Category category);

  static std::string GetRarityNameKey(Rarity rarity);
  static std::string GetRarityName(Rarity rarity);
  /// A text key.
  static std::string GetSubcategoryName(CosmeticDataV2::Subcategory subcategory);

  /// What the bear and Zavori are painted with when they wear no skin.
  std::shared_ptr<Material> defaultSkin;
  std::shared_ptr<Material> defaultZavori;
  Items cosmetics;
  /// By legacy id; 0 is None.
  std::vector<std::string> legacyNames;

 private:
  template <class Key>
  using Index = std::unordered_map<Key, const CosmeticDataV2*>;

  explicit CosmeticManagerV2(const Node& file);
  /// False when its name or id is taken.
  bool AddToLookups(const CosmeticDataV2& item);
  void ReadIncompatibleSlots(const Node& node);
  void BuildIncompatibleSlotLists();
  static CosmeticManagerV2& Mutable();

  std::deque<CosmeticDataV2> _items;
  Index<std::string_view> _nameLookupDictionary;
  Index<uint64_t> _saveIdLookupDictionary;
  Index<uint16_t> _outfitCodeLookupDictionary;
  Index<int> _legacyIdLookupDictionary;
  std::map<Rarity, Items> _rarityListsLookup;
  std::map<Slot, std::vector<Slot>> _incompatibleSlotsLookupDictionary;
  /// Entry (x, y) at x + SLOT_COUNT * y.
  std::vector<bool> incompatibleSlotsSerializedMatrix;
};

}  // namespace Qel
