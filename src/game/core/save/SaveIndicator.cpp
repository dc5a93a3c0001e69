#include "game/core/save/SaveIndicator.h"

#include "engine/animation/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveManager.h"

namespace Qel {
namespace {

constexpr float SHOW_DURATION = 0.5f;
constexpr float HIDE_DURATION = 0.25f;

}  // namespace

void SaveIndicator::Describe(Type<SaveIndicator>& type) {
  type.Field("saveIconTransform", &SaveIndicator::saveIconTransform, Required)
      .Field("saveAnimator", &SaveIndicator::saveAnimator, Required);
}

void SaveIndicator::AwakeAfterSingleton() { saveIconTransform->SetActive(false); }

void SaveIndicator::ShowSaveAnimation(bool show) {
  if (std::exchange(_isShown, show) == show) return;
  Object& icon = *saveIconTransform;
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
  if (CoinsManager::instance) CoinsManager::instance->OnGameClose();
  SaveManager::SaveFileToDiskImmediate();
}

void SaveIndicator::OnGameCloseCancelled() {
  if (CoinsManager::instance) CoinsManager::instance->OnGameCloseCancelled();
}

}  // namespace Qel
