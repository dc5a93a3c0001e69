// A tile of the temple's hidden path. The path's plate shows every tile at once, and they fade
// together along the curve once nobody stands on the plate.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

struct Material;
class TempleCountdown;

class TemplePath : public QelBehaviour {
 public:
  static constexpr float visibleTime = 5;  // seconds

  static void Describe(Type<TemplePath>& type);
  void OnStart() override;
  void OnFrame() override;

  /// Shows the whole path from the start of its curve; called on every step while the plate is
  /// held.
  void Activate();
  /// Starts the ticking over; called when the plate is left.
  void StartSound();
  float Alpha() const;

 private:
  static inline float lastActivation = -visibleTime;  // game time, shared by all tiles

  Curve opacityCurve = Curve::Linear({{0, 1}, {1, 0}});
  Ref<TempleCountdown> templeCountdown;
  std::shared_ptr<Material> mat;
  Color startColor;
};

}  // namespace Qel
