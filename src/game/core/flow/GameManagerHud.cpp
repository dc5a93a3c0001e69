// What the game manager does to the HUD: the rules that hide it, and its notifications.

#include "engine/animation/Animator.h"
#include "engine/base/Lists.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UITweens.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveGame.h"
#include "game/core/text/LanguageManager.h"
#include "game/menus/hud/CurrencyDisplay.h"
#include "game/menus/hud/MainCoinDisplay.h"
#include "game/menus/hud/VehicleInputsUI.h"
#include "game/menus/pause/PauseMenuManager.h"
#include "game/player/input/QELInput.h"
#include "game/world/water/UnderwaterFilter.h"

namespace Qel {
namespace {

// Notifications slide in from above the screen, on real time.
constexpr float OFF_SCREEN_Y = 100;
// Seconds for a slide out, and for the token notification's slide in. The coin notification comes
// in over its own half second.
constexpr float SLIDE_TIME = 0.25f;

// Puts a notification at its starting point, active and above the screen with its x kept, whatever
// an earlier show left behind. The caller then adds the slide in.
void BeginNotification(UIRect& notification) {
  notification.GetObject().SetActive(true);
  // A slide left from an earlier show would otherwise go on moving the notification, and could
  // deactivate it midway through the new one.
  Tweens::Kill(notification);
  notification.SetAnchoredPosition({notification.AnchoredPosition().x, OFF_SCREEN_Y});
}

// Waits for the delay in real seconds, moves axis 1, which is y, back above the screen, and only
// then deactivates the object, so that it stays visible for the whole slide.
void SlideAway(UIRect& notification, float delay) {
  Tweens::MoveAnchoredAxis(notification, 1, OFF_SCREEN_Y, SLIDE_TIME)
      .SetDelay(delay)
      .InRealTime()
      .OnComplete(&notification, [&notification] { notification.GetObject().SetActive(false); });
}

}  // namespace

// Each rule is one reason to keep the HUD hidden, and the HUD stays hidden until the last is
// removed. Adding a rule twice stores it once, and the second call returns before forceExitPause
// is looked at.
void GameManager::AddRemovedPlayerUiRule(const std::string& rule, bool forceExitPause) {
  if (Contains(_removedPlayerUiRules, rule)) return;
  _removedPlayerUiRules.push_back(rule);
  SetPlayerUiActive(false, forceExitPause);
}

// Shows the HUD only when this call removed the last rule. With "a" and "b" set, removing "a"
// changes nothing on screen and removing "b" brings the HUD back. An unknown rule does nothing,
// even when the list is empty.
void GameManager::RemoveRemovedPlayerUiRule(const std::string& rule) {
  if (RemoveFirst(_removedPlayerUiRules, rule) && !HasRemovedPlayerUiRules())
    SetPlayerUiActive(true, true);
}

// The forceExitPause argument counts only when the rule is being added.
void GameManager::SetRemovedPlayerUiRule(const std::string& rule, bool enableRule,
                                         bool forceExitPause) {
  enableRule ? AddRemovedPlayerUiRule(rule, forceExitPause) : RemoveRemovedPlayerUiRule(rule);
}

// Unlike removing a rule, this asks for the HUD even if no rule was set.
void GameManager::ClearRemovedPlayerUiRules() {
  _removedPlayerUiRules.clear();
  SetPlayerUiActive(true, true);
}

// A request to show gives way to a running cinematic: the HUD then stays hidden, pausing stays
// off, and forceExitPause still closes the pause menu. The request is not remembered, so another
// call is needed once the cinematic is over.
void GameManager::SetPlayerUiActive(bool state, bool forceExitPause) {
  const bool isShown = state && !CinematicManager::IsCinematicRunning();
  if (!isShown && forceExitPause) ExitPauseMenu();
  playerUI->SetActive(isShown);
  canPause = isShown;
  QELInput::SkipFrame();
}

// A one-second fade apart from the rules: it leaves the object active and canPause as it was. Real
// time lets it finish while the game is frozen. The animated coin is switched at once rather than
// faded.
void GameManager::HidePlayerUI(bool hide) {
  Tweens::Fade(playerUI->Require<CanvasGroup>(), hide ? 0 : 1, 1).InRealTime();
  if (coinUI->animatedCoin) coinUI->animatedCoin->SetActive(!hide);
}

// Changes only the alpha of the groups, so their objects stay active and keep their state.
void GameManager::ToggleHideInputs(bool hidden) {
  for (CanvasGroup* group :
       {inputs.Get(), vehicleInputUI->Get<CanvasGroup>(), pauseMenu->hideableInputs.Get()}) {
    if (group) group->alpha = hidden ? 0 : 1;
  }
  // They stand beside the touch buttons, or in their place.
  statusIndicators->SetAnchoredPosition({hidden ? -15 : -140, 0});
}

void GameManager::TogglePhotoModeUI(bool state) { photoModeInputs->SetActive(state); }

void GameManager::SelectVehicleInputMode(bool isInVehicle) {
  vehicleInputUI->SetInputModeAuto(isInVehicle);
}

void GameManager::ShowWaterFilter(bool show) {
  // Stores the new state and compares the old one with it, so the filter and the camera effect are
  // touched only when the camera crosses the surface, even if this is called every frame.
  if (std::exchange(_isCameraUnderwater, show) == show) return;
  if (waterFilter) waterFilter->EnableFilter(show);
  cameraManager->PlayUnderwaterFX(show);
}

// The name is a key for LanguageManager, not the text to show. Both references are needed, so with
// either one empty nothing is shown.
void GameManager::ShowBossName(const std::string& bossName) {
  constexpr float SHOWN_FOR = 3.5f;
  if (!bossNameLabel || !bossNameBackground) return;
  bossNameLabel->SetText(LanguageManager::GetText(bossName));
  bossNameBackground->SetActive(true);
  QELUtils::Invoke(*this, SHOWN_FOR, [this] { bossNameBackground->SetActive(false); });
}

// On screen for about 1.75 seconds: 0.5 to slide in, 1 of waiting and 0.25 to slide out.
void GameManager::ShowCoinCountNotification() {
  UIRect& notification = *coinCountNotification;
  coinUI->UpdateCoinDisplay();
  notification.GetObject().SetActive(false);  // so that it reads the balance afresh
  BeginNotification(notification);
  Tweens::MoveAnchoredAxis(notification, 1, -15, 0.5f)
      .SetEase(Ease::OutBack)
      .InRealTime()
      .OnComplete(&notification, [&notification] { SlideAway(notification, 1); });
}

void GameManager::ForceCloseCoinCountNotification(bool animate) {
  Object& notification = coinCountNotification->GetObject();
  if (!animate || !notification.IsActiveSelf()) return notification.SetActive(false);
  // Stops a slide in, whose end would start a second SlideAway, or one that is still waiting out
  // its delay.
  Tweens::Kill(*coinCountNotification);
  SlideAway(*coinCountNotification, 0);
}

void GameManager::ShowZuzaviredNotifcation(int oldCount, int newCount, float counterUpdateDelay) {
  if (!CoinsManager::CanCollectZuzaviredTokens()) return;
  UIRect& notification = *zuzaviredTokenNotification;
  BeginNotification(notification);
  SetTokenCounter(oldCount);
  Tweens::MoveAnchoredAxis(notification, 1, 25, SLIDE_TIME)
      .InRealTime()
      .OnComplete(&notification, [&notification, counterUpdateDelay] {
        SlideAway(notification, counterUpdateDelay + 1);
      });

  const auto countUp = [this, newCount] {
    zuzaviredTokensAnimator->SetTrigger("onCollected");
    SetTokenCounter(newCount);
  };
  // Real time keeps the count in step with the slides, which also ignore the time scale.
  QELUtils::Invoke(*this, counterUpdateDelay, countUp, /*useTimeScale=*/false);
}

void GameManager::SetTokenCounter(int count) {
  Text& counter = *zuzaviredTokenNotificationCounter;
  counter.SetText(std::to_string(count));
  MarkCounterFull(counter, count >= SaveGame::MAX_ZUZAVIRED_TOKENS);
}

// Appends a line to the text under this object's "Canvas/Debug", and does nothing if that object
// or its Text is absent.
void GameManager::DebugLine(const std::string& txt) {
  const Object* debug = GetObject().Find("Canvas/Debug");
  if (Text* lines = debug ? debug->Get<Text>() : nullptr)
    lines->SetText(lines->GetText() + "\n" + txt);
}

Routine GameManager::ShowFrameRate() {
  for (float fps = 0;;) {
    co_await Seconds(0.25f);
    // Moves halfway from the last figure to the current frame's rate, which steadies the display:
    // at a constant 60 it reads 30, then 45, and closes in from there.
    fps = Round(Lerp(fps, 1 / deltaTime, 0.5f));
    fpsDisplay->SetText(fmt::format("{} FPS", RoundToInt(fps)));
  }
}

}  // namespace Qel
