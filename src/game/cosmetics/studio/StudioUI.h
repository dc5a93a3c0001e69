// The studio's screen: every item of the catalogue as a tile, in five tabs of titled sections.
// Pressing a tile tries the item on at once (or opens its levels). It also runs the shop of the
// current offer, its buy window and the box screen.
#pragma once

#include <map>
#include <vector>

#include "game/core/QelBehaviour.h"
#include "game/cosmetics/catalogue/CosmeticDataV2.h"

namespace Qel {

class BuyButton;
class Button;
class CosmeticDisplayer;
class LootboxManager;
class SavedOutfitsWindow;
class ScrollView;
class StudioManager;
class Text;
class Texture;
class Toggle;
class TranslateUIConst;
class UIRect;
class UIWindow;

/// The title over one section of the item list, with a line that fills the rest of its row.
class StudioSubcategoryTitleUI : public QelBehaviour {
 public:
  static void Describe(Type<StudioSubcategoryTitleUI>& type);
  void OnEnable() override;

  void SetSubcategory(CosmeticDataV2::Subcategory subcategory);
  void UpdateTitle();

 private:
  static constexpr float LINE_GAP = 110;

  Ref<Text> title;
  Ref<UIRect> rightLine;
  CosmeticDataV2::Subcategory _subcategory = CosmeticDataV2::Subcategory::None;
  bool _requireUpdate = false;
};

class StudioUI : public QelBehaviour {
 public:
  static constexpr float BUY_WINDOW_DELAY = 0.4f;  // seconds in which the buy button is deaf
  static constexpr int BUTTONS_PER_FRAME = 19;

  static void Describe(Type<StudioUI>& type);
  void OnEnable() override;
  void OnFrame() override;

  // The main screen
  void Init(StudioManager& manager);
  bool IsInit() const { return _isInit; }
  /// Builds the item list a few tiles a frame, on the first call only. The studio runs it on its
  /// own object while the screen is still hidden.
  Routine BuildItemList(const StudioManager& manager);
  void UpdateUndoButtons();
  void SetItemEquipped(const CosmeticDataV2* item, int level, bool isEquipped);
  /// Clears the lock mark of an item that has just become owned.
  void UnlockItem(const CosmeticDataV2* item);
  void SwitchTab(int tab) { SwitchTab(tab, false); }
  void SwitchTab(int tab, bool forceSelectFirstItem);
  int GetCurrentTab() const { return _currentTab; }
  void ResetMainScreenPanels();
  CosmeticDisplayer* GetButtonForCosmetic(const CosmeticDataV2* item) const;
  int GetButtonCount() const { return static_cast<int>(_buttonDictionary.size()); }

  void OnCosmeticButtonClicked(const CosmeticDataV2* item);
  void OpenCosmeticLevelsPanel(const CosmeticDataV2* item);
  void OnCosmeticLevelSelected(int level);
  void CloseCosmeticLevelsPanel();
  void ShowFiltersPanel(bool show);
  void ApplyIsUnlockedFilter(bool enable);
  void ApplyIsEquippedFilter(bool enable);
  void ClearOutfit();
  void RandomizeOutfit();
  void UndoOutfit();
  void RedoOutfit();
  void PlayHelpCutscene();
  void Exit();
  void ShowSavedOutfitsWindow(bool show);
  void UpdateSavedOutfitsWindow();

  // The shop, the buy window and the boxes
  void OpenShopWindow(bool open);
  void InitShop();
  void UpdateShopBalance();
  void OpenBuyWindow(const CosmeticDataV2* item);
  bool IsBuyButtonReadyToBePressed() const;
  void OnItemBought(const CosmeticDataV2* item);
  void CloseBuyWindow();
  void OpenLootboxSelectScreen();
  void OpenNormalLootbox();
  void OpenX10Lootbox();
  void OpenGoldLootbox();
  bool IsShopOpened() const { return _isShopOpened; }
  bool IsBuyWindowOpen() const { return _isBuyWindowOpen; }

 private:
  using ItemContainers = std::vector<std::pair<const CosmeticDataV2*, Ref<Object>>>;

  void RefreshButton(const StudioManager& manager, const CosmeticDataV2* item,
                     CosmeticDisplayer& display) const;
  Routine SelectShopItemNextFrame();
  void AnimatePanelOpening(UIRect& panel, bool show);
  void UpdateLockedItemBubble();
  void UpdateSpecialCosmeticNotification(const CosmeticDataV2* item, bool isEquipped);
  void ApplyFilter(bool enable, Toggle* other, bool (*shows)(StudioUI&, const CosmeticDataV2*));
  void OpenLootbox(int type);
  bool IsInside(const Object* selected, const UIRect* panel) const;

  Ref<StudioManager> _manager;
  bool _isInit = false;
  bool _isListStarted = false;
  Ref<UIWindow> mainScreen;
  Ref<UIRect> mainPanel;
  Ref<UIRect> itemListViewport;
  Ref<ScrollView> itemListScrollRect;
  Ref<UIRect> itemListTabButtons;
  Ref<Object> cosmeticButtonTemplate;
  Ref<Object> subcategorySeparator;
  Ref<Object> subcategoryContainerTemplate;
  Ref<UIRect> itemLevelSelectionPanel;
  Ref<Button> mainScreenExitButton;
  Ref<Button> undoOutfitButton;
  Ref<Button> redoOutfitButton;
  Ref<TranslateUIConst> itemLevelSelectionNameDisplay;
  std::vector<Ref<CosmeticDisplayer>> itemLevelSelectionDisplays;  // level i + 1
  Ref<Object> levelUpgradeHelpText;
  Ref<UIRect> filtersPanel;
  Ref<Toggle> isUnlockedFilterToggle;
  Ref<Toggle> isEquippedFilterToggle;
  Ref<SavedOutfitsWindow> savedOutfitsWindow;
  Ref<Object> itemLockBubble;
  Ref<Text> itemLockText;
  Ref<Object> playerLockIcon;
  Ref<Object> itemNotificationBubble;

  Ref<UIWindow> shopScreen;
  Ref<LootboxManager> lootboxManager;
  std::vector<Ref<CosmeticDisplayer>> shopItemDisplays;
  bool _isShopOpened = false;
  Ref<UIWindow> buyItemWindow;
  Ref<BuyButton> buyWindowButton;
  Ref<Text> buyWindowItemInfo;
  Ref<CosmeticDisplayer> buyWindowItemDisplay;
  std::shared_ptr<Texture> coinImage;
  std::shared_ptr<Texture> ruzazivivImage;
  bool _isBuyWindowOpen = false;
  float _buyWindowOpenTime = 0;
  const CosmeticDataV2* _lastItemSelectedInShop = nullptr;
  Ref<UIWindow> lootboxSelectScreen;

  int _currentTab = 0;
  const CosmeticDataV2* _selectedItemInLevelPanel = nullptr;
  std::map<const CosmeticDataV2*, Ref<CosmeticDisplayer>> _buttonDictionary;
};

}  // namespace Qel
