// The sun, which shines along its object's +z, or a lamp at its object's position. A scene that has
// no sun at all gets a fair one; a scene whose sun is switched off goes without.
#pragma once

#include <optional>

#include "engine/base/Color.h"
#include "engine/world/Component.h"

namespace Qel {

enum class LightKind { Sun, Point };
enum class Shadows { None, Hard, Soft };

struct Sunlight {
  Quat rotation;
  Color color;
  Shadows shadows;
  int shadowResolution;
  float shadowDistance;
};

class Light : public Component {
 public:
  static void Describe(Type<Light>& type);

  /// That of the sun that was switched on last.
  static std::optional<Sunlight> CurrentSunlight();

  /// Switched on or not. A scene without any is given the fair one as an object.
  static std::vector<Light*> Suns();

  Color Brightness() const { return color.Shaded(intensity); }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  LightKind kind = LightKind::Sun;
  Color color{1, 0.96f, 0.86f};
  float intensity = 1;
  float range = 10;  // of a lamp

  // Only the sun casts shadows.
  Shadows shadows = Shadows::Soft;
  int shadowResolution = 2048;
  /// Moving things cast shadows within this radius of the middle of the view.
  float shadowDistance = 30;

 private:
  Sunlight AsSunlight(Quat rotation) const;
};

}  // namespace Qel
