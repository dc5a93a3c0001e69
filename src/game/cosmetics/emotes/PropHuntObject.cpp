/*
 * Describes a prop's camera settings, and turns a bear into a prop when the Disguise operation is
 * called with its controller.
 */
#include "game/cosmetics/emotes/PropHuntObject.h"

#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void PropHuntObject::Describe(Type<PropHuntObject>& type) {
  type.Field("cameraDistance", &PropHuntObject::cameraDistance)
      .Field("cameraHeightOffset", &PropHuntObject::cameraHeightOffset);
}

void PropDisguise::Describe(Type<PropDisguise>& type) {
  type.Field("prop", &PropDisguise::prop, Required)
      .Field("transformationFx", &PropDisguise::transformationFx)
      .Operation("Disguise", &PropDisguise::Disguise);
}

void PropDisguise::Disguise(Ref<PlayerControllerBase> player) {
  auto* bear = dynamic_cast<PlayerBearController*>(player.Get());
  // A controller that is not a bear's casts to null, and is ignored just as a dead bear or one in
  // a vehicle is.
  if (!bear || !prop || bear->IsInVehicle() || bear->IsPlayerDead()) return;
  bear->EnterPropHuntState(*prop, transformationFx.Get());
}

}  // namespace Qel
