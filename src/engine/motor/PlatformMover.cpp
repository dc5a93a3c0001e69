/*
 * Lets a controller edit the body's present pose into a goal each step, then has the body travel
 * there; while enabled, the mover is in the list that Motors steps.
 */
#include "engine/motor/PlatformMover.h"

#include "engine/base/Lists.h"
#include "engine/motor/Motors.h"
#include "engine/world/Type.h"

namespace Qel {

Rigidbody& PlatformMover::Body() const {
  if (!_body) {
    Rigidbody* body = Get<Rigidbody>();
    _body = body ? body : &GetObject().Add<Rigidbody>();
  }
  return *_body;
}

void PlatformMover::OnEnable() { Motors::Get()._movers.emplace_back(this); }
void PlatformMover::OnDisable() { RemoveFirst(Motors::Get()._movers, this); }

void PlatformMover::Step() {
  // Without a controller the body gets no goal.
  if (!_controller) return;
  Rigidbody& body = Body();
  RigidPose goal{body.Position(), body.Rotation()};
  _controller->UpdateMovement(goal.position, goal.rotation, Time::STEP);
  body.TravelNow(goal);
}

}  // namespace Qel
