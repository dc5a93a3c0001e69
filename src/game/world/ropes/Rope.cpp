/*
 * Strings a line from the object to a far end fixed in the world at start, moves the near end
 * along before each draw, and turns an attack into a push on a rigidbody found through the
 * object's parents.
 */
#include "game/world/ropes/Rope.h"

#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/world/Type.h"
#include "game/player/PlayerAttackController.h"

namespace Qel {
namespace {

constexpr float HIT_FORCE = 200;  // for each unit between the bear and the body

}  // namespace

void Rope::Describe(Type<Rope>& type) {
  type.Field("jointPos", &Rope::jointPos)
      .Field("lineRenderer", &Rope::lineRenderer)
      .Field("joint", &Rope::joint);
}

void Rope::OnStart() {
  const Vec3 farEnd = GetObject().Position() + jointPos;
  if (!lineRenderer) lineRenderer = Require<LineRenderer>();
  lineRenderer->usesWorldSpace = true;
  lineRenderer->points = {GetObject().Position(), farEnd};
  if (!joint) joint = Get<SpringJoint>();
  if (joint) {
    joint->anchor = GetObject().LocalPosition();
    joint->connectedAnchor = farEnd;
  }
  _rigidbody = GetObject().GetInParents<Rigidbody>();
}

void Rope::OnAboutToDraw(Camera&) {
  if (lineRenderer && !lineRenderer->points.empty())
    lineRenderer->points[0] = GetObject().Position();
}

void Rope::OnAttackHit(PlayerAttackController& attackOrigin) {
  // The push points from the bear to the body and grows with the distance: 1.5 units apart gives a
  // force of 300.
  _rigidbody->AddForce((GetObject().Position() - attackOrigin.GetObject().Position()) * HIT_FORCE);
}

}  // namespace Qel
