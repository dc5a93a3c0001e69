// The panel at the top of the screen that teaches the moves.
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/core/QELUtils.h"
#include "game/core/text/LanguageManager.h"
#include "game/levels/hub/HubManager.h"

namespace Qel {
namespace {

constexpr float SHOWN_Y = -60, HIDDEN_Y = 60;
constexpr float SLIDE_IN_DURATION = 0.25f, SLIDE_OUT_DURATION = 0.1f;
constexpr float FIRST_SLIDE_IN_DURATION = 0.45f;  // a new tip comes in with a bounce

Tween Slide(UIRect& panel, float y, float duration) {
  return Tweens::MoveAnchoredAxis(panel, 1, y, duration).InRealTime();
}

}  // namespace

void HubManager::ShowTutorialTip(int tipIndex, bool allowWordWrapping, bool alreadySeen) {
  if (tipIndex == _lastTutorialTipIndex) return;
  const bool wasShown = std::exchange(_lastTutorialTipIndex, tipIndex) > 0;
  _pendingTip.Stop();

  if (wasShown) {
    Tweens::Kill(*tutorialTipUI);
    Tweens::Kill(tutorialTipUI->GetObject());
    const Tween exit = Slide(*tutorialTipUI, HIDDEN_Y, SLIDE_OUT_DURATION).SetEase(Ease::Linear);
    if (tipIndex <= 0)
      exit.OnComplete(this, [this] { tutorialTipUI->GetObject().SetActive(false); });
  }
  if (tipIndex <= 0) return;
  _pendingTip = QELUtils::Invoke(*this, wasShown ? SLIDE_OUT_DURATION : 0,
                                 [=, this] { PresentTip(allowWordWrapping, alreadySeen); });
}

void HubManager::PresentTip(bool allowWordWrapping, bool alreadySeen) {
  Object& panel = tutorialTipUI->GetObject();
  Tweens::Kill(*tutorialTipUI);  // it may still be on its way out
  panel.SetActive(true);
  tutorialTipText->SetWrap(allowWordWrapping);
  UpdateTutorialTipText(QELInput::GetCurrentInputMode());
  // Always in from the top edge: a tip that popped up in the middle hid the bear it spoke to.
  tutorialTipUI->SetAnchoredPosition({0, HIDDEN_Y});
  panel.SetLocalScale(VEC_ONE);
  Slide(*tutorialTipUI, SHOWN_Y, alreadySeen ? SLIDE_IN_DURATION : FIRST_SLIDE_IN_DURATION)
      .SetEase(alreadySeen ? Ease::OutQuad : Ease::OutBack);
}

void HubManager::UpdateTutorialTipText(QELInput::InputMode newMode) {
  if (_lastTutorialTipIndex <= 0) return;
  const std::string number = std::to_string(_lastTutorialTipIndex);
  tutorialTipText->SetText(
      LanguageManager::GetTextWithInputs("tutorial_tip_0" + number, QELInput::HasGamepad(newMode)));
  tutorialTipTitle->SetText(LanguageManager::GetText("tutorial_tip_title_0" + number));
}

}  // namespace Qel
