/*
 * Shows the running vote and takes the local player's answer. Enabling the window fills in the
 * title and the counts from the vote manager; later counts and the timer's share are handed in by
 * the caller. The form changes only through SetUIShape, which switches panel, buttons, text sizes,
 * player UI, focus and subtitle together. The vote input or a click toggles the form, while an
 * answer or any change of the vote type folds it back to the notification.
 */
#include "game/online/vote/VoteUI.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/helpers/FastMath.h"
#include "game/core/settings/SettingsManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/text/TranslateUI.h"
#include "game/online/vote/VoteManager.h"
#include "game/player/input/QELInput.h"
#include "game/player/travel/LevelTransitionTrigger.h"

namespace Qel {
namespace {

using VoteAnswer = VoteManager::VoteAnswer;
using VoteType = VoteManager::VoteType;

constexpr float RESIZE_TIME = 0.3f;  // seconds
constexpr float MOVE_TIME = 0.25f;
constexpr float BUTTONS_TIME = 0.125f;
constexpr float SUBTITLE_GAP = 10;

// The timer throbs when little of the time is left.
constexpr float URGENT_FILL = 0.33f;
constexpr float PULSE_COUNT = 10;
constexpr float PULSE_GROWTH = 0.15f;

// The number follows the count up and down, but the icon plays only when the count passes
// lastCount, the highest seen so far. With lastCount at 2, a fall to 1 and the return to 2 are
// shown without it; 3 plays it.
void ShowCount(int count, int& lastCount, Text& display, Animator& icon) {
  display.SetText(std::to_string(count));
  if (count <= lastCount) return;
  icon.SetTrigger("play");
  lastCount = count;
}

void Say(TranslateUIConst& label, const char* key, const char* variable, const std::string& words) {
  label.key = key;
  label.variable = variable;
  label.UpdateConstText(words);
}

}  // namespace

void VoteUI::Describe(Type<VoteUI>& type) {
  type.Extends<UIWindow>()
      .Field("mainPanel", &VoteUI::mainPanel, Required)
      .Field("titleTranslatableLabel", &VoteUI::titleTranslatableLabel, Required)
      .Field("titleLabel", &VoteUI::titleLabel, Required)
      .Field("titleRectTransform", &VoteUI::titleRectTransform, Required)
      .Field("subtextTranslatableLabel", &VoteUI::subtextTranslatableLabel, Required)
      .Field("subtextLabel", &VoteUI::subtextLabel, Required)
      .Field("subtextRectTransform", &VoteUI::subtextRectTransform, Required)
      .Field("timerRectTransform", &VoteUI::timerRectTransform, Required)
      .Field("timerImage", &VoteUI::timerImage, Required)
      .Field("voteButtonsHolder", &VoteUI::voteButtonsHolder, Required)
      .Field("voteButtonsHolderGroup", &VoteUI::voteButtonsHolderGroup, Required)
      .Field("notificationTitleFontSize", &VoteUI::notificationTitleFontSize)
      .Field("dialogTitleFontSize", &VoteUI::dialogTitleFontSize)
      .Field("notificationSubtextFontSize", &VoteUI::notificationSubtextFontSize)
      .Field("dialogSubtextFontSize", &VoteUI::dialogSubtextFontSize)
      .Field("notificationTitleHeight", &VoteUI::notificationTitleHeight)
      .Field("dialogTitleHeight", &VoteUI::dialogTitleHeight)
      .Field("notificationSize", &VoteUI::notificationSize)
      .Field("dialogSize", &VoteUI::dialogSize)
      .Field("acceptIconAnimator", &VoteUI::acceptIconAnimator, Required)
      .Field("declineIconAnimator", &VoteUI::declineIconAnimator, Required)
      .Field("acceptCountDisplay", &VoteUI::acceptCountDisplay, Required)
      .Field("declineCountDisplay", &VoteUI::declineCountDisplay, Required)
      .Operation("OnVoteNotificationClicked", &VoteUI::OnVoteNotificationClicked)
      .Operation("AcceptVote", &VoteUI::AcceptVote)
      .Operation("DeclineVote", &VoteUI::DeclineVote);
}

void VoteUI::OnCreate() {
  // A dialog that outlived its vote would keep the HUD, the controls and the pause menu locked.
  VoteManager::OnVoteTypeUpdated.Subscribe(this,
                                           [this] { SetUIShape(VoteWindowShape::Notification); });
}

void VoteUI::OnEnable() {
  UIWindow::OnEnable();
  if (!VoteManager::IsVoting()) return;
  UpdateVoteType();
  // Storing the present counts first keeps the icons still when the window is enabled in mid-vote:
  // the counters then find nothing new, and only a later rise plays them.
  _lastAcceptCount = VoteManager::GetVoteCount(VoteAnswer::Accept);
  _lastDeclineCount = VoteManager::GetVoteCount(VoteAnswer::Decline);
  UpdateVoteCounters(_lastAcceptCount, _lastDeclineCount);
}

void VoteUI::OnFrame() {
  UIWindow::OnFrame();
  if (QELInput::vote) OnVoteNotificationClicked();
}

// What it says

void VoteUI::UpdateVoteType() {
  TranslateUIConst& title = *titleTranslatableLabel;
  // An empty key is not looked up and leaves the place blank, as happens when the voted transition
  // is null.
  const auto sayPlace = [&](const char* key, const std::string& placeKey) {
    Say(title, key, "place", placeKey.empty() ? "" : LanguageManager::GetText(placeKey));
  };
  const LevelTransitionTrigger* transition = VoteManager::GetVotedTransition();
  const std::string moleLevel = transition ? transition->levelDisplayName : "";

  switch (VoteManager::GetCurrentVoteType()) {
    case VoteType::StartLevel:
      return sayPlace("vote_title_enter",
                      "ui_level" + std::to_string(VoteManager::GetCurrentVoteAdditionalData()));
    case VoteType::RestartLevel: return title.UpdateKey("vote_title_restart");
    case VoteType::ExitLevel: return sayPlace("vote_title_exit", "ui_hub");
    case VoteType::StartBoss: return title.UpdateKey("vote_title_boss");
    case VoteType::EnterMoleLevel: return sayPlace("vote_title_enter", moleLevel);
    case VoteType::ExitMoleLevel: return sayPlace("vote_title_exit", moleLevel);
    // Neither has a title here, so the label keeps its last words.
    case VoteType::None:
    case VoteType::KickPlayer: return;
  }
}

void VoteUI::UpdateVoteCounters(int acceptedVotes, int declinedVotes) {
  ShowCount(acceptedVotes, _lastAcceptCount, *acceptCountDisplay, *acceptIconAnimator);
  ShowCount(declinedVotes, _lastDeclineCount, *declineCountDisplay, *declineIconAnimator);
  UpdateVoteSubtitle();
}

// The text depends on the form, so this has to run again whenever the form changes. A dialog names
// the caller; a notification shows the progress to a player who has no vote to give, and to others
// the input that opens the dialog.
void VoteUI::UpdateVoteSubtitle() {
  TranslateUIConst& subtitle = *subtextTranslatableLabel;
  if (_currentShape == VoteWindowShape::Dialog) {
    Say(subtitle, "vote_caller", "player", VoteManager::GetVoteCallerName());
  } else if (!VoteManager::ShouldLocalPlayerVote()) {
    subtitle.UpdateKey("vote_progress");
  } else {
    // The words of the device in hand: a button, a click, or a tap.
    const bool hasGamepad = QELInput::IsAnyGamepadConnected();
    const char* key = hasGamepad                           ? "vote_help_controller"
                      : SettingsManager::AreInputsHidden() ? "vote_help_mouse"
                                                           : "vote_help_touchscreen";
    Say(subtitle, key, "input", QELInput::GetInputPrompt("Vote", hasGamepad));
  }
}

void VoteUI::UpdateTimer(float fillAmount) {
  timerImage->SetFillAmount(fillAmount);
  if (fillAmount > URGENT_FILL) return;
  // As the share falls from URGENT_FILL to 0, the sine passes through ten half waves, and abs
  // makes each one a throb from 1 to 1.15 and back. Both ends are zero, so the scale does not
  // jump. In a vote of 20 seconds this fills the last 6.6, with a throb every 0.66.
  const float pulse = std::abs(FastMath::Sin(fillAmount / URGENT_FILL * PULSE_COUNT * PI));
  timerRectTransform->GetObject().SetLocalScale(Vec3(1 + PULSE_GROWTH * pulse));
}

// What the player does

void VoteUI::OnVoteNotificationClicked() {
  if (!VoteManager::ShouldLocalPlayerVote()) return;
  SetUIShape(_currentShape == VoteWindowShape::Dialog ? VoteWindowShape::Notification
                                                      : VoteWindowShape::Dialog);
  QELInput::SkipFrame();
}

void VoteUI::AcceptVote() {
  // The answer goes out before the window folds, because folding rewrites the subtitle, which asks
  // whether the player should still vote.
  VoteManager::AcceptVote();
  SetUIShape(VoteWindowShape::Notification);
}

void VoteUI::DeclineVote() {
  VoteManager::DeclineVote();
  SetUIShape(VoteWindowShape::Notification);
}

// Its shape

void VoteUI::AnimateNewVote() {
  // The form comes first: folding a dialog kills the panel's tweens, and would stop the entrance
  // if it came after.
  SetUIShape(VoteWindowShape::Notification);
  QELUtils::AnimateUIPanelFromCenterToTop(mainPanel->GetObject(), -notificationSize.y / 2);
  // The last vote may have ended in mid-throb, which would leave the timer enlarged.
  timerRectTransform->GetObject().SetLocalScale(VEC_ONE);
}

void VoteUI::SetUIShape(VoteWindowShape shape) {
  // A repeated form does nothing, so focus is taken once for each opening and given back once. The
  // new form is stored at once, as UpdateVoteSubtitle reads it below.
  if (std::exchange(_currentShape, shape) == shape) return;
  const bool isDialog = shape == VoteWindowShape::Dialog;
  ReshapePanel(isDialog);
  ShowButtons(isDialog);
  ResizeTexts(isDialog);
  if (game) game->SetRemovedPlayerUiRule(REMOVED_PLAYER_UI_RULE, isDialog);
  isDialog ? OnWindowFocused(0) : GoBackToPreviousWindow();
  UpdateVoteSubtitle();
}

void VoteUI::ReshapePanel(bool isDialog) {
  UIRect& panel = *mainPanel;
  // Earlier tweens may still run on the rect or on its object, and would pull against the new
  // ones. A killed tween leaves the scale wherever it had got to, hence the reset.
  Tweens::Kill(panel);
  Tweens::Kill(panel.GetObject());
  panel.GetObject().SetLocalScale(VEC_ONE);

  const Vec2 anchor(0.5f, isDialog ? 0.5f : 1);
  Tweens::SizeDelta(panel, isDialog ? dialogSize : notificationSize, RESIZE_TIME)
      .SetEase(Ease::OutBack)
      .InRealTime();
  // The offset counts from the anchor. The dialog sits on the middle with 0; the notification
  // hangs from the top edge, lowered by half its height, which is 50 for the default 100.
  Tweens::MoveAnchoredAxis(panel, 1, isDialog ? 0 : -notificationSize.y / 2, MOVE_TIME)
      .SetEase(Ease::OutBack)
      .InRealTime();
  Tweens::MoveAnchors(panel, anchor, anchor, MOVE_TIME).InRealTime();
}

void VoteUI::ShowButtons(bool show) {
  Object& holder = voteButtonsHolder->GetObject();
  Tweens::Kill(holder);
  // The holder must be active to be seen shrinking, so it is switched on even when hiding, and off
  // only when the tween is done. The group stops taking input at once.
  holder.SetActive(true);
  Tweens::ScaleAxis(holder, 0, show ? 1 : 0, BUTTONS_TIME)
      .InRealTime()
      .OnComplete(&holder, [&holder, show] { holder.SetActive(show); });
  voteButtonsHolderGroup->interactable = show;
}

void VoteUI::ResizeTexts(bool isDialog) {
  const float titleHeight = isDialog ? dialogTitleHeight : notificationTitleHeight;
  titleRectTransform->SetSizeDelta({titleRectTransform->SizeDelta().x, titleHeight});
  // The subtitle hangs below the title: with the default heights, 60 down in the notification and
  // 80 in the dialog.
  subtextRectTransform->SetAnchoredPosition({0, -titleHeight - SUBTITLE_GAP});
  titleLabel->SetFontSize(isDialog ? dialogTitleFontSize : notificationTitleFontSize);
  subtextLabel->SetFontSize(isDialog ? dialogSubtextFontSize : notificationSubtextFontSize);
}

}  // namespace Qel
