/*
 * One volume deactivates a list of objects and then disables itself; the other destroys an object
 * that enters it if that is a direct child of the chosen holder.
 */
#include "game/world/triggers/UnloadObjectsTrigger.h"

#include "engine/base/Lists.h"
#include "engine/physics/Collider.h"
#include "engine/world/Type.h"
#include "game/player/PlayerControllerBase.h"

namespace Qel {

void UnloadObjectsTrigger::Describe(Type<UnloadObjectsTrigger>& type) {
  type.Extends<PlayerTrigger>()
      .Field("objectsToUnload", &UnloadObjectsTrigger::objectsToUnload)
      .Field("ignorePlayer", &UnloadObjectsTrigger::ignorePlayer)
      .Operation("UnloadObjects", &UnloadObjectsTrigger::UnloadObjects);
}

void UnloadObjectsTrigger::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (!ignorePlayer && enteringPlayer.IsLocalPlayer()) UnloadObjects();
}

void UnloadObjectsTrigger::UnloadObjects() {
  // The enabled flag doubles as the record that the work is done, so a later entry or direct call
  // does nothing unless something enables the component again.
  if (!IsEnabled()) return;
  for (Object* object : Living(objectsToUnload)) object->SetActive(false);
  SetEnabled(false);
}

void PlatformDestroyTrigger::Describe(Type<PlatformDestroyTrigger>& type) {
  type.Field("platformsHolder", &PlatformDestroyTrigger::platformsHolder, Required);
}

void PlatformDestroyTrigger::OnTriggerEnter(Collider& other) {
  if (platformsHolder && other.GetObject().Parent() == platformsHolder) Destroy(other.GetObject());
}

}  // namespace Qel
