/*
 * Draws a wheel of weighted slices, turns it to an angle chosen before it moves, and pays the
 * reward under the pointer. FillCanvas stores each reward's angles, which the pick and the lookup
 * both read, so it must run before a spin. Control goes from SpinWheel through Spin and
 * OnWheelFinishSpinning to ShowReward, and CloseRewardUI hands it back to the window. The price is
 * taken at the start, the prize when it is shown. Wheel and window each hold a spinning flag; the
 * window's lasts longer, until the reward is closed.
 */
#include "game/cosmetics/wheel/FortuneWheel.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/content/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/helpers/NumberText.h"
#include "game/core/save/SaveGame.h"
#include "game/core/text/LanguageManager.h"
#include "game/cosmetics/CosmeticDisplayer.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/studio/StudioManager.h"
#include "game/cosmetics/studio/StudioUI.h"
#include "game/levels/hub/HubManager.h"
#include "game/menus/hud/CurrencyDisplay.h"

namespace Qel {
namespace {

using Rarity = CosmeticDataV2::Rarity;

constexpr int FIRST_FACE_FRAMES = 10;  // the catalogue and the canvas settle first
constexpr float CAMERA_PRIORITY = 300, CAMERA_DISTANCE = 2.5f, CAMERA_CLOSE_UP = 2;
constexpr float SPIN_DURATION = 6, CAMERA_MOVE_DURATION = 5.5f;
// Six times 360: whole turns lengthen the spin but do not change which slice it ends on.
constexpr int SIX_TURNS = 2160;
constexpr float EDGE_MARGIN = 2;  // degrees that the pointer keeps from a slice's edge
constexpr float SPEED_WHILE_SPINNING = 10, SPEED_AT_REST = 2;
constexpr float REWARD_DELAY = 1, WIN_DURATION = 2;
constexpr int LEGENDARY_ITEM_COINS = 500, ITEM_COINS = 250;
constexpr int RICH_AMOUNT = 500;  // from this many a slice is gilded
constexpr float WINDOW_GROWTH = 10, WINDOW_GROWTH_DURATION = 1;

Color RarityColor(Rarity rarity) { return CosmeticDataV2::rarityColors[static_cast<int>(rarity)]; }

// Call it after the balance has changed, so that the notification and the displays can show the
// new amount.
void NotifyCoins() {
  if (QelBehaviour::game) QelBehaviour::game->ShowCoinCountNotification();
  CurrencyDisplay::UpdateAllDisplays();
}

}  // namespace

void FortuneWheelReward::Describe(Type<FortuneWheelReward>& type) {
  type.Field("rewardType", &FortuneWheelReward::rewardType)
      .Field("data", &FortuneWheelReward::data)
      .Field("weight", &FortuneWheelReward::weight);
}

// The wheel

void FortuneWheel::Describe(Type<FortuneWheel>& type) {
  using Self = FortuneWheel;
  type.Field("spinningCircle", &Self::spinningCircle, Required)
      .Field("panel", &Self::panel, Required)
      .Field("templateSlice", &Self::templateSlice, Required)
      .Field("wheelCamera", &Self::wheelCamera, Required)
      .Field("rewardUI", &Self::rewardUI, Required)
      .Field("noRewardIcon", &Self::noRewardIcon)
      .Field("coinIcon", &Self::coinIcon)
      .Field("tokenIcon", &Self::tokenIcon)
      .Field("itemIcon", &Self::itemIcon)
      .Field("spinSoundEvent", &Self::spinSoundEvent)
      .Field("winSoundEvent", &Self::winSoundEvent)
      .Field("loseSoundEvent", &Self::loseSoundEvent)
      .Field("fortuneWheelAudioSource", &Self::fortuneWheelAudioSource)
      .Field("rewards", &Self::rewards, Required)
      .Field("details", &Self::details)
      .Field("detailDistance", &Self::detailDistance);
}

void FortuneWheel::OnCreate() {
  _animator = Get<Animator>();
  if (_animator) _animator->SetFloat(AnimatorParamSpeed, SPEED_AT_REST);
  EnableCamera(false);
  // The rewards have no computed angles until this delayed call has run.
  QELUtils::InvokeAfterFrames(*this, FIRST_FACE_FRAMES, [this] { RenderFortuneWheelContent(); });
}

void FortuneWheel::OnFrame() {
  const Camera* eye = Camera::Main();
  // Without a main camera the details count as near and stay visible.
  const bool isNear =
      !eye || Distance(eye->GetObject().Position(), GetObject().Position()) < detailDistance;
  for (const Ref<Object>& detail : details) {
    // Comparing first limits SetActive to the frames in which the state really changes.
    if (detail && detail->IsActiveSelf() != isNear) detail->SetActive(isNear);
  }
}

void FortuneWheel::EnableCamera(bool enable) {
  Object& lens = wheelCamera->GetObject();
  lens.SetActive(enable);
  wheelCamera->priority = enable ? static_cast<int>(CAMERA_PRIORITY) : 0;
  // Switching either way puts the lens back at its starting distance, which undoes the close-up of
  // the last spin.
  lens.SetLocalPosition({0, 0, CAMERA_DISTANCE});
}

void FortuneWheel::RenderFortuneWheelContent() { FillCanvas(); }

// Weights are relative shares and need not add up to 100.
int FortuneWheel::ComputeTotalWeight() const {
  int total = 0;
  for (const FortuneWheelReward& reward : rewards) total += reward.weight;
  return total;
}

void FortuneWheel::FillCanvas() {
  const float total = static_cast<float>(ComputeTotalWeight());
  // With no weight at all there is nothing to draw, and the divisions below would be by zero.
  if (total <= 0) return;
  float covered = 0;
  for (FortuneWheelReward& reward : rewards) {
    Object& slice = Instantiate(*templateSlice, panel.Get());
    // The angles are written into the stored rewards for later lookup. Weights 1 and 3 give slices
    // from 0 to 90 and from 90 to 360 degrees. Summing weights instead of angles makes neighbours
    // share exactly the same border and the last slice end at 360.
    reward.SetAngles(covered / total * 360,
                     (covered + static_cast<float>(reward.weight)) / total * 360);
    covered += static_cast<float>(reward.weight);
    FortuneWheelSlice& drawn = slice.Require<FortuneWheelSlice>();
    // The link must be set before SetSliceData, which asks the wheel for the icon.
    drawn.wheel = this;
    drawn.SetSliceData(reward);
    slice.SetActive(true);
  }
}

float FortuneWheel::PickTargetAngle() const {
  // The angle is drawn evenly, so a slice's chance comes from its width, and thereby from its
  // weight.
  return KeepOffEdges(static_cast<float>(Chance().Range(SIX_TURNS, SIX_TURNS + 360)), rewards);
}

/// Only the first slice near the pointer moves it: a pointer right on the border of two would
/// otherwise be pushed both ways, stay on the border and fall in neither.
float FortuneWheel::KeepOffEdges(float target, const std::vector<FortuneWheelReward>& slices) {
  // The wheel turns under a fixed pointer, so the pointer's place on it runs backwards: a target
  // of 2250 leaves 90 degrees after six turns and puts the pointer at 270. A remainder of 0 gives
  // 360, the end of the last slice.
  const float pointer = 360 - std::fmod(target, 360.0f);
  for (const FortuneWheelReward& reward : slices) {
    const float pastStart = pointer - reward.GetStartAngle();
    const float beforeEnd = reward.GetEndAngle() - pointer;
    // Turning less moves the pointer deeper into the slice. For a slice starting at 90, target
    // 2429 puts the pointer at 91; 2427 puts it at 93.
    if (pastStart >= 0 && pastStart < EDGE_MARGIN) return target - EDGE_MARGIN;
    // Here the wheel turns further instead. For a slice ending at 90, target 2431 puts the pointer
    // at 89; 2433 puts it at 87.
    if (beforeEnd >= 0 && beforeEnd < EDGE_MARGIN) return target + EDGE_MARGIN;
  }
  return target;
}

void FortuneWheel::Spin() {
  // This comes before the payment, so a second call during a spin costs nothing.
  if (_isSpinning) return;
  _isSpinning = true;
  // The balance is not checked here; the window keeps its button disabled while the coins are
  // short.
  gameSaveData().SubTotalCoinCount(SPIN_PRICE);
  NotifyCoins();
  StopAllRoutines();

  // The outcome is settled here, before the animation. OnWheelFinishSpinning reads the same field,
  // so what is paid matches where the wheel stops.
  _targetAngle = PickTargetAngle();
  Tweens::Kill(*spinningCircle);
  // The turn below is relative, so it has to start from zero. Otherwise the angle left by the
  // previous spin would be added, and the slice shown would differ from the one paid.
  spinningCircle->SetLocalRotation(NO_ROTATION);
  Tweens::RotateBy(*spinningCircle, {0, 0, _targetAngle}, SPIN_DURATION)
      .SetEase(Ease::OutCubic)
      .OnComplete(this, [this] { OnWheelFinishSpinning(); });
  if (_animator) {
    Tweens::Value(*this, SPEED_WHILE_SPINNING, SPEED_AT_REST, SPIN_DURATION, [this](float speed) {
      _animator->SetFloat(AnimatorParamSpeed, speed);
    }).SetEase(Ease::OutQuad);
    _animator->SetBool(AnimatorParamWin, false);
    _animator->SetBool(AnimatorParamSpin, true);
  }
  Object& lens = wheelCamera->GetObject();
  lens.SetLocalPosition({0, 0, CAMERA_DISTANCE});
  // The lens moves along z from 2.5 to 2 and arrives half a second before the wheel stops.
  Tweens::MoveLocalAxis(lens, 2, CAMERA_CLOSE_UP, CAMERA_MOVE_DURATION).SetEase(Ease::InQuad);
  Audio::Post(spinSoundEvent, fortuneWheelAudioSource ? *fortuneWheelAudioSource : GetObject());
}

void FortuneWheel::OnWheelFinishSpinning() {
  if (_animator) {
    _animator->SetBool(AnimatorParamWin, true);
    _animator->SetBool(AnimatorParamSpin, false);
  }
  // Taken as a copy, because the delayed call below uses it after this method has returned.
  const FortuneWheelReward reward = GetRewardAtAngle(_targetAngle);
  Audio::Post(reward.rewardType != RewardType::None ? winSoundEvent : loseSoundEvent,
              fortuneWheelAudioSource ? *fortuneWheelAudioSource : GetObject());
  QELUtils::Invoke(*this, REWARD_DELAY, [this, reward] {
    EnableCamera(false);
    rewardUI->ShowReward(reward);
    // The wheel is free again once the reward shows, but the window still refuses a spin until
    // CloseRewardUI has run.
    _isSpinning = false;
  });
  // Both delays count from the same moment, so the win animation ends one second after the reward
  // appears.
  QELUtils::Invoke(*this, WIN_DURATION, [this] {
    if (_animator) _animator->SetBool(AnimatorParamWin, false);
  });
}

const FortuneWheelReward& FortuneWheel::GetRewardAtAngle(float angle) const {
  // Must stay the same formula as in KeepOffEdges, or the margin would protect the wrong place.
  const float pointer = 360 - std::fmod(angle, 360.0f);
  for (const FortuneWheelReward& reward : rewards) {
    // Both comparisons are strict, so a pointer exactly on a border belongs to no slice;
    // KeepOffEdges moves targets away from there.
    if (reward.GetStartAngle() < pointer && pointer < reward.GetEndAngle()) return reward;
  }
  // The fallback needs at least one reward in the list.
  return rewards.front();
}

std::shared_ptr<Texture> FortuneWheel::GetRewardIcon(RewardType type) const {
  switch (type) {
    case RewardType::Coins: return coinIcon;
    case RewardType::Tokens: return tokenIcon;
    case RewardType::Item: return itemIcon;
    default: return noRewardIcon;
  }
}

float FortuneWheel::GetRewardScale(RewardType type) {
  switch (type) {
    case RewardType::Coins: return 0.8f;
    case RewardType::None: return 0.5f;
    default: return 1;
  }
}

// A slice

void FortuneWheelSlice::Describe(Type<FortuneWheelSlice>& type) {
  type.Field("background", &FortuneWheelSlice::background, Required)
      .Field("rewardRect", &FortuneWheelSlice::rewardRect, Required)
      .Field("icon", &FortuneWheelSlice::icon, Required)
      .Field("text", &FortuneWheelSlice::text, Required)
      .Field("rewardPosRadius", &FortuneWheelSlice::rewardPosRadius);
}

void FortuneWheelSlice::SetSliceData(const FortuneWheelReward& reward) {
  const float start = reward.GetStartAngle(), end = reward.GetEndAngle();
  // Turning the whole slice to its start angle lets everything below work from the slice's own
  // beginning, with `half` as its middle.
  GetObject().SetLocalRotation(Euler(0, 0, start));
  // The fill is a share of the full circle: 90 degrees give 0.25.
  background->SetFillAmount((end - start) / 360);

  const float half = (end - start) / 2;
  // Cosine and sine count from the x axis, while the slice begins a quarter turn further on. A
  // 90-degree slice has its middle at 45, so the reward sits at 135 degrees, about (-0.71, 0.71)
  // times the radius.
  const float toMiddle = glm::radians(half + 90);
  rewardRect->SetAnchoredPosition(Vec2(std::cos(toMiddle), std::sin(toMiddle)) * rewardPosRadius);
  rewardRect->GetObject().SetLocalRotation(Euler(0, 0, half));

  // The hue follows the start angle, so slices differ around the circle: one starting at 90 gets
  // hue 0.25. A reward whose data is 0 gets brightness 0, which is black.
  const Color sliceColor = Color::FromHsv(start / 360, 1, reward.data == 0 ? 0 : 0.85f);
  icon->SetTexture(wheel->GetRewardIcon(reward.rewardType));
  icon->GetObject().SetLocalScale(Vec3(FortuneWheel::GetRewardScale(reward.rewardType)));

  using RewardType = FortuneWheelReward::RewardType;
  Color backgroundColor = sliceColor;
  // The type decides how `data` is read: as a rarity for an item, as an amount for coins or
  // tokens.
  switch (reward.rewardType) {
    case RewardType::Item: {
      const auto rarity = static_cast<Rarity>(reward.data);
      // Other rarities keep the template's text and the hue chosen above.
      if (rarity == Rarity::Legendary || rarity == Rarity::Epic) {
        text->SetText(rarity == Rarity::Legendary ? "Legendary\nItem" : "Epic\nItem");
        backgroundColor = RarityColor(rarity);
      }
      break;
    }
    case RewardType::None: text->SetText(""); break;
    default:
      text->SetText(ToVerticalDisplay(reward.data));
      if (reward.data >= RICH_AMOUNT) backgroundColor = RarityColor(Rarity::Legendary);
  }
  background->SetColor(backgroundColor);
}

// What a spin pays

void FortuneWheelRewardUI::Describe(Type<FortuneWheelRewardUI>& type) {
  using Self = FortuneWheelRewardUI;
  type.Field("wheel", &Self::wheel, Required)
      .Field("itemRewardWindow", &Self::itemRewardWindow, Required)
      .Field("itemRewardDisplay", &Self::itemRewardDisplay, Required)
      .Field("itemRewardText", &Self::itemRewardText, Required)
      .Field("normalRewardWindow", &Self::normalRewardWindow, Required)
      .Field("normalRewardIcon", &Self::normalRewardIcon, Required)
      .Field("normalRewardText", &Self::normalRewardText, Required)
      .Operation("CloseRewardUI", &Self::CloseRewardUI);
}

// Showing a reward also pays it, so this must run once for each spin.
void FortuneWheelRewardUI::ShowReward(const FortuneWheelReward& reward) {
  GetObject().SetActive(true);
  switch (reward.rewardType) {
    case FortuneWheelReward::RewardType::Coins:
    case FortuneWheelReward::RewardType::Tokens: return ShowCurrencyReward(reward);
    case FortuneWheelReward::RewardType::Item: return ShowItemReward(reward);
    case FortuneWheelReward::RewardType::None: return ShowNoReward();
  }
}

void FortuneWheelRewardUI::ShowNormalWindow(std::string words, std::shared_ptr<Texture> picture) {
  // The two windows share one panel, and the other may still be open from an earlier reward.
  itemRewardWindow->ShowWindow(false);
  normalRewardText->SetText(std::move(words));
  normalRewardIcon->SetTexture(std::move(picture));
  normalRewardWindow->ShowWindowAnimated(true);
}

void FortuneWheelRewardUI::ShowNoReward() {
  ShowNormalWindow(LanguageManager::GetText("fwheel_reward_none"),
                   wheel->GetRewardIcon(FortuneWheelReward::RewardType::None));
}

void FortuneWheelRewardUI::ShowCurrencyReward(const FortuneWheelReward& reward) {
  const bool isTokens = reward.rewardType == FortuneWheelReward::RewardType::Tokens;
  // Each currency has its own balance. The coin notification is raised for coins alone, while the
  // displays are refreshed in both cases.
  if (isTokens) {
    gameSaveData().AddZuzaviredTokens(reward.data);
    CurrencyDisplay::UpdateAllDisplays();
  } else {
    gameSaveData().AddTotalCoinCount(reward.data);
    NotifyCoins();
  }
  const std::string amount = std::to_string(reward.data);
  const std::string nameKey =
      CurrencyDisplay::GetCurrencyNameKey(isTokens ? QelCurrency::Zuzavired : QelCurrency::Coins);
  std::string words =
      ReplaceAll(LanguageManager::GetText("fwheel_reward_normal"), "{number}", amount);
  LanguageManager::TryReplaceVariable(words, "currency", nameKey);
  // A text may mark the amount as {number} or as {0}. Both are tried, and a mark that is not in
  // the text changes nothing.
  words = ReplaceAll(ReplaceAll(words, "{0}", amount), "{1}", nameKey);
  ShowNormalWindow(std::move(words), wheel->GetRewardIcon(reward.rewardType));
}

void FortuneWheelRewardUI::ShowItemReward(const FortuneWheelReward& reward) {
  const auto rarity = static_cast<Rarity>(reward.data);
  const std::string rarityKey = CosmeticManagerV2::GetRarityNameKey(rarity);
  const CosmeticDataV2* item = CosmeticManagerV2::GetRandomLockedFromRarity(rarity);
  // With no locked item left in this rarity, the player gets coins instead: 500 for a legendary
  // item, 250 for any other rarity.
  if (!item) {
    const int coins = rarity == Rarity::Legendary ? LEGENDARY_ITEM_COINS : ITEM_COINS;
    gameSaveData().AddTotalCoinCount(coins);
    NotifyCoins();
    std::string words =
        ReplaceAll(LanguageManager::GetText("fwheel_item_owned"), "{number}", ToDisplay(coins));
    LanguageManager::TryReplaceVariable(words, "rarity", rarityKey);
    return ShowNormalWindow(std::move(words),
                            wheel->GetRewardIcon(FortuneWheelReward::RewardType::Coins));
  }

  // The unlock is recorded before anything is shown, so it does not depend on how the window is
  // closed.
  gameSaveData().SetCosmeticUnlocked(item, true);
  normalRewardWindow->ShowWindow(false);
  std::string words = ReplaceAll(LanguageManager::GetText("fwheel_item_reward"), "{item}",
                                 LanguageManager::GetText(item->GetNameKey()));
  LanguageManager::TryReplaceVariable(words, "rarity", rarityKey);
  itemRewardText->SetText(std::move(words));
  itemRewardDisplay->SetItemDisplay(item, 1);
  // The wheel also works without a studio in the scene, so its interface is told of the new item
  // just when it exists.
  if (StudioManager::instance && StudioManager::instance->GetStudioUI()) {
    StudioManager::instance->GetStudioUI()->UnlockItem(item);
  }
  itemRewardWindow->ShowWindowAnimated(true);
}

void FortuneWheelRewardUI::CloseRewardUI() {
  GetObject().SetActive(false);
  // Either window may have been the one shown, so both are hidden.
  itemRewardWindow->ShowWindow(false);
  normalRewardWindow->ShowWindow(false);
  if (FortuneWheelWindow::currentWindow) FortuneWheelWindow::currentWindow->OnWheelSpinDone();
}

// The window

void FortuneWheelWindow::Describe(Type<FortuneWheelWindow>& type) {
  using Self = FortuneWheelWindow;
  type.Extends<UIWindow>()
      .Field("fortuneWheel", &Self::fortuneWheel, Required)
      .Field("spinButton", &Self::spinButton, Required)
      .Operation("SpinWheel", &Self::SpinWheel)
      .Operation("OnExitButtonPressed", &Self::OnExitButtonPressed);
}

void FortuneWheelWindow::OnEnable() {
  UIWindow::OnEnable();
  // CloseRewardUI finds its way back to this window through this static pointer.
  currentWindow = this;
  fortuneWheel->EnableCamera(true);
}

// The counter may be closed from elsewhere, as when a cinematic starts.
void FortuneWheelWindow::OnDisable() {
  UIWindow::OnDisable();
  // During a spin the window hides itself as well, and the camera then has to stay on the wheel.
  if (!_isFortuneWheelActive) fortuneWheel->EnableCamera(false);
}

void FortuneWheelWindow::OnFrame() {
  UIWindow::OnFrame();
  // Checked each frame, so the button follows any change of the balance as well as the spin.
  const bool canPay = gameSaveData().GetSavedCoinBalance() >= FortuneWheel::SPIN_PRICE;
  spinButton->SetInteractable(canPay && !_isFortuneWheelActive);
}

void FortuneWheelWindow::SpinWheel() {
  if (_isFortuneWheelActive) return;
  // Set before the window is hidden, because OnDisable reads it to decide whether the camera
  // stays.
  _isFortuneWheelActive = true;
  fortuneWheel->Spin();
  // It also fades as it grows, so that its words do not fill the screen on the way.
  Object& window = GetObject();
  // The window grows to ten times its present size and is hidden just when that ends;
  // OnWheelSpinDone restores size and opacity.
  Tweens::Scale(window, window.LocalScale() * WINDOW_GROWTH, WINDOW_GROWTH_DURATION)
      .SetEase(Ease::OutQuad)
      .OnComplete(this, [this] { ShowWindow(false); });
  Tweens::Field(GetCanvasGroup(), GetCanvasGroup().alpha, 0.0f, WINDOW_GROWTH_DURATION);
}

void FortuneWheelWindow::OnWheelSpinDone() {
  ShowWindow(true);
  // The wheel switched its camera off when the reward appeared, so it is switched on again for the
  // next spin.
  fortuneWheel->EnableCamera(true);
  GetObject().SetLocalScale(VEC_ONE);
  GetCanvasGroup().SetAlpha(1);
  // From here on the player can spin or leave again.
  _isFortuneWheelActive = false;
}

void FortuneWheelWindow::OnExitButtonPressed() {
  // Leaving is refused from the start of a spin until its reward is closed, so a paid spin runs to
  // its end.
  if (_isFortuneWheelActive) return;
  fortuneWheel->EnableCamera(false);
  if (HubManager::instance) HubManager::instance->CloseShop();
}

}  // namespace Qel
