#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/world/collectibles/KeysManager.h"
#include "game/world/physics/QelRigidbody.h"
#include "game/world/platforms/BouncySurface.h"
#include "game/world/triggers/PlayerDetectors.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

void RegisterWorldTypes(TypeRegistry& types) {
  types.Add<BouncySurface>();
  types.Add<QelRigidbody>();
  types.Add<KeysManager>();
  types.Add<AttackDetectorTransfer>();
  types.Add<VehiclePlayerTriggerProbe>();
}

}  // namespace Qel
