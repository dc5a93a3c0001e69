/*
 * Sells a box, draws its contents and plays the opening. TryOpenLootbox checks and takes the
 * price, OpenLootbox fills _result and pays refunds, and the PlayOpening routine shows the
 * animation and ends in ShowResult. Everything after the draw only reads _result, so the display
 * cannot change what was won. While the routine allows it, OnFrame speeds up the global time
 * scale. CloseWinWindow ends the sequence by raising the callback given at the start.
 */
#include "game/cosmetics/studio/LootboxManager.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/base/Lists.h"
#include "engine/base/Strings.h"
#include "engine/ui/Text.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveGame.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/ui/UINavManager.h"
#include "game/core/ui/UIWindow.h"
#include "game/cosmetics/CosmeticDisplayer.h"
#include "game/cosmetics/studio/StudioManager.h"
#include "game/menus/hud/CurrencyDisplay.h"
#include "game/player/input/QELInput.h"
#include "game/sound/AudioManager.h"

namespace Qel {
namespace {

constexpr int X10_DRAWS = 10;
constexpr float BETWEEN_ANIMATIONS = 0.05f, BEFORE_WAITING = 0.1f, OPENING_TIME = 3.9f;
// From FAST_OPENING, 3, the speed is back at 1 one real second after the last press.
constexpr float SLOWING = 2;  // of the speed, per real second

SaveGame& Save() { return QelBehaviour::gameSaveData(); }

}  // namespace

void LootboxAnimationData::Describe(Type<LootboxAnimationData>& type) {
  type.Field("lootboxUI", &LootboxAnimationData::lootboxUI, Required)
      .Field("openAnimations", &LootboxAnimationData::openAnimations)
      .Field("lootboxContentDisplayers", &LootboxAnimationData::lootboxContentDisplayers)
      .Field("useMultipleItemsWinWindow", &LootboxAnimationData::useMultipleItemsWinWindow);
}

void LootboxManager::Describe(Type<LootboxManager>& type) {
  using Self = LootboxManager;
  type.Field("normalLootboxAnimationData", &Self::normalLootboxAnimationData, Required)
      .Field("x10LootboxAnimationData", &Self::x10LootboxAnimationData, Required)
      .Field("goldLootboxAnimationData", &Self::goldLootboxAnimationData, Required)
      .Field("ravoLootboxAnimationData", &Self::ravoLootboxAnimationData, Required)
      .Field("singleLootboxResultWindow", &Self::singleLootboxResultWindow, Required)
      .Field("singleLootboxResultText", &Self::singleLootboxResultText, Required)
      .Field("singleLootboxResultItemDisplay", &Self::singleLootboxResultItemDisplay, Required)
      .Field("manyLootboxResultWindow", &Self::manyLootboxResultWindow, Required)
      .Field("manyLootboxResultText", &Self::manyLootboxResultText, Required)
      .Field("manyLootboxResultItemDisplay", &Self::manyLootboxResultItemDisplay, Required)
      .Field("lootboxSoundEvent", &Self::lootboxSoundEvent)
      .Operation("CloseWinWindow", &Self::CloseWinWindow);
}

// The box of ten costs 450 against 10 times 50, so ten draws cost as much as nine normal boxes. A
// type without a case of its own gets the normal price.
int LootboxManager::GetLootboxPrice(LootboxType type) {
  switch (type) {
    case LootboxType::X10: return LOOTBOX_PRICE_X10;
    case LootboxType::Gold: return LOOTBOX_PRICE_GOLD;
    case LootboxType::Ravo: return LOOTBOX_PRICE_RAVO;
    default: return LOOTBOX_PRICE_NORMAL;
  }
}

bool LootboxManager::TryOpenLootbox(StudioManager& studio, LootboxType type,
                                    const CinematicEvent& callback) {
  // Stored before anything is drawn, because OpenLootbox asks the manager for each item's refund
  // and counts 0 without one.
  _manager = &studio;
  Init();
  const int price = GetLootboxPrice(type);
  if (!CoinsManager::CanBuy(price)) return false;
  // A Ravo box only ever gives what is still missing: once everything is owned, it would take the
  // coins for nothing.
  if (type == LootboxType::Ravo &&
      !CosmeticManagerV2::GetRandomLockedFromRarity(CosmeticDataV2::Rarity::RAVO)) {
    return false;
  }
  // Coins are taken only after both refusals are ruled out, and before OpenLootbox adds any
  // refunds to the same balance.
  Save().SubTotalCoinCount(price);
  OpenLootbox(type, callback);
  return true;
}

void LootboxManager::Init() {
  // The exchange returns the old flag, so the body runs once however often Init is called.
  // TryOpenLootbox calls it too, so callers need not do so first.
  if (std::exchange(_isInit, true)) return;
  for (LootboxAnimationData* set : {&normalLootboxAnimationData, &x10LootboxAnimationData,
                                    &goldLootboxAnimationData, &ravoLootboxAnimationData}) {
    ResetLootboxAnimation(*set);
  }
  singleLootboxResultWindow->ShowWindow(false);
  manyLootboxResultWindow->ShowWindow(false);
}

LootboxAnimationData& LootboxManager::GetLootboxAnimationData(LootboxType type) {
  switch (type) {
    case LootboxType::X10: return x10LootboxAnimationData;
    case LootboxType::Gold: return goldLootboxAnimationData;
    case LootboxType::Ravo: return ravoLootboxAnimationData;
    default: return normalLootboxAnimationData;
  }
}

void LootboxManager::ResetLootboxAnimation(LootboxAnimationData& set) {
  if (set.lootboxUI) set.lootboxUI->SetActive(false);
  for (const Ref<AnimationPlayer>& animation : set.openAnimations) {
    if (animation) animation->GetObject().SetActive(false);
  }
}

void LootboxManager::OpenLootbox(LootboxType type, const CinematicEvent& callback) {
  const int draws = type == LootboxType::X10 ? X10_DRAWS : 1;
  _result.clear();
  int refunds = 0;
  for (int i = 0; i < draws; ++i) {
    const CosmeticDataV2* item = CosmeticManagerV2::GetRandomLootboxDrop(type);
    refunds += _manager ? _manager->GetLootboxReward(item) : 0;
    CosmeticWithLevelV2 entry;
    entry.data = item;
    // The level is read after GetLootboxReward has run for this item. A draw that yields no item
    // still adds an entry, with null data and level 0, so positions in _result match the draws;
    // the display code skips such entries.
    entry.level = item ? Save().GetCosmeticUnlockLevel(item) : 0;
    _result.push_back(entry);
  }
  if (refunds > 0) Save().AddTotalCoinCount(refunds);
  CurrencyDisplay::UpdateAllDisplays();

  if (game) game->ShowCoinCountNotification();
  singleLootboxResultWindow->ShowWindow(false);
  manyLootboxResultWindow->ShowWindow(false);
  GetObject().SetActive(true);
  // Kept until CloseWinWindow, since the routine started below returns long before the player has
  // seen the result.
  _closeResultWindowCallback = callback;
  StartRoutine(PlayOpening(type, refunds));
}

// The parameters are taken by value and so live in the routine across its waits. The reference to
// the animation set points at a member, so it holds as long as the manager does.
Routine LootboxManager::PlayOpening(LootboxType type, int refunds) {
  LootboxAnimationData& set = GetLootboxAnimationData(type);
  if (navManager) navManager->ShowCursor(false);
  set.lootboxUI->SetActive(true);
  // Stops at the shorter of the two lists, so a set may have fewer displayers than there are
  // draws, or more.
  for (int i = 0; i < Count(set.lootboxContentDisplayers) && i < Count(_result); ++i) {
    if (set.lootboxContentDisplayers[i] && _result[i].data) {
      set.lootboxContentDisplayers[i]->SetItemDisplay(_result[i].data, 0);
    }
  }
  for (const Ref<AnimationPlayer>& animation : set.openAnimations) {
    if (!animation) continue;
    animation->GetObject().SetActive(true);
    // Rewinds the clip, which may have been left at its end by an earlier opening.
    animation->SetClipTime(0);
    animation->Play();
    // The wait follows each animation, the last one included. At normal speed one animation gives
    // 0.05 + 0.1 + 3.9 = 4.05 seconds until the result, and ten give 4.5.
    co_await Seconds(BETWEEN_ANIMATIONS);
  }
  if (audioManager) audioManager->Create2DSoundEvent(lootboxSoundEvent);
  co_await Seconds(BEFORE_WAITING);

  _canAccelerateCaseOpening = true;
  co_await Seconds(OPENING_TIME);
  // OnFrame leaves the time scale alone once this flag is false, so the speed and the scale have
  // to be put back here. A button pressed half a second before the end would otherwise leave the
  // game running at about 3 - 2 * 0.5 = 2 times its speed.
  _canAccelerateCaseOpening = false;
  _caseOpeningSpeed = 1;
  Time::SetScale(1);
  ResetLootboxAnimation(set);
  ShowResult(set, refunds);
}

void LootboxManager::ShowResult(const LootboxAnimationData& set, int refunds) {
  // The window follows the set's own flag, not the box type or the number of draws.
  if (set.useMultipleItemsWinWindow) {
    std::vector<std::string> names;
    for (int i = 0; i < Count(_result); ++i) {
      const CosmeticWithLevelV2& entry = _result[i];
      if (!entry.data) continue;
      if (i < Count(manyLootboxResultItemDisplay) && manyLootboxResultItemDisplay[i]) {
        manyLootboxResultItemDisplay[i]->SetItemDisplay(entry.data, entry.level);
      }
      // The name is listed even if there is no displayer for this position.
      names.push_back(entry.data->GetDisplayName());
    }
    std::string words = LanguageManager::GetText("lootbox_result_10x");
    // The number goes in before the names, so the names themselves are not searched for its
    // placeholder.
    words = ReplaceAll(words, "{number}", std::to_string(refunds));
    manyLootboxResultText->SetText(ReplaceAll(words, "{items}", Join(names, ", ")));
    return manyLootboxResultWindow->ShowWindowAnimated(true);
  }

  if (!_result.empty() && _result[0].data) {
    const CosmeticWithLevelV2& entry = _result[0];
    singleLootboxResultItemDisplay->SetItemDisplay(entry.data, entry.level);
    const std::string name = entry.data->GetDisplayName();
    // This window shows the first entry, and a refund is what marks it as already owned; without
    // one it is announced as new.
    if (refunds <= 0) {
      singleLootboxResultText->SetText(LanguageManager::GetText("ui_cosm_new") + "\n" + name);
    } else {
      std::string words = LanguageManager::GetText("ui_cosm_owned");
      words = ReplaceAll(words, "{number}", std::to_string(refunds));
      singleLootboxResultText->SetText(ReplaceAll(words, "{item}", name));
    }
  }
  singleLootboxResultWindow->ShowWindowAnimated(true);
}

void LootboxManager::OnFrame() {
  if (!_canAccelerateCaseOpening) return;
  if (QELInput::AnyButton()) _caseOpeningSpeed = FAST_OPENING;
  if (_caseOpeningSpeed > 1) {
    // Real time is used because game time would itself run faster with the scale set here. At
    // speed 3, a frame of 0.1 real seconds brings it to 2.8. On reaching 1 the scale is still set
    // once, and later frames skip this branch until another press.
    _caseOpeningSpeed = std::max(1.0f, _caseOpeningSpeed - SLOWING * Time::RealDelta());
    Time::SetScale(_caseOpeningSpeed);
  }
}

void LootboxManager::CloseWinWindow() {
  singleLootboxResultWindow->ShowWindow(false);
  manyLootboxResultWindow->ShowWindow(false);
  if (game) game->ForceCloseCoinCountNotification(true);
  GetObject().SetActive(false);
  // The callback is moved out and the object switched off before raising it. A callback that opens
  // another box can then store a new callback and switch the object on without either being undone
  // here, and a second close does not raise the old one again.
  CinematicEvent callback = std::exchange(_closeResultWindowCallback, {});
  callback.Raise();
}

}  // namespace Qel
