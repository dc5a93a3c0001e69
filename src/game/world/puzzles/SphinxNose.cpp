/*
 * Runs a one-way sequence: the first player contact starts a routine that slides the object down
 * frame by frame, sounds a rock impact at each end of the drop, and then destroys it.
 */
#include "game/world/puzzles/SphinxNose.h"

#include "engine/physics/Collider.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/sound/AudioManager.h"
#include "game/sound/MaterialAudioManager.h"

namespace Qel {

using RockType = MaterialTypeManager::MaterialRockType;

void SphinxNose::Describe(Type<SphinxNose>& type) {
  type.Field("fallDistance", &SphinxNose::fallDistance)
      .Field("particles1", &SphinxNose::particles1)
      .Field("particles2", &SphinxNose::particles2)
      .Field("firstRockBreakIntensity", &SphinxNose::firstRockBreakIntensity)
      .Field("secondRockBreakIntensity", &SphinxNose::secondRockBreakIntensity)
      .Field("soundSourceInitialTransform", &SphinxNose::soundSourceInitialTransform);
}

// Rest is the local origin, so the loop in Fall can compare the local height with fallDistance
// directly.
void SphinxNose::OnStart() { GetObject().SetLocalPosition(VEC_ZERO); }

void SphinxNose::OnPlayerCollision() {
  // The flag is tested and set in one go, so later contacts stop here; nothing sets it back.
  if (std::exchange(_isFalling, true)) return;
  StartRoutine(Fall());
}

Routine SphinxNose::Fall() {
  Object& nose = GetObject();
  for (Collider* collider : nose.GetAllInChildren<Collider>()) collider->SetEnabled(false);
  // Kept from before the slide, since the second impact is placed from it: by default, six units
  // below.
  const Vec3 start = nose.Position();
  if (audioManager) {
    const Vec3 crack =
        soundSourceInitialTransform ? soundSourceInitialTransform->Position() : start;
    audioManager->GetMaterialManager().PostRockImpact(crack, RockType::Light,
                                                      firstRockBreakIntensity);
  }
  // At 1.2 units a second the default drop of 6 takes five seconds. A fallDistance of 0 or more
  // skips the loop, and the burst follows at once.
  while (nose.LocalPosition().y > fallDistance) {
    nose.SetLocalPosition(nose.LocalPosition() - Vec3(0, FALL_SPEED * Time::Delta(), 0));
    co_await NextFrame();
  }
  if (audioManager) {
    audioManager->GetMaterialManager().PostRockImpact(start + Vec3(0, fallDistance, 0),
                                                      RockType::Bright, secondRockBreakIntensity);
  }
  for (ParticleSystem* burst : {particles1.Get(), particles2.Get()}) {
    if (!burst) continue;
    burst->GetObject().SetActive(true);
    burst->Play();
  }
  Destroy(nose);
}

}  // namespace Qel
