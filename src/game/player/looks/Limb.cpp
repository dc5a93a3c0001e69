/*
 * Stretches its object from a joint on the trunk to the tip, hiding it when either is missing or
 * the tip is not shown. It works on local positions, so trunk, tip and limb need to share a
 * parent.
 */
#include "game/player/looks/Limb.h"

#include "engine/render/Renderer.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

// A late order, so that the ends are read after they have moved in the same frame.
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
  const Object* const body = trunk.Get();
  const Renderer* const paw = tip.Get();
  const bool isShown = body && paw && paw->IsActiveAndEnabled();
  Renderer* renderer = _renderer.Get();
  if (!renderer) _renderer = renderer = &Require<Renderer>();
  if (renderer->IsEnabled() != isShown) renderer->SetEnabled(isShown);
  if (!isShown) return;
  // A bear far out of sight has its paws posed only now and then.
  const Ends ends{body->LocalPosition(), body->LocalScale(), paw->GetObject().LocalPosition(),
                  body->LocalRotation()};
  // The joint is not compared, so a change to it alone shows only once an end moves.
  if (_ends == ends) return;
  _ends = ends;

  // Takes the joint from the trunk's space to the parent's: scale, rotate, then move.
  const Vec3 start = ends.trunkPosition + ends.trunkRotation * (ends.trunkScale * joint);
  const Vec3 reach = ends.tipPosition - start;
  Object& limb = GetObject();
  limb.SetLocalPosition(start);
  limb.SetLocalRotation(FromToRotation(VEC_FORWARD, reach));
  // Depth becomes the distance, which fits a mesh 1 long, and never falls to zero.
  limb.SetLocalScale({1, 1, std::max(Length(reach), SHORTEST)});
}

}  // namespace Qel
