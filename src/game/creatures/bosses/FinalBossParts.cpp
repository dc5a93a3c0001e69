/*
 * Three components that share no state. The spawner hides its bees at the start, and SpawnBees
 * wakes them and runs one drop routine for each. The artifact eases toward a moving point every
 * frame, and the trails are switched together by an integer.
 */
#include "game/creatures/bosses/FinalBossParts.h"

#include "engine/render/effects/TrailRenderer.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/core/helpers/FastMath.h"
#include "game/creatures/enemies/BeeAI.h"

namespace Qel {

// The bee wave

void FinalBossBeeSpawner::Describe(Type<FinalBossBeeSpawner>& type) {
  type.Field("bees", &FinalBossBeeSpawner::bees)
      .Operation("KillAllBees", &FinalBossBeeSpawner::KillAllBees);
}

void FinalBossBeeSpawner::OnStart() {
  for (const Ref<BeeAI>& bee : bees) {
    if (!bee) continue;
    bee->ignoreDeathTriggers = true;
    bee->OverrideRespawnRange(MAX_AGGRO_RANGE);
    bee->GetObject().SetActive(false);
  }
}

void FinalBossBeeSpawner::SpawnBees(float animationHeight) {
  for (const Ref<BeeAI>& bee : bees) {
    if (!bee) continue;
    bee->GetObject().SetActive(true);
    StartRoutine(DropBee(bee, animationHeight));
  }
}

// Straight down onto its place, and a second later it hunts.
Routine FinalBossBeeSpawner::DropBee(Ref<BeeAI> bee, float animationHeight) {
  const Vec3 start = bee->GetSpawnPosition() + VEC_UP * animationHeight;
  // With no range the bee ignores bears while it falls; the full range returns only after the
  // landing and its pause.
  bee->SetAggroRange(0);
  float t = 0;
  while (t < 1) {
    t += Time::Delta();
    // A bee can be destroyed during a wait, so the reference is tested again after each one.
    if (!bee) co_return;
    // With a height of 20, t = 0.25 puts the bee 15 above its spawn place.
    bee->GetObject().SetPosition(start + VEC_DOWN * animationHeight * t);
    co_await NextFrame();
  }
  co_await Seconds(AGGRO_AFTER_LANDING);
  if (bee) bee->SetAggroRange(MAX_AGGRO_RANGE);
}

void FinalBossBeeSpawner::KillAllBees() {
  for (Object* child : GetObject().Children()) Destroy(*child);
}

// The artifact

void ArtifactAnimation::Describe(Type<ArtifactAnimation>& type) {
  type.Field("bearBossTransform", &ArtifactAnimation::bearBossTransform);
}

void ArtifactAnimation::OnFrame() {
  if (!bearBossTransform) return;
  const Vec3 target = bearBossTransform->Position() + VEC_DOWN * BELOW +
                      FastMath::GetPointOnCircle(Time::Now() * TURN_RATE) * CIRCLE;
  const Vec3 position = GetObject().Position();
  // Covers a share of the gap: 5% in a frame of 1/60 s. The clamp keeps a frame longer than 1/3 s
  // from overshooting the target.
  GetObject().SetPosition(position + (target - position) * Clamp01(FOLLOW_RATE * Time::Delta()));
}

// Punch trails

void PlayableZavoriAnimEvents::Describe(Type<PlayableZavoriAnimEvents>& type) {
  type.Field("punchTrails", &PlayableZavoriAnimEvents::punchTrails)
      .Operation("EnablePunchTrail", &PlayableZavoriAnimEvents::EnablePunchTrail);
}

// Any value but 0 switches the trails on.
void PlayableZavoriAnimEvents::EnablePunchTrail(int enable) {
  for (const Ref<TrailRenderer>& trail : punchTrails)
    if (trail) trail->SetEmitting(enable != 0);
}

}  // namespace Qel
