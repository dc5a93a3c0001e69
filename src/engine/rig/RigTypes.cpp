/*
 * Adds the camera brain and the virtual camera to a type registry.
 */
#include "engine/rig/RigTypes.h"

#include "engine/rig/CameraBrain.h"
#include "engine/world/TypeRegistry.h"

namespace Qel {

void RegisterRigTypes(TypeRegistry& types) {
  types.Add<CameraBrain>();
  types.Add<VirtualCamera>();
}

}  // namespace Qel
