// Screen effects that apply, everywhere, while this component is active and enabled. Where two
// volumes have the same effect, the higher priority wins.
#pragma once

#include <memory>
#include <optional>
#include <tuple>

#include "engine/base/Color.h"
#include "engine/world/Component.h"

namespace Qel {

class Texture;

struct DepthOfField {
  static void Describe(Type<DepthOfField>& type);

  bool isActive = true;
  float focusDistance = 10;
  float strength = 1;
};

/// The table is a strip of n squares of n × n pixels: red grows to the right within a square, green
/// upward, and blue from square to square. Two squares are enough for a tint or a sepia.
struct ColorGrading {
  static void Describe(Type<ColorGrading>& type);

  bool isActive = true;
  std::shared_ptr<Texture> lookUp;
  float contribution = 1;
};

/// Smears the picture along the camera's own movement.
struct MotionBlur {
  static void Describe(Type<MotionBlur>& type);

  bool isActive = true;
  float shutterAngle = 180;  // 360 is the whole of a frame's movement
};

struct Grain {
  static void Describe(Type<Grain>& type);

  bool isActive = true;
  float intensity = 0.3f;
  float size = 1;  // pixels
};

struct PostEffects {
  bool IsEmpty() const { return !depthOfField && !colorGrading && !motionBlur && !grain; }

  std::optional<DepthOfField> depthOfField;
  std::optional<ColorGrading> colorGrading;
  std::optional<MotionBlur> motionBlur;
  std::optional<Grain> grain;
};

class PostVolume : public Component {
 public:
  static void Describe(Type<PostVolume>& type);

  /// The active effects of all volumes.
  static PostEffects Combined();

  /// Null when this volume lacks that effect.
  template <class Effect>
  Effect* Find() {
    auto& effect =
        std::get<std::optional<Effect>&>(std::tie(depthOfField, colorGrading, motionBlur, grain));
    return effect ? &*effect : nullptr;
  }

  void OnEnable() override;
  void OnDisable() override;

  int priority = 0;
  std::optional<DepthOfField> depthOfField;
  std::optional<ColorGrading> colorGrading;
  std::optional<MotionBlur> motionBlur;
  std::optional<Grain> grain;
};

}  // namespace Qel
