// A streak that its object leaves behind, and that fades with time.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/render/Drawable.h"

namespace Qel {

struct Material;
struct RibbonPoint;

class TrailRenderer : public Drawable {
 public:
  static void Describe(Type<TrailRenderer>& type);

  /// Switched off, the streak stays to fade; switched on again, a new one begins.
  void SetEmitting(bool emits) { isEmitting = emits; }
  bool IsEmitting() const { return isEmitting; }
  void Clear() { _marks.clear(); }

  Bounds WorldBounds() const override;
  void Draw(DrawList& list) override;

  void OnDisable() override;
  void OnLateFrame() override;

  float lifetime = 0.4f;
  float spacing = 0.15f;  // between its points
  // These run from 0 at the object to 1 at the end of the lifetime.
  Curve width{{{0, 0.3f}, {1, 0}}};
  Gradient color;
  std::shared_ptr<Material> material;

 private:
  struct Mark {
    Vec3 position;
    float age = 0;
    bool beginsStreak = false;
  };

  std::vector<RibbonPoint> Ribbon() const;

  bool isEmitting = true;

  std::vector<Mark> _marks;  // oldest first; while emitting, the last follows the object
  bool _wasEmitting = false;
};

}  // namespace Qel
