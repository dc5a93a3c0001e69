// A line of some width through a list of points: a rope, a beam, an aiming arc.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/render/Drawable.h"

namespace Qel {

struct Material;
struct RibbonPoint;

class LineRenderer : public Drawable {
 public:
  static void Describe(Type<LineRenderer>& type);

  Bounds WorldBounds() const override;
  void Draw(DrawList& list) override;

  std::vector<Vec3> points;
  bool usesWorldSpace = true;  // or the object's
  // These run from 0 at the first point to 1 at the last.
  Curve width{{{.value = 0.1f}}};
  Gradient color;
  std::shared_ptr<Material> material;

 private:
  std::vector<RibbonPoint> Ribbon() const;
};

}  // namespace Qel
