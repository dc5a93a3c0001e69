#include "game/player/looks/Limb.h"

#include "engine/render/Renderer.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr int AFTER_PAWS_ARE_POSED = 1000;
constexpr float SHORTEST = 0.05f;

}  // namespace

void Limb::Describe(Type<Limb>& type) {
  type.Field("trunk", &Limb::trunk, Required)
      .Field("tip", &Limb::tip, Required)
      .Field("joint", &Limb::joint)
      .Order(AFTER_PAWS_ARE_POSED);
}

void Limb::OnLateFrame() {
  const bool isShown = trunk && tip && tip->IsActiveAndEnabled();
  if (!_renderer) _renderer = &Require<Renderer>();
  _renderer->SetEnabled(isShown);
  if (!isShown) return;
  // A bear far out of sight has its paws posed only now and then.
  const Ends ends{trunk->LocalPosition(), trunk->LocalScale(), tip->GetObject().LocalPosition(),
                  trunk->LocalRotation()};
  if (ends == _ends) return;
  _ends = ends;

  const Vec3 start =
      trunk->LocalPosition() + trunk->LocalRotation() * (trunk->LocalScale() * joint);
  const Vec3 reach = tip->GetObject().LocalPosition() - start;
  Object& limb = GetObject();
  limb.SetLocalPosition(start);
  limb.SetLocalRotation(FromToRotation(VEC_FORWARD, reach));
  limb.SetLocalScale({1, 1, std::max(Length(reach), SHORTEST)});
}

}  // namespace Qel
