/*
 * Places and colours the flock's birds, lets them hop at random and, on the first startling
 * contact, sends them off and destroys the flock. OnStart fills _birds, which the later steps walk
 * through. OnFrame runs HopAbout until TakeOff sets flying, and Fly from then on; nothing here
 * clears the flag again.
 */
#include "game/creatures/npcs/BirdsAI.h"

#include "engine/animation/Animator.h"
#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/core/GameLayers.h"

namespace Qel {
namespace {

// Compared with a squared distance, so the birds count as watched within about 55 units of the
// camera.
constexpr float WATCHED_SQR_DISTANCE = 3000;
constexpr float STANDING_HEIGHT = 0.2f;
constexpr float FLIGHT_TIME = 10;

float RandomHopDelay(RandomStream& chance) { return chance.Range(1.0f, 5.0f); }
float RandomYaw(RandomStream& chance) { return chance.Range(0.0f, 360.0f); }

}  // namespace

void BirdsAI::Describe(Type<BirdsAI>& type) {
  type.Field("birdMaterials", &BirdsAI::birdMaterials)
      .Field("tweetSoundEventStart", &BirdsAI::tweetSoundEventStart)
      .Field("tweetSoundEventStop", &BirdsAI::tweetSoundEventStop)
      .Field("flyingSoundEvent", &BirdsAI::flyingSoundEvent)
      .Field("canEmitSound", &BirdsAI::canEmitSound)
      .Field("ignoreCameraDistance", &BirdsAI::ignoreCameraDistance);
}

void BirdsAI::OnStart() {
  // One random start is drawn for the flock and then advanced bird by bird, so the materials are
  // shared out evenly. With three materials and a start of 2, the birds get 2, 0, 1, 2 and so on.
  int plumage = Chance().Range(0, Count(birdMaterials));
  for (Object* bird : GetObject().Children()) {
    _birds.push_back({bird, RandomHopDelay(Chance())});
    bird->SetRotation(Euler(0, RandomYaw(Chance()), 0));
    // The ray reaches only 1 unit down; a bird with no ground that near stays where it was placed.
    const auto ground =
        Physics::Raycast(bird->Position(), VEC_DOWN, 1, LayerMask::Of({LAYER_DEFAULT}));
    if (ground) bird->SetPosition(ground->point + VEC_UP * STANDING_HEIGHT);
    if (birdMaterials.empty()) continue;
    const auto& material = birdMaterials[plumage++ % Count(birdMaterials)];
    for (Renderer* part : bird->GetAllInChildren<Renderer>()) part->SetMaterial(material);
  }
  Post(tweetSoundEventStart);
}

void BirdsAI::HopAbout() {
  const Camera* camera = Camera::Main();
  const bool isWatched = camera && SqrDistance(camera->GetObject().Position(),
                                               GetObject().Position()) <= WATCHED_SQR_DISTANCE;
  if (!isWatched && !ignoreCameraDistance) return;
  // This clock stands still while nobody watches, so the birds don't all come due at once when the
  // camera returns.
  _activeTime += Time::Delta();
  for (Bird& bird : _birds) {
    if (bird.nextJump >= _activeTime) continue;
    bird.nextJump = _activeTime + RandomHopDelay(Chance());
    StartRoutine(Hop(bird.object));
  }
}

Routine BirdsAI::Hop(Ref<Object> bird) {
  bird->SetRotation(Euler(0, RandomYaw(Chance()), 0));
  bird->Require<Animator>().Play("bird_jump");
  // The shortest delay between hops is 1 s, so this half second is over before the same bird is
  // due again.
  co_await Seconds(0.5f);
  bird->Require<Animator>().Play("bird_idle");
}

void BirdsAI::OnTriggerEnter(Collider& other) {
  const Rigidbody* body = other.AttachedBody();
  // Besides a player, a body moving faster than 1 unit a second startles them; the squared length
  // is enough to compare with 1.
  const bool isStartling =
      other.GetObject().HasTag("Player") || (body && SqrLength(body->Velocity()) > 1);
  if (isStartling && !flying && game) TakeOff();
}

void BirdsAI::TakeOff() {
  flying = true;
  // A hop still waiting would otherwise play the idle clip over the flying one when its half
  // second ran out.
  StopAllRoutines();
  for (Bird& bird : _birds) {
    const float climb = Chance().Range(50.0f, 85.0f);
    // The climb angle tips the bird's +x upwards, and Fly moves along that axis. At 50 degrees and
    // a speed of 8 it rises about 6 units a second.
    bird.object->SetRotation(Euler(0, RandomYaw(Chance()), climb));
    bird.object->Require<Animator>().Play("bird_fly");
    bird.flightSpeed = Chance().Range(7.0f, 9.0f);
  }
  Post(tweetSoundEventStop);
  Post(flyingSoundEvent);
  // Delaying the destruction lets the birds cover 70 to 90 units first, at flight speeds of 7 to
  // 9.
  Destroy(GetObject(), FLIGHT_TIME);
}

void BirdsAI::Fly() {
  for (const Bird& bird : _birds)
    bird.object->Move(bird.object->Right() * bird.flightSpeed * Time::Delta());
}

void BirdsAI::Post(const AudioEvent& sound) {
  if (canEmitSound) Audio::Post(sound, GetObject());
}

}  // namespace Qel
