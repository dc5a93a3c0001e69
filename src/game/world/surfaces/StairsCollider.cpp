/*
 * Builds the stairs' collision as the object is created, with a row of evenly spaced boxes.
 */
#include "game/world/surfaces/StairsCollider.h"

#include "engine/physics/Collider.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr float AUTHORED_SCALE = 25;

}  // namespace

void StairsCollider::Describe(Type<StairsCollider>& type) {
  type.Field("steps", &StairsCollider::steps)
      .Field("size", &StairsCollider::size)
      .Field("offset", &StairsCollider::offset)
      .Field("baseOffset", &StairsCollider::baseOffset);
}

void StairsCollider::OnCreate() {
  for (int i = 0; i < steps; ++i) {
    auto& step = GetObject().Add<BoxCollider>();
    // Dividing cancels the object's scale: an offset of 0.5 puts the third box 1 unit from the
    // first, or 0.04 in local units.
    step.SetCenter((baseOffset + offset * static_cast<float>(i)) / AUTHORED_SCALE);
    step.SetSize(size / AUTHORED_SCALE);
  }
}

}  // namespace Qel
