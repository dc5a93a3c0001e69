/*
 * Drives the saved outfit slots and the share screen of the window. A slot keeps no outfit of its
 * own, only an index that it compares with the saved count on each refresh. SetupButtons hands out
 * the indices and the manager, so it has to run before UpdateWindow can tell which slots to show
 * or a click can do anything. Clicks and clipboard codes go to StudioManager, which changes the
 * save or the bear. Delete mode is kept both in the window and in each slot, and
 * SetOutfitDeleteMode sets them together.
 */
#include "game/cosmetics/studio/SavedOutfitsWindow.h"

#include "engine/base/Lists.h"
#include "engine/platform/Desktop.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/core/helpers/FastMath.h"
#include "game/core/save/SaveGame.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/ui/UINavManager.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/studio/StudioManager.h"
#include "game/cosmetics/studio/StudioUI.h"

namespace Qel {
namespace {

constexpr float FEEDBACK_GROW = 0.5f;
// The wobble of a slot in delete mode: degrees, and rates in radians a second.
constexpr float WOBBLE_YAW = 2, WOBBLE_YAW_RATE = 22, WOBBLE_ROLL_RATE = 20;

SaveGame& Save() { return QelBehaviour::gameSaveData(); }

}  // namespace

// One slot

void OutfitButtonUI::Describe(Type<OutfitButtonUI>& type) {
  type.Field("bear", &OutfitButtonUI::bear, Required)
      .Field("addIcon", &OutfitButtonUI::addIcon, Required)
      .Field("deleteIcon", &OutfitButtonUI::deleteIcon, Required)
      .Operation("OnButtonClicked", &OutfitButtonUI::OnButtonClicked);
}

void OutfitButtonUI::OnStart() {
  // ShakeBear turns the bear relative to this rotation, and the flag tells SetDeleteMode that
  // there is a resting pose to go back to.
  _baseBearRotation = bear->GetObject().LocalRotation();
  _hasBaseRotation = true;
  UpdateButton();
}

void OutfitButtonUI::SetStudioManager(StudioManager& manager, int outfitId) {
  _manager = &manager;
  _outfitIndex = outfitId;
}

bool OutfitButtonUI::DoesOutfitExist() const { return _outfitIndex < Save().GetSavedOutfitCount(); }

void OutfitButtonUI::UpdateButton() {
  const bool exists = DoesOutfitExist();
  bear->GetObject().SetActive(exists);
  addIcon->SetActive(!exists);
  deleteIcon->SetActive(_isInDeleteMode && exists);
  // An empty slot's index lies past the last saved outfit, so nothing may be read for it.
  if (!exists) return;
  Outfit outfit = Save().GetSavedOutfit(_outfitIndex);
  // Trims the local copy for the preview only; the saved outfit keeps these items.
  std::erase_if(outfit, [](const auto& pair) { return !pair.data || pair.data->disableInUI; });
  bear->SetOutfit(outfit);
}

void OutfitButtonUI::SetDeleteMode(bool newMode) {
  _isInDeleteMode = newMode;
  deleteIcon->SetActive(newMode && DoesOutfitExist());
  // An inactive slot still takes the new mode and icon, but its routine is left alone.
  if (!IsActiveAndEnabled()) return;
  // Stopping first keeps two wobbles from running on one bear when delete mode is set twice.
  _bearShakeRoutine.Stop();
  if (newMode) {
    _bearShakeRoutine = StartRoutine(ShakeBear());
  } else if (_hasBaseRotation) {
    // The routine can stop in mid-swing, so the resting pose has to be put back.
    bear->GetObject().SetLocalRotation(_baseBearRotation);
  }
}

// Never ends by itself; SetDeleteMode and OnDisable stop it. The swing fades in over one second,
// up to 2 degrees of yaw and 1 of roll. Real time keeps it going at the same pace whatever the
// game clock does.
Routine OutfitButtonUI::ShakeBear() {
  float amount = 0;
  while (true) {
    const float t = Time::Real();
    bear->GetObject().SetLocalRotation(
        _baseBearRotation * Euler(0, WOBBLE_YAW * amount * FastMath::Sin(WOBBLE_YAW_RATE * t),
                                  amount * FastMath::Sin(WOBBLE_ROLL_RATE * t)));
    if (amount < 1) amount = Clamp01(amount + Time::RealDelta());
    co_await NextFrame();
  }
}

void OutfitButtonUI::OnButtonClicked() {
  if (!_manager) return;
  if (DoesOutfitExist()) {
    if (_isInDeleteMode) return _manager->DeleteSavedOutfit(_outfitIndex);
    return _manager->LoadSavedOutfit(_outfitIndex);
  }
  // An empty slot saves even in delete mode, since the mode is only looked at for slots that hold
  // an outfit.
  _manager->SaveNewOutfit();
  UpdateButton();
}

// The window

void SavedOutfitsWindow::Describe(Type<SavedOutfitsWindow>& type) {
  using Self = SavedOutfitsWindow;
  type.Extends<UIWindow>()
      .Field("mainScreen", &Self::mainScreen, Required)
      .Field("shareScreen", &Self::shareScreen, Required)
      .Field("deleteModeButton", &Self::deleteModeButton)
      .Field("copyFeedback", &Self::copyFeedback, Required)
      .Field("shareButton", &Self::shareButton, Required)
      .Field("backToMainButton", &Self::backToMainButton, Required)
      .Field("outfitButtons", &Self::outfitButtons, Required)
      .Operation("ShowShareScreen", &Self::ShowShareScreen)
      .Operation("ToggleOutfitDeleteMode", &Self::ToggleOutfitDeleteMode)
      .Operation("SetOutfitDeleteMode", &Self::SetOutfitDeleteMode)
      .Operation("CopyOutfitToClipboard", &Self::CopyOutfitToClipboard)
      .Operation("LoadOutfitFromClipboard", &Self::LoadOutfitFromClipboard);
}

void SavedOutfitsWindow::ShowWindow(bool show) {
  UIWindow::ShowWindow(show);
  // Runs on hiding as well as on showing, so the share screen is never left open for the next
  // visit.
  mainScreen->SetActive(true);
  shareScreen->SetActive(false);
}

void SavedOutfitsWindow::SetupButtons(StudioManager& manager) {
  _manager = &manager;
  for (int i = 0; i < Count(outfitButtons); ++i) outfitButtons[i]->SetStudioManager(manager, i);
}

void SavedOutfitsWindow::UpdateWindow() {
  const int saved = Save().GetSavedOutfitCount();
  for (const Ref<OutfitButtonUI>& slot : outfitButtons) {
    // The equal case is the slot for a new outfit: with 3 saved, slots 0 to 2 hold outfits and
    // slot 3 is empty. Once all slots are filled, no empty one is left to show.
    const bool shown = slot->GetOutfitIndex() <= saved;
    slot->GetObject().SetActive(shown);
    if (shown) slot->UpdateButton();
  }
}

void SavedOutfitsWindow::SetOutfitDeleteMode(bool newMode) {
  _isInOutfitDeleteMode = newMode;
  for (const Ref<OutfitButtonUI>& slot : outfitButtons) slot->SetDeleteMode(newMode);
}

void SavedOutfitsWindow::ShowShareScreen(bool show) {
  mainScreen->SetActive(!show);
  shareScreen->SetActive(show);
  copyFeedback->GetObject().SetActive(false);
  if (navManager) {
    navManager->SetSelectedObject(show ? &backToMainButton->GetObject()
                                       : &shareButton->GetObject());
  }
}

void SavedOutfitsWindow::CopyOutfitToClipboard() {
  if (!_manager) return;
  const std::string code = _manager->GetCurrentOutfitCode();
  if (code.empty()) return;
  Desktop::SetClipboard(code);
  copyFeedback->SetText(LanguageManager::GetText("studio_outfit_copied") + "\n" + code);
  Object& feedback = copyFeedback->GetObject();
  feedback.SetActive(true);
  // A second copy within the half second would otherwise leave the earlier tween working on the
  // same scale.
  Tweens::Kill(feedback);
  feedback.SetLocalScale({1, 0, 1});
  Tweens::ScaleAxis(feedback, 1, 1, FEEDBACK_GROW).InRealTime();
}

void SavedOutfitsWindow::LoadOutfitFromClipboard() {
  if (!_manager) return;
  _manager->LoadOutfitFromCode(Desktop::Clipboard());
  // LoadOutfitFromCode reports no result, so the window closes whatever the clipboard held.
  if (StudioUI* screen = _manager->GetStudioUI()) screen->ShowSavedOutfitsWindow(false);
}

}  // namespace Qel
