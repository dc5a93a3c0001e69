/*
 * Reads the item catalogue once, indexes it by name, save id, outfit code id, legacy id and
 * rarity, and answers lookups and random draws from those indexes. The static methods go through
 * Instance(), which builds the catalogue on first use. The indexes hold pointers into _items, so
 * items must neither move nor change their keys after loading. Slot clashes are kept twice, as a
 * matrix and as lists derived from it, and the lists must be rebuilt whenever the matrix changes.
 * Draws that depend on what the player owns ask the current save at the time of the call.
 */
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"

#include "engine/base/Lists.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Read.h"
#include "engine/base/Strings.h"
#include "engine/content/Content.h"
#include "engine/render/Material.h"
#include "game/core/flow/QELResourceLoader.h"
#include "game/core/save/SaveManager.h"
#include "game/core/text/LanguageManager.h"

namespace Qel {
namespace {

using Items = CosmeticManagerV2::Items;
using Rarity = CosmeticDataV2::Rarity;
using Subcategory = CosmeticDataV2::Subcategory;

/// A roll of 0..100 below the first is Common, below the second Rare, and otherwise Epic.
struct LootboxOdds {
  int commonBelow;
  int rareBelow;
};
// Of the 101 possible rolls, 75 are Common, 20 Rare and 6 Epic; with the gold odds it is 55, 25
// and 21.
constexpr LootboxOdds NORMAL_ODDS{75, 95};
constexpr LootboxOdds GOLD_ODDS{55, 80};

/// The boxes' and the shop's own chance, apart from whatever the scene around them draws.
RandomStream& Chance() {
  // Static, so that successive draws continue one stream instead of starting it anew.
  static RandomStream drops = StreamNamed("cosmetic drops");
  return drops;
}

// The bounds are exclusive: with the normal odds 74 is Common, 75 and 94 are Rare, and 95 is Epic.
Rarity RollRarity(LootboxOdds odds) {
  const int roll = Chance().Range(0, 101);
  if (roll < odds.commonBelow) return Rarity::Common;
  return roll < odds.rareBelow ? Rarity::Rare : Rarity::Epic;
}

/// Null, or an empty list, for an unknown key.
template <class Map>
const typename Map::mapped_type& Lookup(const Map& map, const typename Map::key_type& key) {
  // Static because the function returns a reference, which must stay valid after the call when the
  // key is missing.
  static const typename Map::mapped_type nothing{};
  const auto found = map.find(key);
  return found == map.end() ? nothing : found->second;
}

// Keeps the order of the source list and returns a new list, leaving the index it came from
// untouched.
template <class Condition>
Items Where(const Items& items, Condition condition) {
  Items matches;
  std::ranges::copy_if(items, std::back_inserter(matches), condition);
  return matches;
}

const CosmeticDataV2* Draw(const Items& items) {
  return items.empty() ? nullptr : Chance().Pick(items);
}

bool IsUnlocked(const CosmeticDataV2* item) {
  return SaveManager::GetCurrentSave().IsCosmeticUnlocked(item);
}

// Wraps the key's text in a node of its own so that it can be read as an enum, and gives that node
// the place of the entry's value for error messages.
template <class E>
E KeyAs(const Node::Entry& entry) {
  return Node::Scalar(entry.key, entry.value.GetPlace()).As<E>();
}

}  // namespace

const CosmeticManagerV2& CosmeticManagerV2::Instance() { return Mutable(); }

CosmeticManagerV2& CosmeticManagerV2::Mutable() {
  // Never destroyed: at exit its materials would outlive the renderer.
  static CosmeticManagerV2* instance = nullptr;
  // The pointer is still null while the constructor runs, so nothing called from there may use the
  // static lookups: they would start building a second catalogue.
  if (!instance) instance = new CosmeticManagerV2(Content::Yaml("Data/CosmeticManagerV2.yaml"));
  return *instance;
}

CosmeticManagerV2::CosmeticManagerV2(const Node& file)
    : defaultSkin(Material::Load("Player")), defaultZavori(Material::Load("Zavori")) {
  file.AllowKeys({"cosmetics", "incompatibleSlots", "legacyNames"});
  // Has to come before the items, whose legacy ids are their positions in this list.
  legacyNames = file["legacyNames"].As<std::vector<std::string>>();
  for (const Node::Entry& category : file["cosmetics"].Entries()) {
    for (const Node::Entry& subcategory : category.value.Entries()) {
      for (const Node& entry : subcategory.value.Items()) {
        // A deque does not move its elements when it grows at the end. The pointers in the
        // indexes, and the name index's views of each item's name, rely on that.
        CosmeticDataV2& item = _items.emplace_back(entry);
        item.category = KeyAs<Category>(category);
        item.subcategory = KeyAs<Subcategory>(subcategory);
        // Must be set before AddToLookups, which decides by it whether the item gets a legacy
        // entry.
        item.legacyId = IndexOf(legacyNames, item.name);
        if (!AddToLookups(item)) entry.Fail("another item has this name or id");
      }
    }
  }
  ReadIncompatibleSlots(file["incompatibleSlots"]);
  Log::Info("Initialized Cosmetic Manager V2 with {} cosmetics.", cosmetics.size());
}

// The item joins the plain list and its rarity's list before the uniqueness checks, and the checks
// stop at the first key that is taken. After a false result the catalogue is therefore only partly
// indexed and loading must not go on.
bool CosmeticManagerV2::AddToLookups(const CosmeticDataV2& item) {
  cosmetics.push_back(&item);
  _rarityListsLookup[item.rarity].push_back(&item);
  if (item.legacyId > 0) _legacyIdLookupDictionary.emplace(item.legacyId, &item);
  return _nameLookupDictionary.emplace(item.name, &item).second &&
         _saveIdLookupDictionary.emplace(item.saveId, &item).second &&
         _outfitCodeLookupDictionary.emplace(item.outfitCodeId, &item).second;
}

// Content may name a clash from either side, and both directions are filled in. If only Hat (5)
// lists Hair (6), the entries at 5 + 43 * 6 = 263 and 6 + 43 * 5 = 221 are both set. Every slot
// also clashes with itself, since it holds one item at a time.
void CosmeticManagerV2::ReadIncompatibleSlots(const Node& node) {
  constexpr int SIDE = CosmeticDataV2::SLOT_COUNT;
  auto clashes = node.As<std::map<Slot, std::vector<Slot>>>();
  incompatibleSlotsSerializedMatrix.assign(SIDE * SIDE, false);
  for (int x = 0; x < SIDE; ++x) {
    for (int y = 0; y < SIDE; ++y) {
      const Slot a = static_cast<Slot>(x), b = static_cast<Slot>(y);
      incompatibleSlotsSerializedMatrix[x + SIDE * y] =
          a == b || Contains(clashes[a], b) || Contains(clashes[b], a);
    }
  }
  BuildIncompatibleSlotLists();
}

// Derives the list of slot k from the entries (k, i), in the order of the Slot enum. It runs after
// loading and after each edit of the matrix.
void CosmeticManagerV2::BuildIncompatibleSlotLists() {
  constexpr int SIDE = CosmeticDataV2::SLOT_COUNT;
  for (int k = 0; k < SIDE; ++k) {
    // Cleared in place: callers may hold on to a list.
    auto& list = _incompatibleSlotsLookupDictionary[static_cast<Slot>(k)];
    list.clear();
    for (int i = 0; i < SIDE; ++i) {
      if (incompatibleSlotsSerializedMatrix[k + SIDE * i]) list.push_back(static_cast<Slot>(i));
    }
  }
}

bool CosmeticManagerV2::GetIncompatibleSlotsMatrixValue(int x, int y) {
  constexpr int SIDE = CosmeticDataV2::SLOT_COUNT;
  // Both coordinates need checking, as the matrix is flat: x = 43, y = 0 would otherwise read the
  // entry of (0, 1).
  if (x < 0 || y < 0 || x >= SIDE || y >= SIDE) return false;
  return Instance().incompatibleSlotsSerializedMatrix[x + SIDE * y];
}

// Changes one direction only; a clash that works both ways takes a second call with x and y
// swapped.
void CosmeticManagerV2::SetIncompatibleSlotsMatrixValue(int x, int y, bool value) {
  constexpr int SIDE = CosmeticDataV2::SLOT_COUNT;
  if (x < 0 || y < 0 || x >= SIDE || y >= SIDE) return;
  CosmeticManagerV2& catalogue = Mutable();
  catalogue.incompatibleSlotsSerializedMatrix[x + SIDE * y] = value;
  // GetIncompatibleSlots and AreSlotsIncompatible read the lists, not the matrix, and would miss
  // the change without this.
  catalogue.BuildIncompatibleSlotLists();
}

void CosmeticManagerV2::PreloadModels() {
  for (const CosmeticDataV2* item : Instance().cosmetics) {
    item->GetEquippedLoadableTemplate().Load({});
  }
}

const CosmeticDataV2* CosmeticManagerV2::TryGetCosmeticByName(std::string_view name) {
  return Lookup(Instance()._nameLookupDictionary, name);
}

const CosmeticDataV2* CosmeticManagerV2::TryGetCosmeticBySaveId(uint64_t saveId) {
  return Lookup(Instance()._saveIdLookupDictionary, saveId);
}

const CosmeticDataV2* CosmeticManagerV2::TryGetCosmeticByOutfitCodeId(uint16_t outfitCodeId) {
  return Lookup(Instance()._outfitCodeLookupDictionary, outfitCodeId);
}

// Ids of 0 and below are never indexed, so None and items without a legacy number give null here.
const CosmeticDataV2* CosmeticManagerV2::TryGetCosmeticByLegacyId(int legacyId) {
  return Lookup(Instance()._legacyIdLookupDictionary, legacyId);
}

// Scans the whole catalogue and returns a fresh list, unlike GetRarityList, which refers to one
// that is kept.
Items CosmeticManagerV2::GetCosmeticsWithSlot(Slot slot) {
  return Where(Instance().cosmetics, [&](const auto* item) { return item->slot == slot; });
}

const Items& CosmeticManagerV2::GetRarityList(Rarity rarity) {
  return Lookup(Instance()._rarityListsLookup, rarity);
}

const std::vector<CosmeticDataV2::Slot>& CosmeticManagerV2::GetIncompatibleSlots(Slot slot) {
  return Lookup(Instance()._incompatibleSlotsLookupDictionary, slot);
}

// Looks only in slotA's list, so the order of the arguments matters once an edit has made a clash
// one-sided.
bool CosmeticManagerV2::AreSlotsIncompatible(Slot slotA, Slot slotB) {
  return Contains(GetIncompatibleSlots(slotA), slotB);
}

const CosmeticDataV2* CosmeticManagerV2::GetRandomFromRarity(Rarity rarity) {
  return Draw(GetRarityList(rarity));
}

// Gives null once the player has unlocked everything of this rarity, so callers must be ready for
// no item.
const CosmeticDataV2* CosmeticManagerV2::GetRandomLockedFromRarity(Rarity rarity) {
  return Draw(Where(GetRarityList(rarity), std::not_fn(IsUnlocked)));
}

// A Ravo box skips the roll and draws only from what is still locked. The others roll a rarity
// first and then draw from its full list, owned items included; X10 uses the normal odds.
const CosmeticDataV2* CosmeticManagerV2::GetRandomLootboxDrop(LootboxType lootboxType) {
  if (lootboxType == LootboxType::Ravo) return GetRandomLockedFromRarity(Rarity::RAVO);

  const Rarity rarity = RollRarity(lootboxType == LootboxType::Gold ? GOLD_ODDS : NORMAL_ODDS);
  const CosmeticDataV2* pick = GetRandomFromRarity(rarity);
  // Half of the picks that would bring nothing new get a second chance.
  const bool isDuplicate = SaveManager::GetCurrentSave().IsCosmeticMaxLevelUnlocked(pick);
  // The coin is tossed only for a duplicate. The second draw keeps the rolled rarity and is final,
  // even if it is a duplicate again.
  return isDuplicate && Chance().Range(0, 2) == 1 ? GetRandomFromRarity(rarity) : pick;
}

const CosmeticDataV2* CosmeticManagerV2::GetRandomCosmeticInCategory(Category category) {
  return Draw(
      Where(Instance().cosmetics, [&](const auto* item) { return item->category == category; }));
}

const CosmeticDataV2* CosmeticManagerV2::GetRandomUnlockedCosmeticInCategory(Category category) {
  return Draw(Where(Instance().cosmetics, [&](const auto* item) {
    return item->category == category && IsUnlocked(item);
  }));
}

// Rarities without a case of their own, such as Hive or RAVO, share the key of Common.
std::string CosmeticManagerV2::GetRarityNameKey(Rarity rarity) {
  switch (rarity) {
    case Rarity::Rare: return "rarity_rare";
    case Rarity::Epic: return "rarity_epic";
    case Rarity::Legendary: return "rarity_legendary";
    default: return "rarity_common";
  }
}

std::string CosmeticManagerV2::GetRarityName(Rarity rarity) {
  return LanguageManager::GetText(GetRarityNameKey(rarity));
}

std::string CosmeticManagerV2::GetSubcategoryName(Subcategory subcategory) {
  // None and values without a name fall back to the general key.
  if (subcategory == Subcategory::None || NameOf(subcategory).empty()) return "cosm_category";
  if (subcategory == Subcategory::HandsAndFeet) return "cosm_category_handsfeet";
  return "cosm_category_" + ToLower(NameOf(subcategory));
}

}  // namespace Qel
