/*
 * Reflects the state of SaveManager on screen and passes application events on to it. OnFrame
 * polls two of its static fields: the path that could not be written, which leads to timed
 * retries, and the flag for a restored save, which it clears. ShowSaveAnimation drives the icon
 * separately, with tweens in real time.
 */
#include "game/core/save/SaveIndicator.h"

#include "engine/animation/Animator.h"
#include "engine/base/Strings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveManager.h"
#include "game/core/text/LanguageManager.h"

namespace Qel {
namespace {

constexpr float SHOW_DURATION = 0.5f;
constexpr float HIDE_DURATION = 0.25f;
constexpr float RESTORED_NOTICE_DURATION = 12;  // real seconds
constexpr float RETRY_INTERVAL = 5;

}  // namespace

void SaveIndicator::Describe(Type<SaveIndicator>& type) {
  type.Field("saveIconTransform", &SaveIndicator::saveIconTransform, Required)
      .Field("saveAnimator", &SaveIndicator::saveAnimator, Required)
      .Field("notice", &SaveIndicator::notice)
      .Field("noticeLabel", &SaveIndicator::noticeLabel);
}

void SaveIndicator::AwakeAfterSingleton() {
  saveIconTransform->SetActive(false);
  if (notice) notice->SetActive(false);
}

void SaveIndicator::OnFrame() {
  const float now = Time::Real();
  const bool isFailing = !SaveManager::unwritablePath.empty();
  if (!isFailing) {
    _nextRetry = 0;
  } else if (_nextRetry == 0) {
    // The first failing frame just sets the timer: a failure seen at 100 s is retried at 105 s,
    // then every 5 s. Zero marks that no retry is planned.
    _nextRetry = now + RETRY_INTERVAL;
  } else if (now >= _nextRetry) {
    _nextRetry = now + RETRY_INTERVAL;
    SaveManager::RetryFailedWrite();
  }

  // Taking the flag and clearing it starts the notice once per restore.
  if (std::exchange(SaveManager::isPreviousSaveRestored, false)) {
    _restoredNoticeEnd = now + RESTORED_NOTICE_DURATION;
  }
  std::string text;
  // Read again rather than reusing isFailing, because the retry above may have changed it. A
  // failed write hides the restored notice, whose time runs on meanwhile.
  if (!SaveManager::unwritablePath.empty()) {
    text = ReplaceAll(LanguageManager::GetText("save_write_failed"), "{path}",
                      SaveManager::unwritablePath);
  } else if (now < _restoredNoticeEnd) {
    text = LanguageManager::GetText("save_previous_restored");
  }
  if (text == _notice) return;
  _notice = text;
  if (notice) notice->SetActive(!text.empty());
  if (noticeLabel) noticeLabel->SetText(text);
}

void SaveIndicator::ShowSaveAnimation(bool show) {
  if (std::exchange(_isShown, show) == show) return;
  Object& icon = *saveIconTransform;
  // A hide still under way must be stopped, or its completion would deactivate the icon just
  // shown.
  Tweens::Kill(icon);
  if (show) {
    icon.SetActive(true);
    saveAnimator->SetTrigger(SaveAnimatorParam);
    Tweens::Scale(icon, 1, SHOW_DURATION).From(VEC_ZERO).SetEase(Ease::OutElastic).InRealTime();
  } else {
    Tweens::Scale(icon, 0, HIDE_DURATION)
        .SetEase(Ease::InCubic)
        .InRealTime()
        .OnComplete(&icon, [&icon] { icon.SetActive(false); });
  }
}

void SaveIndicator::OnGameClose() {
  // Goes before the write, so that anything it changes in the save can still get into the file.
  if (CoinsManager::instance) CoinsManager::instance->OnGameClose();
  SaveManager::SaveFileToDiskImmediate();
}

void SaveIndicator::OnGameCloseCancelled() {
  if (CoinsManager::instance) CoinsManager::instance->OnGameCloseCancelled();
}

}  // namespace Qel
