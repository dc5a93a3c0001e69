/*
 * Plays queued tips one at a time through a single animated panel. ShowTip adds a text key and
 * starts the routine if none is running; the routine shows the front key, waits for the clip to
 * end and moves on until the queue is empty.
 */
#include "game/menus/hud/ZavoriTipsUI.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/text/LanguageManager.h"
#include "game/player/input/QELInput.h"
#include "game/world/triggers/ZavoriTipTrigger.h"

namespace Qel {

void ZavoriTipsUI::Describe(Type<ZavoriTipsUI>& type) {
  type.Field("tipsUI", &ZavoriTipsUI::tipsUI, Required)
      .Field("textDisplay", &ZavoriTipsUI::textDisplay, Required)
      .Operation("ShowTip", &ZavoriTipsUI::ShowTip)
      .Operation("SkipTip", &ZavoriTipsUI::SkipTip)
      .Operation("SetAnimationSpeed", &ZavoriTipsUI::SetAnimationSpeed);
}

void ZavoriTipsUI::ShowTip(const std::string& key) {
  if (!ZavoriTipTrigger::activated) return;
  _tipsQueue.push_back(key);
  // A tip stays in the queue while it is on show, so a size of one means that no routine is
  // running yet.
  if (_tipsQueue.size() == 1) StartRoutine(ShowQueuedTips());
}

void ZavoriTipsUI::SkipTip() {
  constexpr float LEAVING_TIME = 0.8f;  // the end of the clip
  // Jumps to the closing part instead of stopping: a clip of 5 seconds resumes at 4.2.
  if (!_tipsQueue.empty()) tipsUI->SetClipTime(tipsUI->Length() - LEAVING_TIME);
}

void ZavoriTipsUI::SetAnimationSpeed(float speed) { tipsUI->SetSpeed(speed); }

void ZavoriTipsUI::DisableTipUI() {
  // Has to precede the clearing, as the routine erases the front entry when it resumes.
  StopAllRoutines();
  _tipsQueue.clear();
  tipsUI->Stop();
  tipsUI->GetObject().SetActive(false);
}

Routine ZavoriTipsUI::ShowQueuedTips() {
  tipsUI->GetObject().SetActive(true);
  while (!_tipsQueue.empty()) {
    const bool useGamepad = QELInput::HasGamepad(QELInput::GetCurrentInputMode());
    textDisplay->SetText(LanguageManager::GetTextWithInputs(_tipsQueue.front(), useGamepad));
    tipsUI->Play();
    co_await Until([this] { return !tipsUI->IsPlaying(); });
    _tipsQueue.erase(_tipsQueue.begin());
    // A changed speed lasts for one tip only.
    SetAnimationSpeed(1);
  }
  tipsUI->GetObject().SetActive(false);
}

}  // namespace Qel
