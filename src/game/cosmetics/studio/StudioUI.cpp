/*
 * Runs the studio's screen: the tiles for trying cosmetics on, the panels around them, and the
 * shop, buy window and box screen. BuildItemList makes the tiles over several frames and files
 * them by item in _buttonDictionary, which the filters, the worn and lock marks and the gamepad
 * selection all look up later. Init must come before the screen is used, since most actions do
 * nothing until it has stored the manager. A press goes from the tile to the StudioManager, and
 * SetItemEquipped, UnlockItem and OnItemBought bring the result back onto the screen.
 * _isShopOpened and _isBuyWindowOpen record which window is up and block the actions that don't
 * fit it.
 */
#include "game/cosmetics/studio/StudioUI.h"

#include "engine/base/Lists.h"
#include "engine/base/Strings.h"
#include "engine/content/Assets.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/core/save/SaveGame.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/text/TranslateUI.h"
#include "game/core/ui/UINavManager.h"
#include "game/core/ui/UIWindow.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/CosmeticDisplayer.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/studio/BuyButton.h"
#include "game/cosmetics/studio/CosmeticShopGenerator.h"
#include "game/cosmetics/studio/LootboxManager.h"
#include "game/cosmetics/studio/SavedOutfitsWindow.h"
#include "game/cosmetics/studio/StudioManager.h"
#include "game/levels/hub/DateTimeManager.h"
#include "game/menus/hud/CurrencyDisplay.h"
#include "game/player/input/QELInput.h"

namespace Qel {
namespace {

using Rarity = CosmeticDataV2::Rarity;

// Vertical anchored positions of the tab buttons: the current tab sits at 0 and the others at 10.
constexpr float TAB_RAISED = 0, TAB_LOWERED = 10;
constexpr float OPEN_TIME = 0.25f, CLOSE_TIME = 0.2f;
// Panels fold sideways: only the x scale shrinks, so height stays the same throughout the
// animation.
const Vec3 FOLDED{0.01f, 1, 1};
constexpr float NOTIFICATION_GROW = 0.5f, NOTIFICATION_SHOWN = 5, NOTIFICATION_SHRINK = 0.25f;
const std::string SPECIAL_ITEM = "MuscleCar";

SaveGame& Save() { return QelBehaviour::gameSaveData(); }

// Accepts null, so that optional parts can be shown or hidden without a test at each call.
void Show(Object* part, bool show) {
  if (part) part->SetActive(show);
}

}  // namespace

// Section titles

void StudioSubcategoryTitleUI::Describe(Type<StudioSubcategoryTitleUI>& type) {
  type.Field("title", &StudioSubcategoryTitleUI::title, Required)
      .Field("rightLine", &StudioSubcategoryTitleUI::rightLine, Required);
}

void StudioSubcategoryTitleUI::OnEnable() {
  if (_requireUpdate) UpdateTitle();
}

// An inactive title only notes that it is out of date, and OnEnable then does the update. Setting
// several subcategories while inactive costs one update, for the last of them.
void StudioSubcategoryTitleUI::SetSubcategory(CosmeticDataV2::Subcategory subcategory) {
  _subcategory = subcategory;
  if (GetObject().IsActive()) {
    UpdateTitle();
  } else {
    _requireUpdate = true;
  }
}

void StudioSubcategoryTitleUI::UpdateTitle() {
  title->SetText(LanguageManager::GetText(CosmeticManagerV2::GetSubcategoryName(_subcategory)));
  // The layout must be forced before measuring, or the bounds could still be those of the previous
  // text.
  title->ForceLayout();
  const float width = title->TextBounds().size.x + LINE_GAP;
  // Moving the line by half of what it loses in width keeps its right end in place. With a text
  // 190 wide, width is 300: the line becomes 300 shorter and its centre moves 150 to the right, so
  // only the left end gives way. This holds for a line stretched across the row with a centred
  // pivot.
  rightLine->SetAnchoredPosition({width / 2, 0});
  rightLine->SetSizeDelta({-width, 4});
  _requireUpdate = false;
}

// The screen

void StudioUI::Describe(Type<StudioUI>& type) {
  using Self = StudioUI;
  // Fields without Required may be left empty, so code that uses one such as savedOutfitsWindow or
  // itemNotificationBubble tests it first. SwitchTab is overloaded, and the cast picks the version
  // with one argument, which leaves the gamepad selection alone.
  type.Field("mainScreen", &Self::mainScreen, Required)
      .Field("mainPanel", &Self::mainPanel, Required)
      .Field("itemListViewport", &Self::itemListViewport, Required)
      .Field("itemListScrollRect", &Self::itemListScrollRect, Required)
      .Field("itemListTabButtons", &Self::itemListTabButtons, Required)
      .Field("cosmeticButtonTemplate", &Self::cosmeticButtonTemplate, Required)
      .Field("subcategorySeparator", &Self::subcategorySeparator, Required)
      .Field("subcategoryContainerTemplate", &Self::subcategoryContainerTemplate, Required)
      .Field("itemLevelSelectionPanel", &Self::itemLevelSelectionPanel, Required)
      .Field("mainScreenExitButton", &Self::mainScreenExitButton, Required)
      .Field("undoOutfitButton", &Self::undoOutfitButton, Required)
      .Field("redoOutfitButton", &Self::redoOutfitButton, Required)
      .Field("itemLevelSelectionNameDisplay", &Self::itemLevelSelectionNameDisplay, Required)
      .Field("itemLevelSelectionDisplays", &Self::itemLevelSelectionDisplays, Required)
      .Field("levelUpgradeHelpText", &Self::levelUpgradeHelpText)
      .Field("filtersPanel", &Self::filtersPanel, Required)
      .Field("isUnlockedFilterToggle", &Self::isUnlockedFilterToggle, Required)
      .Field("isEquippedFilterToggle", &Self::isEquippedFilterToggle, Required)
      .Field("savedOutfitsWindow", &Self::savedOutfitsWindow)
      .Field("itemLockBubble", &Self::itemLockBubble)
      .Field("itemLockText", &Self::itemLockText)
      .Field("playerLockIcon", &Self::playerLockIcon)
      .Field("itemNotificationBubble", &Self::itemNotificationBubble)
      .Field("shopScreen", &Self::shopScreen)
      .Field("lootboxManager", &Self::lootboxManager)
      .Field("shopItemDisplays", &Self::shopItemDisplays)
      .Field("buyItemWindow", &Self::buyItemWindow)
      .Field("buyWindowButton", &Self::buyWindowButton)
      .Field("buyWindowItemInfo", &Self::buyWindowItemInfo)
      .Field("buyWindowItemDisplay", &Self::buyWindowItemDisplay)
      .Field("coinImage", &Self::coinImage)
      .Field("ruzazivivImage", &Self::ruzazivivImage)
      .Field("lootboxSelectScreen", &Self::lootboxSelectScreen)
      .Operation("SwitchTab", static_cast<void (Self::*)(int)>(&Self::SwitchTab))
      .Operation("ShowFiltersPanel", &Self::ShowFiltersPanel)
      .Operation("ApplyIsUnlockedFilter", &Self::ApplyIsUnlockedFilter)
      .Operation("ApplyIsEquippedFilter", &Self::ApplyIsEquippedFilter)
      .Operation("CloseCosmeticLevelsPanel", &Self::CloseCosmeticLevelsPanel)
      .Operation("ClearOutfit", &Self::ClearOutfit)
      .Operation("RandomizeOutfit", &Self::RandomizeOutfit)
      .Operation("UndoOutfit", &Self::UndoOutfit)
      .Operation("RedoOutfit", &Self::RedoOutfit)
      .Operation("PlayHelpCutscene", &Self::PlayHelpCutscene)
      .Operation("Exit", &Self::Exit)
      .Operation("ShowSavedOutfitsWindow", &Self::ShowSavedOutfitsWindow)
      .Operation("OpenShopWindow", &Self::OpenShopWindow)
      .Operation("CloseBuyWindow", &Self::CloseBuyWindow)
      .Operation("OpenLootboxSelectScreen", &Self::OpenLootboxSelectScreen)
      .Operation("OpenNormalLootbox", &Self::OpenNormalLootbox)
      .Operation("OpenX10Lootbox", &Self::OpenX10Lootbox)
      .Operation("OpenGoldLootbox", &Self::OpenGoldLootbox);
}

void StudioUI::OnEnable() {
  // A forced close may have left the buy window open, and with it the shop and main screens
  // hidden: close it properly, so that the player comes back to a screen.
  if (_isBuyWindowOpen) CloseBuyWindow();
  // Comes after CloseBuyWindow, so the main screen's panels start from their resting state each
  // time the screen is enabled.
  ResetMainScreenPanels();
}

// Works in two passes: the first makes the sections and notes which container each item belongs
// to, the second fills them with tiles. The manager is held by reference across frames, so it has
// to outlive the routine.
Routine StudioUI::BuildItemList(const StudioManager& manager) {
  if (_isListStarted) co_return;
  // Set before the first wait, so that a second call made while the list is still growing returns
  // at once instead of adding every tile twice.
  _isListStarted = true;
  ItemContainers containers;
  Object* container = nullptr;
  auto previousCategory = CosmeticDataV2::Category::Head;
  auto previousSubcategory = CosmeticDataV2::Subcategory::None;
  for (const CosmeticDataV2* item : CosmeticManagerV2::Instance().cosmetics) {
    // A hidden item gets a tile only if it is already owned when the list is built. Otherwise
    // GetButtonForCosmetic returns null for it, which callers must expect.
    if (item->rarity == Rarity::Hidden && !Save().IsCosmeticUnlocked(item)) continue;
    // The category's number is also the index of its page, so the pages under the viewport must
    // stand in the order of the enum.
    Object& parent = itemListViewport->GetObject().Child(static_cast<int>(item->category));
    // Lets a new category open its own section even when it starts with the subcategory the last
    // one ended on.
    if (item->category != previousCategory) previousSubcategory = CosmeticDataV2::Subcategory::None;
    // A section starts whenever the subcategory changes, so the catalogue has to be grouped. The
    // order A, A, B, A would give two sections titled A.
    if (item->subcategory != previousSubcategory) {
      Object& title = Instantiate(*subcategorySeparator, &parent);
      title.SetActive(true);
      title.Require<StudioSubcategoryTitleUI>().SetSubcategory(item->subcategory);
      container = &Instantiate(*subcategoryContainerTemplate, &parent);
      container->SetActive(true);
    }
    previousCategory = item->category;
    previousSubcategory = item->subcategory;
    if (container) containers.emplace_back(item, container);
  }

  co_await NextFrame();
  int created = 0;
  for (const auto& [item, container] : containers) {
    // Frames have passed since the containers were made, so each one is tested again before a tile
    // goes into it.
    if (!container) continue;
    Object& tile = Instantiate(*cosmeticButtonTemplate, container.Get());
    tile.SetName("cosmetic_" + item->name);
    tile.SetActive(true);
    auto& display = tile.Require<CosmeticDisplayer>();
    // Filed before the next wait, so that Init can refresh the tiles made so far while the rest
    // are still to come.
    _buttonDictionary[item] = &display;
    RefreshButton(manager, item, display);
    if (Button* button = display.GetButton()) {
      button->onClick.Subscribe(this, [this, item] { OnCosmeticButtonClicked(item); });
    }
    // Spreads the cost of making tiles: with 19 a frame, 40 tiles pause after the 19th and the
    // 38th and so take three frames.
    if (++created % BUTTONS_PER_FRAME == 0) co_await NextFrame();
  }
  // The sections have grown since they were made empty, so the page being scrolled is laid out
  // again once every tile is in.
  if (UIRect* content = &itemListScrollRect->GetContent()) {
    if (auto* layout = content->GetObject().Get<LayoutGroup>()) layout->Rebuild();
  }
}

// Brings one tile in line with the save and the bear. A worn item shows the level worn, an unworn
// one the highest level owned, and anything else level 1. With three of four levels owned, the
// tile shows 3, but 2 while the bear wears level 2. Without a bear, nothing counts as worn.
void StudioUI::RefreshButton(const StudioManager& manager, const CosmeticDataV2* item,
                             CosmeticDisplayer& display) const {
  const BearCosmetics* bear = manager.GetPlayerCosmeticsScript();
  const bool worn = bear && bear->IsCosmeticEquipped(item);
  const int unlocked = Save().GetCosmeticUnlockLevel(item);
  int level = 1;
  if (worn) {
    level = bear->GetCosmeticInSlot(item->slot).level;
  } else if (item->maxLevel >= 2 && unlocked > 0) {
    level = std::min(unlocked, item->maxLevel);
  }
  // Showing an item again drops its preview, so a tile that already shows it is left alone.
  if (display.GetDisplayedCosmetic() != item || display.GetCurrentDisplayedLevel() != level) {
    display.SetItemDisplay(item, level);
  }
  display.SetLocked(!Save().IsCosmeticUnlocked(item));
  display.SetEquipped(worn);
}

// Runs once; later calls return at once. The manager is stored first because UpdateUndoButtons and
// UpdateLockedItemBubble do nothing without it, and _isInit is set near the end because OnFrame
// and UnlockItem wait for it.
void StudioUI::Init(StudioManager& manager) {
  if (_isInit) return;
  _manager = &manager;

  // The list is usually built while the village is played, before anyone comes in; what the bear
  // wears and owns may have changed since.
  if (_isListStarted) {
    // Covers only the tiles that exist by now. If the list is still being built, the remaining
    // tiles read the current state as they are made.
    for (const auto& [item, display] : _buttonDictionary) {
      if (display) RefreshButton(manager, item, *display);
    }
  } else {
    StartRoutine(BuildItemList(manager));
  }

  for (int i = 0; i < Count(itemLevelSelectionDisplays); ++i) {
    if (Button* button = itemLevelSelectionDisplays[i]->GetButton()) {
      // The index is captured by value, since the loop is long over when the button is pressed.
      // Display 0 stands for level 1.
      button->onClick.Subscribe(this, [this, i] { OnCosmeticLevelSelected(i + 1); });
    }
  }
  if (savedOutfitsWindow) savedOutfitsWindow->SetupButtons(manager);
  if (shopScreen) shopScreen->ShowWindow(false);
  if (buyItemWindow) buyItemWindow->ShowWindow(false);
  UpdateUndoButtons();
  UpdateLockedItemBubble();
  _isInit = true;
  SwitchTab(_currentTab, false);
}

// Returns null for an item without a tile, which includes a null item and one whose tile has not
// been built yet.
CosmeticDisplayer* StudioUI::GetButtonForCosmetic(const CosmeticDataV2* item) const {
  const auto found = _buttonDictionary.find(item);
  return found == _buttonDictionary.end() ? nullptr : found->second.Get();
}

// Tabs

void StudioUI::SwitchTab(int tab, bool forceSelectFirstItem) {
  // Stored before the range check below, so an index outside the pages is remembered too, while
  // all pages are hidden and the scroll view keeps its old content.
  _currentTab = tab;
  Object& pages = itemListViewport->GetObject();
  Object& tabs = itemListTabButtons->GetObject();
  for (int i = 0; i < StudioManager::TAB_COUNT; ++i) {
    if (i < pages.ChildCount()) pages.Child(i).SetActive(i == tab);
    if (i < tabs.ChildCount()) {
      UIRect& button = UIRect::Of(tabs.Child(i));
      button.SetAnchoredPosition(
          {button.AnchoredPosition().x, i == tab ? TAB_RAISED : TAB_LOWERED});
    }
  }
  if (tab < 0 || tab >= pages.ChildCount()) return;
  Object& page = pages.Child(tab);
  // Each tab has its own page, so the scroll view has to be pointed at the new one, or it would go
  // on scrolling a hidden page.
  itemListScrollRect->SetContent(UIRect::Of(page));
  if (auto* layout = page.Get<LayoutGroup>()) layout->Rebuild();
  if (!forceSelectFirstItem || !navManager) return;

  // Looks for the first tile the gamepad can land on. Children without a GridLayout, such as
  // titles, are passed over, and so are tiles a filter has hidden. If nothing is left, the tab's
  // own button is selected.
  for (int i = 0; i < page.ChildCount(); ++i) {
    Object& section = page.Child(i);
    if (!section.Get<GridLayout>()) continue;
    for (int j = 0; j < section.ChildCount(); ++j) {
      if (section.Child(j).IsActive()) return navManager->SetSelectedObject(&section.Child(j));
    }
  }
  if (tab < tabs.ChildCount()) navManager->SetSelectedObject(&tabs.Child(tab));
}

void StudioUI::OnFrame() {
  if (_isShopOpened || !_isInit) return;
  if (QELInput::uiNextTab) {
    SwitchTab((_currentTab + 1) % StudioManager::TAB_COUNT, true);
  } else if (QELInput::uiPreviousTab) {
    // Adding TAB_COUNT before taking the remainder keeps the result from going negative. With five
    // tabs, going back from tab 0 gives (0 + 5 - 1) % 5 = 4, the last tab.
    SwitchTab((_currentTab + StudioManager::TAB_COUNT - 1) % StudioManager::TAB_COUNT, true);
  }
}

// Trying items on

void StudioUI::OnCosmeticButtonClicked(const CosmeticDataV2* item) {
  if (UINavManager::PreventMultipleButtonPress() || !_manager || !item) return;
  // An item with a single level has nothing to choose, so it is tried on directly, without the
  // levels panel.
  if (item->maxLevel < 2) return _manager->OnCosmeticSelected(item, 1);
  OpenCosmeticLevelsPanel(item);
}

void StudioUI::OpenCosmeticLevelsPanel(const CosmeticDataV2* item) {
  if (!_manager) return;
  // Remembered for two later steps: OnCosmeticLevelSelected needs to know which item the level
  // belongs to, and CloseCosmeticLevelsPanel returns the selection to its tile.
  _selectedItemInLevelPanel = item;
  const BearCosmetics* bear = _manager->GetPlayerCosmeticsScript();
  const CosmeticWithLevelV2 worn =
      bear ? bear->GetCosmeticInSlot(item->slot) : CosmeticWithLevelV2();
  const int unlocked = Save().GetCosmeticUnlockLevel(item);
  // The displays are shared by all items, so those above the item's highest level are hidden. For
  // an item with three levels of which two are owned, displays 1 to 3 show and only the third is
  // marked locked.
  for (int i = 0; i < Count(itemLevelSelectionDisplays); ++i) {
    CosmeticDisplayer& display = *itemLevelSelectionDisplays[i];
    const int level = i + 1;
    display.GetObject().SetActive(level <= item->maxLevel);
    if (level > item->maxLevel) continue;
    display.SetItemDisplay(item, level);
    display.SetLocked(unlocked < level);
    display.SetEquipped(worn.data == item && worn.level == level);
  }
  itemLevelSelectionNameDisplay->UpdateConstText(item->GetDisplayName());
  Show(levelUpgradeHelpText, !Save().IsCosmeticMaxLevelUnlocked(item));
  AnimatePanelOpening(*itemLevelSelectionPanel, true);
  AnimatePanelOpening(*mainPanel, false);
  // With a navManager the list of displays must hold at least one entry, as the first is selected
  // without a test.
  if (navManager) navManager->SetSelectedObject(&itemLevelSelectionDisplays[0]->GetObject());
}

void StudioUI::OnCosmeticLevelSelected(int level) {
  if (!_manager || !_selectedItemInLevelPanel) return;
  _manager->OnCosmeticSelected(_selectedItemInLevelPanel, level);
  CloseCosmeticLevelsPanel();
}

// Folds the levels away, unfolds the item list and puts the selection back on the tile that opened
// the panel. _selectedItemInLevelPanel is kept, not cleared, because the lookup here relies on it.
void StudioUI::CloseCosmeticLevelsPanel() {
  AnimatePanelOpening(*itemLevelSelectionPanel, false);
  AnimatePanelOpening(*mainPanel, true);
  if (!navManager) return;
  if (CosmeticDisplayer* button = GetButtonForCosmetic(_selectedItemInLevelPanel)) {
    navManager->SetSelectedObject(&button->GetObject());
  }
}

void StudioUI::AnimatePanelOpening(UIRect& panel, bool show) {
  Object& object = panel.GetObject();
  // A closing tween left running would switch the panel off at its end, even if the panel had been
  // opened again in the meantime.
  Tweens::Kill(object);
  if (show) {
    object.SetActive(true);
    object.SetLocalScale(FOLDED);
    Tweens::Scale(object, VEC_ONE, OPEN_TIME).SetEase(Ease::OutBack).InRealTime();
  } else {
    // The panel stays active until the tween ends, so for these 0.2 seconds IsActiveSelf still
    // reports it as open.
    Tweens::Scale(object, FOLDED, CLOSE_TIME)
        .SetEase(Ease::OutCubic)
        .InRealTime()
        .OnComplete(this, [&object] { object.SetActive(false); });
  }
}

// Updates the tile, the lock bubble and the special notice after an item is put on or taken off.
// An item without a tile skips the first part but still updates the rest.
void StudioUI::SetItemEquipped(const CosmeticDataV2* item, int level, bool isEquipped) {
  if (CosmeticDisplayer* button = GetButtonForCosmetic(item)) {
    if (item->maxLevel > 1) {
      // Taken off, a tile goes back to the highest level owned. The lower bound of 1 matters for
      // an item not owned at all, whose unlock level of 0 is no level to show.
      const int shown =
          isEquipped ? level : std::clamp(Save().GetCosmeticUnlockLevel(item), 1, item->maxLevel);
      if (shown != button->GetCurrentDisplayedLevel()) {
        // Off and on again, so that the preview is made anew for the level.
        button->GetObject().SetActive(false);
        button->GetObject().SetActive(true);
        button->SetItemDisplay(item, shown);
      }
    }
    button->SetEquipped(isEquipped);
  }
  UpdateLockedItemBubble();
  UpdateSpecialCosmeticNotification(item, isEquipped);
}

void StudioUI::UpdateLockedItemBubble() {
  if (!_manager) return;
  const bool locked = _manager->IsAnyItemLocked();
  // The text is rewritten only while something locked is worn. Otherwise the bubble is hidden, and
  // its old text with it.
  if (locked && itemLockText) {
    std::vector<std::string> names;
    for (const CosmeticDataV2* item : _manager->GetEquippedLockedItemList()) {
      names.push_back(item->GetDisplayName());
    }
    itemLockText->SetText(LanguageManager::GetText("studio_locked_list") + " " + Join(names, ", "));
  }
  Show(itemLockBubble, locked);
  Show(playerLockIcon, locked);
}

void StudioUI::UpdateSpecialCosmeticNotification(const CosmeticDataV2* item, bool isEquipped) {
  if (!item || item->name != SPECIAL_ITEM || !itemNotificationBubble) return;
  Object& bubble = *itemNotificationBubble;
  // Stops the tweens of an earlier notice, whose delayed shrinking would otherwise hide a bubble
  // that has just been shown again.
  Tweens::Kill(bubble);
  if (!isEquipped) return bubble.SetActive(false);
  bubble.SetActive(true);
  bubble.SetLocalScale(VEC_ZERO);
  Tweens::Scale(bubble, VEC_ONE, NOTIFICATION_GROW).SetEase(Ease::OutElastic).InRealTime();
  // Both tweens scale the same bubble, so the second has to wait until the first is done and the
  // notice has been read: it starts after 0.5 + 5 = 5.5 seconds and the bubble is switched off at
  // 5.75.
  Tweens::Scale(bubble, VEC_ZERO, NOTIFICATION_SHRINK)
      .SetDelay(NOTIFICATION_GROW + NOTIFICATION_SHOWN)
      .InRealTime()
      .OnComplete(this, [&bubble] { bubble.SetActive(false); });
}

void StudioUI::UnlockItem(const CosmeticDataV2* item) {
  if (!_isInit) return;
  if (CosmeticDisplayer* button = GetButtonForCosmetic(item)) button->SetLocked(false);
}

// Filters

void StudioUI::ShowFiltersPanel(bool show) {
  // Asking to show a panel that is already active falls through and closes it, so one button can
  // both open and close the filters.
  if (show && !filtersPanel->GetObject().IsActiveSelf()) {
    AnimatePanelOpening(*filtersPanel, true);
    // So that a gamepad starts in the panel.
    if (navManager) navManager->SetSelectedObject(&isUnlockedFilterToggle->GetObject());
    return;
  }
  AnimatePanelOpening(*filtersPanel, false);
  if (!navManager) return;
  // The selection must not stay inside the closing panel. It goes to the first tab, or to the exit
  // button when that tab is inactive.
  Object& firstTab = itemListTabButtons->GetObject().Child(0);
  navManager->SetSelectedObject(firstTab.IsActive() ? &firstTab
                                                    : &mainScreenExitButton->GetObject());
}

// Shared by both filters. Switching a filter off shows every tile, whatever the test would say.
// The test is a plain function pointer, so the lambdas passed in can't capture anything and
// receive the screen as an argument.
void StudioUI::ApplyFilter(bool enable, Toggle* other,
                           bool (*shows)(StudioUI&, const CosmeticDataV2*)) {
  if (UINavManager::PreventMultipleButtonPress()) return;
  // Only one filter applies at a time. The other toggle is switched off before the loop, so that
  // the loop has the last word on which tiles show.
  if (enable && other) other->SetOn(false);
  for (const auto& [item, button] : _buttonDictionary) {
    if (button) button->GetObject().SetActive(!enable || shows(*this, item));
  }
  Object& page = itemListViewport->GetObject().Child(_currentTab);
  // The sections are laid out before the page, because the page's layout depends on the sizes they
  // end up with.
  for (int i = 0; i < page.ChildCount(); ++i) {
    if (auto* layout = page.Child(i).Get<LayoutGroup>()) layout->Rebuild();
  }
  if (auto* layout = page.Get<LayoutGroup>()) layout->Rebuild();
}

void StudioUI::ApplyIsUnlockedFilter(bool enable) {
  ApplyFilter(enable, isEquippedFilterToggle, [](StudioUI&, const CosmeticDataV2* item) {
    return Save().IsCosmeticUnlocked(item);
  });
}

void StudioUI::ApplyIsEquippedFilter(bool enable) {
  if (!_manager) return;
  ApplyFilter(enable, isUnlockedFilterToggle, [](StudioUI& screen, const CosmeticDataV2* item) {
    const BearCosmetics* bear = screen._manager->GetPlayerCosmeticsScript();
    return bear && bear->IsCosmeticEquipped(item);
  });
}

// Outfit buttons

void StudioUI::ClearOutfit() {
  if (!_manager) return;
  _manager->ClearOutfit();
  // Any change to the outfit can alter what may be undone or redone, so each outfit action asks
  // the manager afresh.
  UpdateUndoButtons();
}

void StudioUI::RandomizeOutfit() {
  if (!_manager) return;
  _manager->RandomizeOutfit();
  UpdateUndoButtons();
}

void StudioUI::UndoOutfit() {
  if (!_manager) return;
  _manager->UndoOutfit();
  UpdateUndoButtons();
}

void StudioUI::RedoOutfit() {
  if (!_manager) return;
  _manager->RedoOutfit();
  UpdateUndoButtons();
}

void StudioUI::UpdateUndoButtons() {
  if (!_manager) return;
  undoOutfitButton->SetInteractable(_manager->CanUndoOutfit());
  redoOutfitButton->SetInteractable(_manager->CanRedoOutfit());
}

void StudioUI::PlayHelpCutscene() {
  if (_manager) _manager->PlayHelpCutscene(false);
}

// Walks up from the selected object to the root, so an object nested at any depth counts as
// inside, and so does the panel itself. Null for either argument gives false.
bool StudioUI::IsInside(const Object* selected, const UIRect* panel) const {
  for (const Object* at = selected; at && panel; at = at->Parent()) {
    if (at == &panel->GetObject()) return true;
  }
  return false;
}

// The cancel input is spent on the first thing that applies: the levels panel, then the filters,
// then a selection still inside one of them, which just ends the call. Only when none applies does
// the studio close. Without the cancel input, the call goes straight to the manager.
void StudioUI::Exit() {
  if (QELInput::uiCancel) {
    // The cancel input is meant for an open panel, which it closes, and not for the studio.
    if (itemLevelSelectionPanel->GetObject().IsActiveSelf()) return CloseCosmeticLevelsPanel();
    if (filtersPanel->GetObject().IsActiveSelf()) return ShowFiltersPanel(false);
    const Object* selected = navManager ? navManager->GetSelectedObject() : nullptr;
    if (selected && selected != &mainScreenExitButton->GetObject() &&
        (IsInside(selected, filtersPanel) || IsInside(selected, itemLevelSelectionPanel))) {
      return;
    }
  }
  if (_manager) _manager->Exit();
}

// Puts everything in place at once, without tweens. The main panel needs its scale restored as
// well as being switched on, since folding it for the levels panel leaves it at a hundredth of its
// width.
void StudioUI::ResetMainScreenPanels() {
  mainPanel->GetObject().SetActive(true);
  mainPanel->GetObject().SetLocalScale(VEC_ONE);
  itemLevelSelectionPanel->GetObject().SetActive(false);
  filtersPanel->GetObject().SetActive(false);
  if (buyItemWindow) buyItemWindow->ShowWindow(false);
  if (savedOutfitsWindow) savedOutfitsWindow->ShowWindow(false);
  Show(itemNotificationBubble, false);
}

void StudioUI::ShowSavedOutfitsWindow(bool show) {
  // Has to come first: it also hides the saved outfits window, and would undo the showing below if
  // it ran later.
  ResetMainScreenPanels();
  if (!show) mainScreen->ShowWindow(true);
  if (!savedOutfitsWindow) return;
  if (show) mainScreen->ShowWindow(false);
  savedOutfitsWindow->ShowWindow(show);
  if (show) savedOutfitsWindow->UpdateWindow();
}

void StudioUI::UpdateSavedOutfitsWindow() {
  if (savedOutfitsWindow) savedOutfitsWindow->UpdateWindow();
}

// The shop

void StudioUI::OpenShopWindow(bool open) {
  // While the buy window is open the shop can be neither opened nor closed; CloseBuyWindow has to
  // run first.
  if (_isBuyWindowOpen || !_manager || !shopScreen) return;
  // Stops OnFrame from switching tabs behind the shop.
  _isShopOpened = open;
  // Runs on the way in and on the way out, so locked items being tried on are not carried across
  // in either direction.
  _manager->RemoveLockedItems();
  if (open) InitShop();
  mainScreen->ShowWindow(!open);
  ResetMainScreenPanels();
  shopScreen->ShowWindow(open);
  if (lootboxSelectScreen) lootboxSelectScreen->ShowWindow(false);
  _manager->OnShopOpened(open);
}

// Fills the displays from the current offer, as far as both lists reach. It runs on each opening
// and again after a purchase, so it has to cope with displays that are already set up.
void StudioUI::InitShop() {
  const auto offer = CosmeticShopGenerator().GenerateShopList(0);
  for (int i = 0; i < Count(offer) && i < Count(shopItemDisplays); ++i) {
    const CosmeticDataV2* item = offer[i];
    if (!item || !shopItemDisplays[i]) continue;
    CosmeticDisplayer& display = *shopItemDisplays[i];
    const int unlocked = Save().GetCosmeticUnlockLevel(item);
    // The shop offers the next level: with 2 of 5 owned it shows 3, and with all 5 owned the clamp
    // keeps it at 5.
    display.SetItemDisplay(item, std::clamp(unlocked + 1, 0, item->maxLevel));
    Button* button = display.GetButton();
    if (!button) continue;
    // Without this, every refill would add one more handler, and one press would also try to open
    // the buy window for earlier items.
    button->onClick.Unsubscribe(this);
    const bool owned = Save().IsCosmeticMaxLevelUnlocked(item);
    // Here the lock marks an item that is owned up to its highest level and can't be bought again,
    // the reverse of its meaning in the item list. An item owned only in part stays on sale.
    display.SetLocked(owned);
    button->SetInteractable(!owned);
    if (!owned) button->onClick.Subscribe(this, [this, item] { OpenBuyWindow(item); });
  }
  UpdateShopBalance();
  if (DateTimeManager::instance) DateTimeManager::instance->UpdateShopTimeUI();
}

void StudioUI::UpdateShopBalance() { CurrencyDisplay::UpdateAllDisplays(); }

void StudioUI::OpenBuyWindow(const CosmeticDataV2* item) {
  if (UINavManager::PreventMultipleButtonPress() || !item || !_manager || !buyItemWindow) return;
  _lastItemSelectedInShop = item;
  const bool isToken = item->rarity == Rarity::Ruzaziviv;
  // An item of the Ruzaziviv rarity carries its own price; for the rest the price follows from the
  // rarity alone.
  const int price = isToken ? item->ruzazivivPrice : StudioManager::GetItemBuyPrice(item->rarity);
  std::string words =
      ReplaceAll(LanguageManager::GetText("ui_cosm_buy"), "{number}", std::to_string(price));
  words = ReplaceAll(words, "{item}", item->GetDisplayName());
  LanguageManager::TryReplaceVariable(words, "currency", isToken ? "ui_tokens" : "ui_coins");
  buyWindowItemInfo->SetText(std::move(words));
  buyWindowItemDisplay->SetItemDisplay(
      item, std::clamp(Save().GetCosmeticUnlockLevel(item) + 1, 1, item->maxLevel));

  BuyButton& buy = *buyWindowButton;
  Button& button = buy.GetButton();
  // The one buy button serves every item. The previous item's handler has to go, or a press would
  // buy that item too. If the player can't pay, no handler takes its place and a press buys
  // nothing.
  button.onClick.Unsubscribe(this);
  buy.currency = isToken ? QelCurrency::Ruzaziviv : QelCurrency::Coins;
  buy.price = price;
  buy.SetIcon(isToken ? ruzazivivImage : coinImage);
  if (buy.CanPlayerBuy()) {
    button.onClick.Subscribe(this, [this, item] {
      if (_manager) _manager->BuyItem(item);
    });
  }
  buy.UpdateButton();

  shopScreen->ShowWindow(false);
  buyItemWindow->ShowWindow(true);
  // From here on OpenShopWindow refuses to act, until CloseBuyWindow clears the flag.
  _isBuyWindowOpen = true;
  _buyWindowOpenTime = Time::Now();
}

bool StudioUI::IsBuyButtonReadyToBePressed() const {
  // The comparison is strict: for a window opened at 10.0, the answer is still false at 10.3 and
  // true at 10.5.
  return Time::Now() - _buyWindowOpenTime > BUY_WINDOW_DELAY;
}

void StudioUI::OnItemBought(const CosmeticDataV2* item) {
  if (item) {
    UnlockItem(item);
    // Turns the item list behind the shop to the tab of the bought item, so that the player finds
    // it there on leaving.
    SwitchTab(static_cast<int>(item->category), false);
  }
  CloseBuyWindow();
  shopScreen->ShowWindow(false);
  // The offer is filled in again because the purchase changes what is shown: the next level, or
  // the lock on an item now complete. The selection started by CloseBuyWindow waits a frame and
  // therefore searches the new displays.
  InitShop();
  shopScreen->ShowWindow(true);
}

void StudioUI::CloseBuyWindow() {
  if (buyItemWindow) buyItemWindow->ShowWindow(false);
  if (shopScreen) shopScreen->ShowWindow(true);
  _isBuyWindowOpen = false;
  // The selection is restored only while this component is active and enabled; the windows and the
  // flag are put right in any case.
  if (GetObject().IsActive() && IsEnabled()) StartRoutine(SelectShopItemNextFrame());
}

Routine StudioUI::SelectShopItemNextFrame() {
  co_await NextFrame();
  // Tested after the wait, since the shop may have been closed during that frame.
  if (!_lastItemSelectedInShop || !shopScreen->GetObject().IsActive() || !navManager) co_return;
  // If the item is no longer on offer, no display matches and the selection stays where it was.
  for (const Ref<CosmeticDisplayer>& display : shopItemDisplays) {
    if (display && display->GetDisplayedCosmetic() == _lastItemSelectedInShop) {
      navManager->SetSelectedObject(&display->GetObject());
      co_return;
    }
  }
}

// Boxes

void StudioUI::OpenLootboxSelectScreen() {
  // Leaves before hiding anything, so that a missing box screen doesn't leave the player without a
  // window. OpenLootbox also hands this method on as a callback, to bring the box screen back.
  if (!lootboxSelectScreen) return;
  mainScreen->ShowWindow(false);
  if (shopScreen) shopScreen->ShowWindow(false);
  lootboxSelectScreen->ShowWindowAnimated(true);
}

void StudioUI::OpenLootbox(int type) {
  if (!_manager || !lootboxManager) return;
  // A box that is refused leaves the box screen up, so that the player is never without one.
  const bool opened = lootboxManager->TryOpenLootbox(*_manager, static_cast<LootboxType>(type),
                                                     {this, [this] { OpenLootboxSelectScreen(); }});
  if (opened) lootboxSelectScreen->ShowWindow(false);
}

void StudioUI::OpenNormalLootbox() { OpenLootbox(static_cast<int>(LootboxType::Normal)); }
void StudioUI::OpenX10Lootbox() { OpenLootbox(static_cast<int>(LootboxType::X10)); }
void StudioUI::OpenGoldLootbox() { OpenLootbox(static_cast<int>(LootboxType::Gold)); }

}  // namespace Qel
