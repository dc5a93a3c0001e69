/*
 * Drives the air gauge: SetOxygenValue shows or hides it and sets its fill, colour and separator,
 * while OnFrame moves it after the local player. Both share the flag for being shown, so a hidden
 * gauge is not moved. PlayOxygenFX adds a burst and a bounce of the dial.
 */
#include "game/menus/hud/OxygenMeterUI.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/render/Camera.h"
#include "engine/ui/UITweens.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/core/QELUtils.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void OxygenMeterUI::Describe(Type<OxygenMeterUI>& type) {
  type.Field("rootRectTransform", &OxygenMeterUI::rootRectTransform, Required)
      .Field("indicatorFill", &OxygenMeterUI::indicatorFill, Required)
      .Field("damageParticleEffect", &OxygenMeterUI::damageParticleEffect, Required)
      .Field("fillColorGradient", &OxygenMeterUI::fillColorGradient)
      .Field("circleLimitSeparator", &OxygenMeterUI::circleLimitSeparator, Required);
}

void OxygenMeterUI::SetOxygenValue(float level) {
  const bool isShown = level < 1;
  // The animated switch runs only when the state flips, so repeated calls with a falling level
  // don't restart it.
  if (std::exchange(_isOxygenIndicatorEnabled, isShown) != isShown)
    QELUtils::SetActiveAnimated(rootRectTransform->GetObject(), isShown);
  if (!isShown) return;
  indicatorFill->SetFillAmount(level);
  indicatorFill->SetColor(fillColorGradient.Evaluate(level));
  // Turns the separator in proportion to the fill: a level of 0.25 gives 90 degrees.
  circleLimitSeparator->SetLocalRotation(AngleAxis(level * 360, VEC_FORWARD));
}

void OxygenMeterUI::PlayOxygenFX() {
  damageParticleEffect->Stop();
  damageParticleEffect->Play();
  Object& dial = *indicatorFill->GetObject().Parent();
  Tweens::Kill(dial);
  Tweens::Scale(dial, 1.5f, 0.25f).From(VEC_ONE).SetEase(Ease::OutCubic).Yoyo(2);
}

void OxygenMeterUI::OnFrame() {
  constexpr Vec2 SCREENSPACE_OFFSET_FROM_PLAYER{-0.075f, 0.15f};  // shares of the screen
  constexpr float FOLLOW_RATE = 8;
  if (!_isOxygenIndicatorEnabled || !localPlayer) return;
  const Vec2 bear = cameraManager->mainCamera->WorldToViewport(localPlayer->GetMotorPosition());
  UIRect& gauge = *rootRectTransform;
  // Viewport shares become parent units. A bear at (0.5, 0.5) in a 1920 by 1080 parent puts the
  // target at (0.425, 0.65), which is (816, 702).
  const Vec2 target = (bear + SCREENSPACE_OFFSET_FROM_PLAYER) * gauge.ParentRect()->Size();
  // Covers a share of the remaining distance per frame, about 0.13 at 60 frames a second, so the
  // gauge trails softly.
  gauge.SetAnchoredPosition(Lerp(gauge.AnchoredPosition(), target, FOLLOW_RATE * Time::Delta()));
}

}  // namespace Qel
