#include "game/world/triggers/Checkpoint.h"

#include "engine/physics/Collider.h"
#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"
#include "game/sound/AudioManager.h"

namespace Qel {

void Checkpoint::Describe(Type<Checkpoint>& type) {
  type.Field("particles", &Checkpoint::particles)
      .Field("checkpointSoundEvent", &Checkpoint::checkpointSoundEvent);
}

void Checkpoint::OnTriggerEnter(Collider& other) {
  // The collider goes at the end of the frame; a second bear in the same step must not count.
  if (_isReached || !other.GetObject().HasTag("Player") || !localPlayer) return;
  _isReached = true;

  Object& object = GetObject();
  const Vec3 place = object.Position() + VEC_UP * RISE;
  localPlayer->OverrideSpawnPosition(place, EulerAngles(object.Rotation()).y);
  if (particles) Instantiate(*particles, place, NO_ROTATION);
  if (audioManager) audioManager->CreateSoundEvent(checkpointSoundEvent, place);

  if (object.ChildCount() > 0) Destroy(object.Child(0));
  if (auto* collider = object.Get<Collider>()) Destroy(*collider);
}

}  // namespace Qel
