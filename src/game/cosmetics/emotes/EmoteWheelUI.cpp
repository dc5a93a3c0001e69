/*
 * Runs the emote wheel: opening and closing it, filling its buttons page by page, and choosing
 * with the stick. TogglePanel does both the opening and the gentle closing, and DisplayPage sets
 * _emotesInPage, which the stick code then indexes by sector in step with emoteButtons. Picking an
 * emote, by click or by stick, ends in TryPlayEmote, which closes the wheel. After a gentle close
 * isMenuOpen outlasts IsActive by a short grace, so the two are not interchangeable.
 */
#include "game/cosmetics/emotes/EmoteWheelUI.h"

#include <cmath>

#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/SaveGame.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/ui/UINavManager.h"
#include "game/cosmetics/emotes/EmoteButton.h"
#include "game/cosmetics/emotes/EmoteManager.h"
#include "game/cosmetics/emotes/EmoteMetadataList.h"
#include "game/menus/pause/PauseMenuManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"

namespace Qel {
namespace {

constexpr char HUD_RULE[] = "emote_wheel";
// The favourites page is never split, so favourites beyond the number of buttons would not show.
constexpr int MAX_FAVORITES = 8;
constexpr float FADE_IN_TIME = 0.2f;
constexpr float POP_TIME = 0.1f;
constexpr float HIGHLIGHT_TIME = 0.1f;
constexpr float CLOSING_GRACE = 0.5f;  // the bear stays deaf this long after the wheel closes
constexpr float DEAD_ZONE = 0.1f;
// Has to stay within 255, as the seed is passed on as a uint8_t.
constexpr int LARGEST_SEED = 100;

/// Clockwise from straight up, in degrees: 0 up to, but not, 360.
float StickAngle(Vec2 stick) {
  const Vec2 direction = Length(stick) < 0.00001f ? Vec2(0) : Normalized(stick);
  // Up (0, 1) makes atan2 180, hence 360 - 360 = 0; right (1, 0) makes it 90, hence 360 - 270 =
  // 90; left makes it -90, hence 360 - 90 = 270.
  return 360 - (std::atan2(direction.x, -direction.y) * RAD_TO_DEG + 180);
}

/// The sector nearest to the angle. One exactly between two goes to the even one; the float
/// noise of a stick's direction is rounded away first, so that it does.
int SectorOf(float angle) {
  // 22.5 degrees is 0.5 and goes to sector 0; 67.5 is 1.5 and goes to sector 2.
  const double sectors = std::round(angle / 45.0 * 1e4) / 1e4;
  const int nearest = static_cast<int>(std::nearbyint(sectors));  // halves to even
  // 350 degrees rounds up to 8 and has to wrap to the top sector; 45 degrees a sector fits only a
  // page of eight.
  return nearest % EmoteWheelUI::EMOTES_COUNT_PER_PAGE;
}

}  // namespace

void EmoteWheelUI::Describe(Type<EmoteWheelUI>& type) {
  type.Field("useNetworkMachineRestrictions", &EmoteWheelUI::useNetworkMachineRestrictions)
      .Field("emoteBubbleHighlightedScale", &EmoteWheelUI::emoteBubbleHighlightedScale)
      .Field("emoteBubbleNormalScale", &EmoteWheelUI::emoteBubbleNormalScale)
      .Field("emoteButtons", &EmoteWheelUI::emoteButtons, Required)
      .Field("background", &EmoteWheelUI::background)
      .Field("wheel", &EmoteWheelUI::wheel, Required)
      .Field("pageNumberDisplay", &EmoteWheelUI::pageNumberDisplay)
      .Field("favoritePageIcon", &EmoteWheelUI::favoritePageIcon)
      .Field("selectionArrow", &EmoteWheelUI::selectionArrow, Required)
      .Field("backgroundColor", &EmoteWheelUI::backgroundColor)
      .Operation("TogglePanel", &EmoteWheelUI::TogglePanel)
      .Operation("PreviousPage", &EmoteWheelUI::PreviousPage)
      .Operation("NextPage", &EmoteWheelUI::NextPage);
}

void EmoteWheelUI::OnCreate() {
  for (EmoteButton* button : Living(emoteButtons)) {
    // The buttons reach the wheel through this to play an emote, refresh the stars and learn of
    // its restrictions; without it their clicks play nothing.
    button->emoteWheelUI = this;
    button->GetObject().SetLocalScale(Vec3(emoteBubbleNormalScale));
  }
}

void EmoteWheelUI::OnEnable() {
  // The stick and the buttons belong to the wheel now, not to any window behind it.
  EventSystem::SetNavigationEnabled(false);
  QELInput::SkipFrame();
}

void EmoteWheelUI::OnStart() {
  // Stays subscribed until OnDestroy, not just while the wheel is open; ForceCloseWheelInstant
  // ignores the pause when it is closed.
  PauseMenuManager::OnTogglePauseMenu.Subscribe(this, &EmoteWheelUI::HandlePauseMenuOpened);
}

void EmoteWheelUI::OnDisable() {
  // A held stick would go on to move the selection of the windows behind, so a gentle close gives
  // it back with the bear's input.
  if (!_isClosingGently) EventSystem::SetNavigationEnabled(true);
  isMenuOpen = false;
}

void EmoteWheelUI::OnDestroy() {
  PauseMenuManager::OnTogglePauseMenu.Unsubscribe(this);
  // isMenuOpen on an inactive wheel means that release has not run yet and navigation is still
  // off.
  if (isMenuOpen || IsActive()) EventSystem::SetNavigationEnabled(true);
}

void EmoteWheelUI::OnFrame() {
  UpdateSelectionArrow();
  if (!IsActive()) return;  // an emote was played

  if (QELInput::uiNextTab) {
    NextPage();
  } else if (QELInput::uiPreviousTab) {
    PreviousPage();
  }
  if (QELInput::emote || QELInput::pause || QELInput::uiCancel) TogglePanel();
}

// Opening and closing

void EmoteWheelUI::TogglePanel() {
  if (!IsActive()) {
    // Closed at 0, reopened at 0.2 and closed again at 0.3 seconds, the first release would
    // otherwise end the second grace at 0.5 instead of 0.8.
    _menuClosingRoutine.Stop();
    if (game) game->SetRemovedPlayerUiRule(HUD_RULE, true, /*forceExitPause=*/true);
    GetObject().SetActive(true);
    isMenuOpen = true;
    DisplayPage(_currentPageIndex);
    if (background) {
      background->color = backgroundColor.WithAlpha(0);
      Tweens::Fade(*background, backgroundColor.a, FADE_IN_TIME);
    }
    Tweens::Scale(wheel->GetObject(), VEC_ONE, POP_TIME).From(VEC_ZERO);
    QELInput::SkipFrame();
    return;
  }

  if (game) game->SetRemovedPlayerUiRule(HUD_RULE, false);
  _isClosingGently = true;
  GetObject().SetActive(false);
  _isClosingGently = false;
  // OnDisable has just cleared this; it is set again so that the menu counts as open until release
  // runs.
  isMenuOpen = true;
  if (navManager) navManager->ShowCursor(false);
  const auto release = [this] {
    if (IsActive()) return;
    isMenuOpen = false;
    EventSystem::SetNavigationEnabled(true);
  };
  if (game) {
    _menuClosingRoutine = QELUtils::Invoke(*game, CLOSING_GRACE, release);
  } else {
    // With no game to carry the wait, the grace is skipped.
    release();
  }
  QELInput::SkipFrame();
}

// Unlike the gentle close this has no grace: _isClosingGently is false, so OnDisable gives
// navigation back at once.
void EmoteWheelUI::ForceCloseWheelInstant() {
  if (!IsActive()) return;
  _menuClosingRoutine.Stop();
  GetObject().SetActive(false);
  if (navManager) navManager->ShowCursor(false);
  if (game) game->SetRemovedPlayerUiRule(HUD_RULE, false);
  isMenuOpen = false;
}

void EmoteWheelUI::HandlePauseMenuOpened(bool opened) {
  if (opened) ForceCloseWheelInstant();
}

// Pages

/// The scene's list when it names one, the game's own otherwise.
const std::vector<EmoteName>& EmoteWheelUI::DisplayOrder() {
  const EmoteMetadataList& list =
      game && game->emoteMetadataList ? *game->emoteMetadataList : EmoteManager::GetMetadataList();
  return list.orderedEmoteList;
}

int EmoteWheelUI::GetTotalEmoteCount() const { return static_cast<int>(DisplayOrder().size()); }

int EmoteWheelUI::GetTotalPageCount() const {
  // Rounds up, so with eight to a page 61 emotes make (61 + 7) / 8 = 8 pages. The favourites page
  // is not counted.
  return (GetTotalEmoteCount() + EMOTES_COUNT_PER_PAGE - 1) / EMOTES_COUNT_PER_PAGE;
}

// Page 0 holds the favourites and pages 1 to pageCount the ordered list, so the index may be a
// step out at either end and wraps. With 8 pages, 9 leads back to page 0, or to 1 without
// favourites, and stepping below the first leads to 8.
void EmoteWheelUI::DisplayPage(int pageIndex) {
  const std::vector<EmoteName> favorites = gameSaveData().GetFavoriteEmotesList();
  const int pageCount = GetTotalPageCount();
  const int first = favorites.empty() ? 1 : 0;

  int page = pageIndex;
  bool hasWrappedToTheEnd = false;
  if (_isOpeningForTheFirstTime) {
    page = first;
    // UpdateSelectionArrow scales the arrow only when the stick enters or leaves the dead zone, so
    // it has to start hidden.
    selectionArrow->GetObject().SetLocalScale(VEC_ZERO);
    _isOpeningForTheFirstTime = false;
  } else if (pageIndex < first) {
    page = pageCount;
    hasWrappedToTheEnd = true;
  }
  if (!hasWrappedToTheEnd && page > pageCount) page = first;

  _currentPageIndex = page;
  _emotesInPage.clear();
  if (page == 0) {
    // A copy from the save: an emote that loses its star here stays in place until the page is
    // displayed again.
    _emotesInPage = favorites;
  } else {
    const std::vector<EmoteName>& order = DisplayOrder();
    const int begin = (page - 1) * EMOTES_COUNT_PER_PAGE;
    // The last page may be short: with eight to a page, page 8 of 61 emotes runs from index 56 to
    // 60.
    const int end = std::min(page * EMOTES_COUNT_PER_PAGE, GetTotalEmoteCount());
    for (int i = begin; i < end; ++i) _emotesInPage.push_back(order[i]);
  }

  for (int i = 0; i < static_cast<int>(emoteButtons.size()); ++i) {
    EmoteButton* button = emoteButtons[i];
    if (!button) continue;
    const bool isShown = i < static_cast<int>(_emotesInPage.size());
    button->GetObject().SetActive(isShown);
    if (isShown) button->SetEmoteType(_emotesInPage[i]);
  }

  if (pageNumberDisplay) {
    pageNumberDisplay->SetText(
        page == 0 ? LanguageManager::GetText("ui_emote_favorites")
                  : ReplaceAll(ReplaceAll(LanguageManager::GetText("ui_emote_page"), "{number}",
                                          std::to_string(page)),
                               "{pageCount}", std::to_string(pageCount)));
  }
  // Has to follow SetEmoteType, since each star is looked up by its button's emote.
  UpdateAllFavoriteButtons();
  if (favoritePageIcon) favoritePageIcon->SetActive(page == 0);
}

void EmoteWheelUI::PreviousPage() { FlipPage(-90, -1); }

void EmoteWheelUI::NextPage() { FlipPage(90, 1); }

void EmoteWheelUI::FlipPage(float yaw, int step) {
  Object& turning = wheel->GetObject();
  // A quarter turn leaves the wheel edge-on, which hides the change of emotes; it then turns back
  // to face the player.
  Tweens::RotateLocal(turning, Euler(2, yaw, 0), WHEEL_SPIN_DURATION)
      .SetEase(Ease::OutQuad)
      .OnComplete(this, [this, &turning, step] {
        DisplayPage(_currentPageIndex + step);
        Tweens::RotateLocal(turning, NO_ROTATION, WHEEL_SPIN_DURATION).SetEase(Ease::InQuad);
      });
}

// Buttons

void EmoteWheelUI::UpdateAllFavoriteButtons() {
  const bool isListFull =
      static_cast<int>(gameSaveData().GetFavoriteEmotesList().size()) >= MAX_FAVORITES;
  for (EmoteButton* button : Living(emoteButtons)) button->UpdateFavoriteButton(isListFull);
}

void EmoteWheelUI::TryPlayEmote(EmoteName emote) {
  const auto seed = static_cast<uint8_t>(Chance().Range(0, LARGEST_SEED + 1));
  if (localPlayer) localPlayer->PlayEmote(emote, seed, useNetworkMachineRestrictions);
  // Raised even without a local player, so listeners hear of the pick either way.
  OnEmotePicked.Raise(emote, seed);
  TogglePanel();
}

void EmoteWheelUI::EnableEmote(EmoteName emote, bool enable) {
  for (EmoteButton* button : Living(emoteButtons)) {
    if (button->GetEmoteName() != emote) continue;
    button->EnableEmote(enable, false);
    return;
  }
}

// The highlight

void EmoteWheelUI::ResetHighlightedButton() {
  const int index = std::exchange(_highlightedButtonIndex, -1);
  if (index < 0 || index >= static_cast<int>(emoteButtons.size()) || !emoteButtons[index]) return;
  Tweens::Scale(emoteButtons[index]->GetObject(), emoteBubbleNormalScale, HIGHLIGHT_TIME);
}

void EmoteWheelUI::SetHighlightedButton(int index) {
  // Reached every frame while the stick points at an emote; going on would restart the tween each
  // time.
  if (index == _highlightedButtonIndex) return;
  // Reads the old index, so it has to run before the new one is stored.
  ResetHighlightedButton();
  _highlightedButtonIndex = index;
  if (index < 0 || index >= static_cast<int>(emoteButtons.size()) || !emoteButtons[index]) return;
  Tweens::Scale(emoteButtons[index]->GetObject(), emoteBubbleHighlightedScale, HIGHLIGHT_TIME);
}

void EmoteWheelUI::UpdateSelectionArrow() {
  Object& arrow = selectionArrow->GetObject();
  const Vec2 stick = QELInput::rawMoveInput;
  if (SqrLength(stick) < DEAD_ZONE * DEAD_ZONE) {
    ResetHighlightedButton();
    if (std::exchange(_showSelectionArrow, false)) {
      Tweens::Kill(arrow);
      Tweens::Scale(arrow, 0.0f, HIGHLIGHT_TIME);
    }
    return;
  }
  if (!std::exchange(_showSelectionArrow, true)) {
    Tweens::Kill(arrow);
    Tweens::Scale(arrow, 1.0f, HIGHLIGHT_TIME);
  }

  const float angle = StickAngle(stick);
  arrow.SetLocalRotation(AngleAxis(-angle, VEC_FORWARD));
  if (_emotesInPage.empty()) return;

  const int sector = SectorOf(angle);
  // A short page leaves sectors empty; the arrow still points there, but nothing can be picked.
  if (sector >= static_cast<int>(_emotesInPage.size())) return;
  const EmoteName emote = _emotesInPage[sector];
  if (emote == EmoteName::None || !EmoteManager::IsUnlocked(emote)) return;
  // What this wheel forbids cannot be chosen with the stick either.
  EmoteButton* button =
      sector < static_cast<int>(emoteButtons.size()) ? emoteButtons[sector].Get() : nullptr;
  if (useNetworkMachineRestrictions && button && button->IsProhibited()) return;

  SetHighlightedButton(sector);
  if (QELInput::uiSubmit) {
    TryPlayEmote(emote);
  } else if (QELInput::uiAltAction && button) {
    button->OnFavoriteButtonClicked();
  }
}

}  // namespace Qel
