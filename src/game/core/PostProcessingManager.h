// Switches the three volumes of screen effects: photo mode's, motion blur, and the colour filter
// that a cosmetic item can impose. The renderer does no post-processing while all are off.
#pragma once

#include "engine/render/PostVolume.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class PostProcessingManager : public QelBehaviour {
 public:
  static void Describe(Type<PostProcessingManager>& type);
  void OnCreate() override;
  void OnStart() override { EnablePhotoModeVolume(false); }

  void EnablePhotoModeVolume(bool enable) { Switch(photoModeVolume, enable); }
  bool IsPhotoModeVolumeEnabled() const { return IsOn(photoModeVolume); }
  /// Null without a photo volume, or when that lacks the effect.
  template <class Effect>
  Effect* GetPhotoSetting() const {
    return photoModeVolume ? photoModeVolume->Find<Effect>() : nullptr;
  }

  void EnableMotionBlurVolume(bool enable) { Switch(motionBlurVolume, enable); }
  bool IsMotionBlurVolumeEnabled() const { return IsOn(motionBlurVolume); }
  /// 0..1
  void SetMotionBlurIntensity(float intensity);

  /// Null takes the filter off.
  void SetSpecialFilter(std::shared_ptr<Texture> lut);
  bool IsSpecialFilterVolumeEnabled() const { return IsOn(specialFilterVolume); }

 private:
  static void Switch(PostVolume* volume, bool on);
  static bool IsOn(const PostVolume* volume) {
    return volume && volume->GetObject().IsActiveSelf();
  }

  Ref<PostVolume> photoModeVolume;
  Ref<PostVolume> motionBlurVolume;
  Ref<PostVolume> specialFilterVolume;
};

}  // namespace Qel
