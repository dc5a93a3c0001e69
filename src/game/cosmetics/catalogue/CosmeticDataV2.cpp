/*
 * Builds catalogue items from their content entries and lets other content refer to an item by its
 * name. The constructor fills in what the entry itself holds; CosmeticManagerV2 sets category,
 * subcategory and legacyId afterwards, so an item is incomplete until then. The Read functions
 * work on the finished catalogue and build it if nothing has used it yet.
 */
#include "game/cosmetics/catalogue/CosmeticDataV2.h"

#include "engine/base/Lists.h"
#include "engine/base/Read.h"
#include "engine/base/Strings.h"
#include "game/core/flow/QELResourceLoader.h"
#include "game/core/text/LanguageManager.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/catalogue/CosmeticWithLevelV2.h"

namespace Qel {
namespace {

int ReadFromOneTo(const Node& node, int max) {
  const int number = node.As<int>();
  if (number < 1 || number > max) node.FailExpecting(fmt::format("a number from 1 to {}", max));
  return number;
}

// Makes the template on the first request and keeps it in the item, so later calls return the same
// object. The getters are const, which is why the caches they pass in are mutable.
LoadableTemplate& Cached(std::shared_ptr<LoadableTemplate>& cache, const std::string& path) {
  if (!cache) cache = std::make_shared<LoadableTemplate>(path);
  return *cache;
}

}  // namespace

CosmeticDataV2::CosmeticDataV2(const Node& entry) {
  entry.AllowKeys({"name", "id", "slot", "rarity", "maxLevel", "ruzazivivPrice", "disableInUI",
                   "equippedTemplatePath", "previewTemplatePath"});
  name = entry["name"].Text();
  // One number serves as both ids. The limit of 65535 comes from outfitCodeId, which outfit codes
  // store in two bytes.
  saveId = outfitCodeId = ReadFromOneTo(entry["id"], UINT16_MAX);
  displayNameKey = "cosm_" + ToLower(name);
  slot = entry["slot"].As<Slot>();
  rarity = entry.Get("rarity", rarity);
  // At most 255, because an outfit code stores the level in one byte.
  if (const Node* levels = entry.Find("maxLevel")) maxLevel = ReadFromOneTo(*levels, UINT8_MAX);
  if (rarity == Rarity::Ruzaziviv) ruzazivivPrice = entry["ruzazivivPrice"].As<int>();
  disableInUI = entry.Get("disableInUI", disableInUI);
  equippedTemplatePath = entry.Get("equippedTemplatePath", "cosmetics/" + name);
  previewTemplatePath = entry.Get("previewTemplatePath", "cosmetics/previews/" + name);
}

// Rare, with 0, 0.58 and 1, becomes 0, 148 and 255, hence "<color=#0094FF>".
std::string CosmeticDataV2::GetRarityColorTextTag(Rarity rarity) {
  const Color color = rarityColors.at(static_cast<size_t>(rarity));
  return fmt::format("<color=#{:02X}{:02X}{:02X}>", RoundToInt(color.r * 255),
                     RoundToInt(color.g * 255), RoundToInt(color.b * 255));
}

AnchorPoint CosmeticDataV2::GetAnchorPoint(Slot slot) {
  // Slots that share an anchor stand together; each row names the last of its run.
  static constexpr std::pair<Slot, AnchorPoint> ANCHORS[] = {
      {Slot::HeadMask, AnchorPoint::Mask},
      {Slot::GlassesMusic, AnchorPoint::Eyes},
      {Slot::HairOrHatExclusive, AnchorPoint::HeadTop},
      {Slot::Eyes, AnchorPoint::Eyes},
      {Slot::Mouth, AnchorPoint::Mouth},
      {Slot::Chin, AnchorPoint::HeadBottom},
      {Slot::HeadMovement, AnchorPoint::Head},
      {Slot::UpperBody, AnchorPoint::UpperBody},
      {Slot::LowerBody, AnchorPoint::LowerBody},
      {Slot::Shirt, AnchorPoint::Body},
      {Slot::JacketCompatibleAccessory, AnchorPoint::UpperBody},
      {Slot::BodyMorphExclusive, AnchorPoint::Body},
      {Slot::SkinOutline, AnchorPoint::None},
      {Slot::ZavoriHands, AnchorPoint::Zavori},
  };
  // The first row whose slot is not below the wanted one decides, so the rows must stay in the
  // order of the Slot enum. Hat is past GlassesMusic but not past HairOrHatExclusive, which gives
  // HeadTop. Slots after ZavoriHands, such as Pet, match no row and get None.
  for (const auto& [lastSlot, anchor] : ANCHORS) {
    if (slot <= lastSlot) return anchor;
  }
  return AnchorPoint::None;
}

std::string CosmeticDataV2::GetDisplayName() const {
  return LanguageManager::GetText(displayNameKey);
}

LoadableTemplate& CosmeticDataV2::GetEquippedLoadableTemplate() const {
  return Cached(_equippedLoadableTemplate, equippedTemplatePath);
}

LoadableTemplate& CosmeticDataV2::GetPreviewLoadableTemplate() const {
  return Cached(_previewLoadableTemplate, previewTemplatePath);
}

// A null node is a valid way to say "no item"; a name that the catalogue lacks is an error.
void Read(const Node& node, const CosmeticDataV2*& item) {
  item = nullptr;
  if (node.IsNull()) return;
  item = CosmeticManagerV2::TryGetCosmeticByName(node.Text());
  if (!item) node.FailExpecting("an item of the cosmetic catalogue");
}

std::string CosmeticWithLevelV2::ToString() const {
  return fmt::format("Item {} at level {}", data ? data->name : "", level);
}

void Read(const Node& node, CosmeticWithLevelV2& pair) {
  if (node.IsList()) {
    const auto fields = ItemsOfLength(node, 2);
    // The constructor clamps the level: [name, 5] for an item with maxLevel 3 gives level 3.
    pair = CosmeticWithLevelV2(fields[0].As<const CosmeticDataV2*>(), fields[1].As<int>());
  } else {
    pair = CosmeticWithLevelV2(node.As<const CosmeticDataV2*>());
  }
}

}  // namespace Qel
