/*
 * Adds the same upward force on each physics step, to a rigidbody that its object must have.
 */
#include "game/world/physics/ReverseGravity.h"

#include "engine/physics/Rigidbody.h"
#include "engine/world/Type.h"

namespace Qel {

void ReverseGravity::Describe(Type<ReverseGravity>& type) {
  type.Field("force", &ReverseGravity::force);
}

void ReverseGravity::OnStep() { Require<Rigidbody>().AddForce(VEC_UP * force); }

}  // namespace Qel
