// The window of a running vote. It sits at the top as a notification, so that play goes on, and
// opens into a dialog with buttons when the player turns to it.
#pragma once

#include "game/core/ui/UIWindow.h"

namespace Qel {

class Animator;
class Image;
class Text;
class TranslateUIConst;
class UIRect;

class VoteUI : public UIWindow {
 public:
  enum class VoteWindowShape { Notification, Dialog };

  static constexpr const char* REMOVED_PLAYER_UI_RULE = "vote";

  static void Describe(Type<VoteUI>& type);

  void AnimateNewVote();
  void UpdateVoteType();
  void UpdateVoteCounters(int acceptedVotes, int declinedVotes);
  void UpdateTimer(float fillAmount);
  void SetUIShape(VoteWindowShape shape);
  /// As a notification, it says how to answer with the device in hand.
  void UpdateVoteSubtitle();

  void OnVoteNotificationClicked();
  void AcceptVote();
  void DeclineVote();

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  void ReshapePanel(bool isDialog);
  void ShowButtons(bool show);
  void ResizeTexts(bool isDialog);

  Ref<UIRect> mainPanel;
  Ref<TranslateUIConst> titleTranslatableLabel;
  Ref<Text> titleLabel;
  Ref<UIRect> titleRectTransform;
  Ref<TranslateUIConst> subtextTranslatableLabel;
  Ref<Text> subtextLabel;
  Ref<UIRect> subtextRectTransform;
  Ref<UIRect> timerRectTransform;
  Ref<Image> timerImage;
  Ref<UIRect> voteButtonsHolder;
  Ref<CanvasGroup> voteButtonsHolderGroup;
  float notificationTitleFontSize = 28;
  float dialogTitleFontSize = 42;
  float notificationSubtextFontSize = 18;
  float dialogSubtextFontSize = 24;
  float notificationTitleHeight = 50;
  float dialogTitleHeight = 70;
  Vec2 notificationSize{500, 100};
  Vec2 dialogSize{620, 230};
  Ref<Animator> acceptIconAnimator;
  Ref<Animator> declineIconAnimator;
  Ref<Text> acceptCountDisplay;
  Ref<Text> declineCountDisplay;

  int _lastAcceptCount = 0;
  int _lastDeclineCount = 0;
  VoteWindowShape _currentShape = VoteWindowShape::Notification;
};

}  // namespace Qel
