// The bees' shop in the hive: six items that cannot be bought, each given for a goal of the local
// save. The shop shows which goals are met, lets the player put the earned items on and off, and
// puts back, on request, what the bear wore when the shop was first opened.
#pragma once

#include <memory>

#include "game/core/QelBehaviour.h"
#include "game/cosmetics/catalogue/CosmeticWithLevelV2.h"

namespace Qel {

class Button;
class CosmeticDisplayer;
class Text;

/// The goal that gives one item of the shop.
class BeeShopRequirement {
 public:
  BeeShopRequirement(std::string_view itemName, std::string unlockText);
  virtual ~BeeShopRequirement() = default;

  /// The goal, in the player's language.
  virtual std::string ToString() const;
  virtual bool IsUnlocked() const { return false; }
  /// Null when the catalogue has no such item.
  const CosmeticDataV2* GetCosmetic() const { return _cosmeticData; }

 protected:
  const CosmeticDataV2* _cosmeticData;
  std::string unlockText;
};

/// Every bear of one level freed.
class SaveBearRequirement : public BeeShopRequirement {
 public:
  SaveBearRequirement(std::string_view itemName, int levelId, std::string levelName);
  std::string ToString() const override;
  bool IsUnlocked() const override;

 private:
  static constexpr int BEARS_PER_LEVEL = 8;

  int _levelID;
  std::string _levelName;  // a text key
};

/// The last boss beaten.
class FinishGameRequirement : public BeeShopRequirement {
 public:
  using BeeShopRequirement::BeeShopRequirement;
  bool IsUnlocked() const override;
};

/// A gold medal or better for every bear of the levels.
class GoldBearsRequirement : public BeeShopRequirement {
 public:
  using BeeShopRequirement::BeeShopRequirement;
  bool IsUnlocked() const override;
};

class BeeShop : public QelBehaviour {
 public:
  static constexpr int ITEM_COUNT = 6;

  static void Describe(Type<BeeShop>& type);

  void OpenShop();
  void CloseShop();
  void SelectItem(int index);
  /// Puts the selected item on, or takes it off if it is worn.
  void EquipCosmeticSelection();
  /// Puts back the outfit of the first opening, and closes.
  void ResetSkin();

  bool IsShopOpen() const { return _isShopOpen; }
  int GetCurrentSelectionIndex() const { return _currentSelectionIndex; }
  const BeeShopRequirement* GetRequirement(int index) const;

 private:
  static constexpr float EXIT_DELAY = 0.25f;  // seconds before a close is heard

  void InitShop();
  void UpdateEquippedItems();
  void UpdateResetButton();
  bool MatchStartCosmetics() const;
  void SaveOutfit();

  Ref<Object> shopUI;
  std::vector<Ref<CosmeticDisplayer>> itemDisplays;
  Ref<CosmeticDisplayer> requirementItemDisplay;
  Ref<Text> requirementItemName;
  Ref<Text> requirementText;
  Ref<Button> equipButton;
  Ref<Button> unequipButton;

  int _currentSelectionIndex = 0;
  bool isShopInit = false;
  std::optional<Outfit> _startEquippedCosmetics;
  bool _isShopOpen = false;
  bool _canExit = true;
  std::vector<std::unique_ptr<BeeShopRequirement>> requirements;
};

}  // namespace Qel
