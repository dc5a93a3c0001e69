// Components that bring the image of their object to life.
#pragma once

#include "engine/ui/Image.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

/// Shows the scene, blurred, as it was when this was enabled. The image needs a blur material.
class BlurUI : public QelBehaviour {
 public:
  void OnEnable() override;
};

/// Keeps the video of its object playing, behind a still until it is ready.
class ForceVideoLoop : public QelBehaviour {
 public:
  static void Describe(Type<ForceVideoLoop>& type);
  void OnEnable() override;
  void OnStart() override;

 private:
  Ref<Object> previewImage;
};

/// Slides the texture along.
class RawImageScrollUV : public QelBehaviour {
 public:
  static void Describe(Type<RawImageScrollUV>& type);
  void OnFrame() override;

 private:
  Vec2 moveSpeed{0, 0};  // textures a second

  Vec2 _offset{0, 0};
};

/// An image that is there for its four corner colours.
class VertexColorImage : public Image {};

}  // namespace Qel
