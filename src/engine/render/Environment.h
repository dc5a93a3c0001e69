// A scene's sky, ambient light and fog. The defaults are a fair summer's day.
#pragma once

#include <memory>
#include <optional>

#include "engine/base/Color.h"
#include "engine/world/Component.h"

namespace Qel {

struct Material;

enum class AmbientMode { Flat, ThreeColors };

class Environment : public Component {
 public:
  static void Describe(Type<Environment>& type);
  Environment();

  /// The one that was enabled last. A scene without one is given one, so that what is changed
  /// through this ends with the scene.
  static Environment& Current();
  /// The same for reading, which adds nothing to a scene.
  static const Environment& Shown();

  /// The ambient light on a surface that faces this way.
  Color AmbientToward(Vec3 direction) const;
  Color EffectiveFogColor() const;

  void OnEnable() override;
  void OnDisable() override;

  /// A material with the Sky shader; without one, cameras show their background colour.
  std::shared_ptr<Material> sky;

  AmbientMode ambientMode = AmbientMode::ThreeColors;
  Color ambientFlat{0.6f, 0.62f, 0.72f};
  Color ambientSky{0.66f, 0.68f, 0.88f};
  Color ambientEquator{0.68f, 0.66f, 0.80f};
  Color ambientGround{0.56f, 0.52f, 0.56f};

  bool hasFog = true;
  std::optional<Color> fogColor;  // the sky's horizon unless given
  float fogStart = 50;
  float fogEnd = 450;
};

}  // namespace Qel
