// A place where the light has been judged by hand: how much of the sky's light and of the sun's
// reaches it. A renderer with a probe anchor, as every bear and what it wears has, is lit by the
// probes around that point, so that it darkens in a cave or a house and turns blue under water.
// Scenery is lit as it stands; the probes are for what moves through it.
#pragma once

#include "engine/base/Color.h"
#include "engine/world/Component.h"

namespace Qel {

/// Shares of each colour of the light outside that reach a point. Open air lets all of it through.
struct ProbeLight {
  Color ambient = COLOR_WHITE;
  Color sunlight = COLOR_WHITE;

  bool IsOpen() const { return ambient == COLOR_WHITE && sunlight == COLOR_WHITE; }
  bool operator==(const ProbeLight&) const = default;
};

/// A point, or with a `size` a box that stands square to the world, whose light fades into that of
/// its neighbours over `reach`.
class LightProbe : public Component {
 public:
  static void Describe(Type<LightProbe>& type);

  /// The blend of the probes that reach the point. Each weighs 1 within its box and less with
  /// distance, down to 0 at its reach; open air makes up whatever weight is short of 1.
  static ProbeLight Sample(Vec3 point);

  void OnEnable() override;
  void OnDisable() override;

  Color ambient = COLOR_WHITE;
  Color sunlight = COLOR_WHITE;
  Vec3 size = VEC_ZERO;
  float reach = 4;

 private:
  float WeightAt(Vec3 point) const;
};

}  // namespace Qel
