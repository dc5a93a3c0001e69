/*
 * Registers the player of single clips and the state-machine animator with the type registry.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/world/TypeRegistry.h"

namespace Qel {

void RegisterAnimationTypes(TypeRegistry& types) {
  types.Add<AnimationPlayer>();
  types.Add<Animator>();
}

}  // namespace Qel
