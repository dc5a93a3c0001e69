/*
 * Publishes itself as the shared postProcessingManager on creation and turns effects on and off by
 * activating the objects of their volumes. Switch ignores a missing volume, which the optional
 * photo and filter volumes rely on.
 */
#include "game/core/PostProcessingManager.h"

#include "engine/world/Type.h"

namespace Qel {

void PostProcessingManager::Describe(Type<PostProcessingManager>& type) {
  type.Field("photoModeVolume", &PostProcessingManager::photoModeVolume)
      .Field("motionBlurVolume", &PostProcessingManager::motionBlurVolume, Required)
      .Field("specialFilterVolume", &PostProcessingManager::specialFilterVolume);
}

void PostProcessingManager::OnCreate() {
  postProcessingManager = this;
  Switch(specialFilterVolume, false);
}

void PostProcessingManager::Switch(PostVolume* volume, bool on) {
  if (volume) volume->GetObject().SetActive(on);
}

void PostProcessingManager::SetMotionBlurIntensity(float intensity) {
  EnableMotionBlurVolume(intensity > 0);
  // The power of 1.5 keeps low settings gentle: 0.25 gives 45 degrees, 1 the full 360.
  motionBlurVolume->motionBlur = MotionBlur{.shutterAngle = std::pow(intensity, 1.5f) * 360};
}

void PostProcessingManager::SetSpecialFilter(std::shared_ptr<Texture> lut) {
  // Tested before the move below empties the pointer.
  Switch(specialFilterVolume, lut != nullptr);
  if (specialFilterVolume)
    specialFilterVolume->colorGrading = ColorGrading{.lookUp = std::move(lut)};
}

}  // namespace Qel
