/*
 * Fills one type registry by passing it to each area's own registration function in turn, from the
 * core types to the service types.
 */
#include "game/GameTypes.h"

namespace Qel {

void RegisterGameTypes(TypeRegistry& types) {
  RegisterCoreTypes(types);
  RegisterWidgetTypes(types);
  RegisterPlayerTypes(types);
  RegisterPlayerLooksTypes(types);
  RegisterCameraTypes(types);
  RegisterSoundTypes(types);
  RegisterOnlineTypes(types);
  RegisterWorldTypes(types);
  RegisterCreatureTypes(types);
  RegisterLevelTypes(types);
  RegisterCosmeticTypes(types);
  RegisterMenuTypes(types);
  RegisterServiceTypes(types);
}

}  // namespace Qel
