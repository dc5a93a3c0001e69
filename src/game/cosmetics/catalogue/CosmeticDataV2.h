// One wearable item of the catalogue. Items last for the whole run, so code keeps plain pointers to
// them, and a field of type `const CosmeticDataV2*` takes an item's name in content.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Color.h"

namespace Qel {

class LoadableTemplate;
class Node;

/// Where on the bear a worn model hangs. None is the bear itself.
enum class AnchorPoint {
  None,
  Head,
  Mask,
  HeadTop,
  HeadBottom,
  Eyes,
  Mouth,
  Body,
  UpperBody,
  LowerBody,
  Zavori,
};

class CosmeticDataV2 {
 public:
  enum class Rarity { Common, Rare, Epic, Ruzaziviv, Legendary, Hive, RAVO, SecretChest, Hidden };
  enum class Category { Head, Body, Skin, Zavori, Special };
  // clang-format off
  enum class Subcategory {
    None, Skin, Hat, Hair, Mask, Eyes, Mouth, Head, BodyClothing, BodyAccessory, HandsAndFeet,
    BodyShape, Trails, Pet, Music, Weather, Others,
  };
  enum class Slot {
    FaceMask, HeadMask, Glasses, GlassesExclusive, GlassesMusic, Hat, Hair, HairOrHatExclusive,
    Eyes, Mouth, Chin, HeadMorph, HeadMorphExclusive, HeadMorphNoHair, HeadMorphNoMouth,
    HeadMorphNoEyes, HeadMovement,
    UpperBody, LowerBody, Back, Jacket, Shirt, JacketCompatibleAccessory, BodyMorph,
    BodyMorphExclusive,
    Skin, SkinOutline,
    ZavoriSkin, ZavoriHead, ZavoriHands,
    HandTrails, BodyTrail, Hands, Feet, AboveHead, WeatherEffects, CharacterScale, ScreenFilter,
    Pet, Footsteps, MusicDisc, Vehicle, Surfboard,
  };
  // clang-format on
  static constexpr int SLOT_COUNT = static_cast<int>(Slot::Surfboard) + 1;
  /// Room for rarities to come: lists by rarity are sized for this many.
  static constexpr int RARITY_COUNT = 10;

  /// By rarity, up to RAVO.
  static constexpr std::array<Color, 7> rarityColors{{{0.95f, 0.90f, 0.75f},
                                                      {0, 0.58f, 1},
                                                      {0.90f, 0, 0.60f},
                                                      {1, 0.59f, 1},
                                                      {1, 0.70f, 0},
                                                      {0.5f, 0, 1},
                                                      {0.90f, 0.13f, 0.13f}}};

  /// From an entry of the catalogue's file.
  explicit CosmeticDataV2(const Node& entry);

  /// "<color=#RRGGBB>". Throws for a rarity without a colour.
  static std::string GetRarityColorTextTag(Rarity rarity);
  static AnchorPoint GetAnchorPoint(Slot slot);

  const std::string& GetNameKey() const { return displayNameKey; }
  std::string GetDisplayName() const;
  LoadableTemplate& GetEquippedLoadableTemplate() const;
  LoadableTemplate& GetPreviewLoadableTemplate() const;

  std::string name;
  uint64_t saveId = 0;
  uint16_t outfitCodeId = 0;
  /// Its number in old saves and version 1 codes; only above 0.
  int legacyId = -1;
  std::string displayNameKey;
  Rarity rarity = Rarity::Common;
  /// Levels run from 1 to this.
  int maxLevel = 1;
  std::string equippedTemplatePath;
  std::string previewTemplatePath;
  Slot slot{};
  Category category{};
  Subcategory subcategory{};
  /// Left off the small bear of a saved outfit's button.
  bool disableInUI = false;
  int ruzazivivPrice = 0;

 private:
  mutable std::shared_ptr<LoadableTemplate> _equippedLoadableTemplate;
  mutable std::shared_ptr<LoadableTemplate> _previewLoadableTemplate;
};

/// By its name in the catalogue.
void Read(const Node& node, const CosmeticDataV2*& item);

}  // namespace Qel
