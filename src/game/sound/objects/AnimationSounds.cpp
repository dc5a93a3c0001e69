/*
 * Turns calls made by name from animation clips into sound events, by two routes. Plain sounds are
 * posted straight to Audio on a chosen object, while footsteps on real ground and impacts on snow
 * go through Surfaces(), which passes on a material and a strength. The Describe functions publish
 * the settings and the operation names that clips use. Only the boulder has loops to look after:
 * landing starts them and breaking ends them.
 */
#include "game/sound/objects/AnimationSounds.h"

#include "engine/animation/AnimationClip.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/world/Type.h"
#include "game/sound/AudioManager.h"
#include "game/sound/MaterialAudioManager.h"

namespace Qel {
namespace {

constexpr auto SNOW = MaterialTypeManager::MaterialType::Snow;

// Looks up the static audio manager on every call instead of keeping a reference, so that manager
// must be set before a sound here needs a surface.
MaterialAudioManager& Surfaces() { return QelBehaviour::audioManager->GetMaterialManager(); }

// Hands over a position and rotation, where PostLandSound passes the object itself.
void PostSnowImpactAt(const Object& place, float intensity) {
  Surfaces().PostMaterialImpactEvent(place.Position(), place.Rotation(), SNOW, intensity);
}

}  // namespace

void AnimationAudioEvent::Describe(Type<AnimationAudioEvent>& type) {
  // PostAudioEvent is virtual, so this member pointer reaches the penguin's override too, and that
  // class needs no operation of its own.
  type.Field("animationAudioEvent", &AnimationAudioEvent::animationAudioEvent)
      .Field("audioSourceObject", &AnimationAudioEvent::audioSourceObject)
      .Operation("PostAudioEvent", &AnimationAudioEvent::PostAudioEvent);
}

void AnimationAudioEvent::PostAudioEvent() {
  Audio::Post(animationAudioEvent, audioSourceObject ? *audioSourceObject : GetObject());
}

// Plays the soft snow impact, 0.3 against the 1 of a breaking boulder, and then the event and
// source object set up in the base class.
void PenguinAnimationAudioEvent::PostAudioEvent() {
  PostSnowImpactAt(GetObject(), SLIDE_IMPACT_INTENSITY);
  AnimationAudioEvent::PostAudioEvent();
}

void CustomFootstepAnimEvents::Describe(Type<CustomFootstepAnimEvents>& type) {
  type.Field("footstepSoundEvent", &CustomFootstepAnimEvents::footstepSoundEvent)
      .Field("soundSourceObject", &CustomFootstepAnimEvents::soundSourceObject)
      .Operation("PlayFootstepSound", &CustomFootstepAnimEvents::PlayFootstepSound);
}

void CustomFootstepAnimEvents::PlayFootstepSound() {
  Audio::Post(footstepSoundEvent, soundSourceObject ? *soundSourceObject : GetObject());
}

void FootstepAnimEvents::Describe(Type<FootstepAnimEvents>& type) {
  type.Field("soundSourceObject", &FootstepAnimEvents::soundSourceObject)
      .Field("groundLayers", &FootstepAnimEvents::groundLayers)
      .Field("raycastForGroundMaterial", &FootstepAnimEvents::raycastForGroundMaterial)
      .Field("footstepMaterial", &FootstepAnimEvents::footstepMaterial)
      .Field("footstepSpeedFactor", &FootstepAnimEvents::footstepSpeedFactor)
      .Field("footstepWeight", &FootstepAnimEvents::footstepWeight)
      .Operation("PlayFootstep", &FootstepAnimEvents::PlayFootstep);
}

void FootstepAnimEvents::PlayFootstep(const AnimationEvent& animationEvent) {
  // The offset turns with the object. For an upright character, a float of 0.2 starts the ray 0.2
  // to its right and 0.5 above its origin; being 1 long, the ray ends 0.5 below the origin.
  const Vec3 aboveFoot =
      GetObject().TransformDirection({animationEvent.floatParameter, PROBE_HEIGHT, 0});
  const auto ground =
      Physics::Raycast(GetObject().Position() + aboveFoot, VEC_DOWN, PROBE_LENGTH, groundLayers);
  // No ground in reach means no footstep, even when the material is fixed and the hit is not
  // otherwise used.
  if (!ground) return;
  const auto material = raycastForGroundMaterial
                            ? MaterialTypeManager::GetMaterialType(&ground->collider->GetObject())
                            : footstepMaterial;
  Surfaces().PlayFootstepSound(soundSourceObject, material, footstepSpeedFactor, footstepWeight);
}

void BoulderSound::Describe(Type<BoulderSound>& type) {
  type.Field("frictionSoundLoopStart", &BoulderSound::frictionSoundLoopStart)
      .Field("frictionSoundLoopStop", &BoulderSound::frictionSoundLoopStop)
      .Field("rumbleSoundLoopStart", &BoulderSound::rumbleSoundLoopStart)
      .Field("rumbleSoundLoopStop", &BoulderSound::rumbleSoundLoopStop)
      .Field("frictionSpeedParam", &BoulderSound::frictionSpeedParam)
      .Operation("PostLandSound", &BoulderSound::PostLandSound)
      .Operation("PostBreakSound", &BoulderSound::PostBreakSound);
}

void BoulderSound::OnStart() {
  Surfaces().SetMaterialType(SNOW, GetObject());
  SetParam(frictionSpeedParam, FRICTION_SPEED_MULTIPLIER);
}

// The landing strength is passed on as given, and both loops then run until PostBreakSound.
void BoulderSound::PostLandSound(float landingIntensity) {
  Surfaces().PostMaterialImpactEvent(GetObject(), SNOW, landingIntensity);
  Post(frictionSoundLoopStart);
  Post(rumbleSoundLoopStart);
}

// Bursts at intensity 1 and ends both loops that PostLandSound started.
void BoulderSound::PostBreakSound() {
  PostSnowImpactAt(GetObject(), 1);
  Post(frictionSoundLoopStop);
  Post(rumbleSoundLoopStop);
}

void LobbyRobot::Describe(Type<LobbyRobot>& type) {
  type.Field("robotMove", &LobbyRobot::robotMove)
      .Operation("TryMoveSound", &LobbyRobot::TryMoveSound);
}

}  // namespace Qel
