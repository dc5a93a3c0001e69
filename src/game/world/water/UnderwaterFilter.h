// Tints the whole picture while the camera is under water: thinner and brighter in good light.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class Image;

class UnderwaterFilter : public QelBehaviour {
 public:
  static void Describe(Type<UnderwaterFilter>& type);
  void OnFrame() override;

  void EnableFilter(bool enable);

 private:
  void Tint();

  Ref<Image> filter;
  float colorHue = 200;  // degrees

  float _luminosity = 0;
  bool _isEnabled = false;
};

}  // namespace Qel
