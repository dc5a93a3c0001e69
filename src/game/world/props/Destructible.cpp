/*
 * A stomp and a hard throw both end in Break, which spawns the particles, makes the sound, raises
 * the event and removes the object.
 */
#include "game/world/props/Destructible.h"

#include "engine/physics/Collider.h"
#include "engine/world/Type.h"
#include "game/sound/AudioManager.h"
#include "game/world/physics/GrabbableObject.h"

namespace Qel {

void Destructible::Describe(Type<Destructible>& type) {
  type.Field("destroyParticles", &Destructible::destroyParticles)
      .Field("destroySoundEvent", &Destructible::destroySoundEvent)
      .Field("destroyEvent", &Destructible::destroyEvent);
}

void Destructible::OnCollisionEnter(const Collision& collision) {
  // The grabbable may sit above the collider that hit, so its parents are searched too. Anything
  // else leaves the object whole, however fast it comes.
  const bool isThrown = collision.collider->GetObject().GetInParents<GrabbableObject>();
  if (isThrown && Length(collision.relativeVelocity) > BREAKING_SPEED) Break();
}

void Destructible::Break() {
  Object& object = GetObject();
  if (destroyParticles) Instantiate(*destroyParticles, object.Position(), object.Rotation());
  audioManager->CreateSoundEvent(destroySoundEvent, object.Position());
  destroyEvent.Raise();
  // Comes last, as the steps before it still read the object's pose.
  Destroy(object);
}

}  // namespace Qel
