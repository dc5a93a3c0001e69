// An arm or a leg that stretches from a body to a paw. Clips and code then only have to move the
// paw. Its mesh is one unit long, along z.
#pragma once

#include <optional>

#include "engine/world/Component.h"

namespace Qel {

class Renderer;

class Limb : public Component {
 public:
  static void Describe(Type<Limb>& type);
  void OnCreate() override { OnLateFrame(); }
  void OnLateFrame() override;

 private:
  // Both are siblings of the limb. It shows only while the tip does.
  Ref<Object> trunk;
  Ref<Renderer> tip;
  Vec3 joint = VEC_ZERO;  // where it begins, in the trunk's space

  /// What it was last stretched between.
  struct Ends {
    Vec3 trunkPosition, trunkScale, tipPosition;
    Quat trunkRotation;
    bool operator==(const Ends&) const = default;
  };
  Ref<Renderer> _renderer;
  std::optional<Ends> _ends;
};

}  // namespace Qel
