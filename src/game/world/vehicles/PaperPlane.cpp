#include "game/world/vehicles/PaperPlane.h"

#include "engine/physics/Rigidbody.h"
#include "engine/world/Type.h"

namespace Qel {

void PaperPlane::Describe(Type<PaperPlane>& type) { type.Extends<VehicleBase>(); }

void PaperPlane::OnCreate() { _body = &Require<Rigidbody>(); }

void PaperPlane::StopAllVelocity() {
  _body->SetVelocity(VEC_ZERO);
  _body->SetAngularVelocity(VEC_ZERO);
}

void PaperPlane::SetPositionAndRotation(Vec3 position, Quat rotation) {
  _body->SetPosition(position);
  _body->SetRotation(rotation);
}

}  // namespace Qel
