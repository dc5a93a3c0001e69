// What surfaces sound like when they are walked on, hit, slid along, climbed or broken.
#pragma once

#include "engine/audio/Audio.h"
#include "game/core/MaterialTypeManager.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

// A declaration is enough here, as this header only takes a pointer to the type; the .cpp file
// gets the definition through AudioManager.h.
class SoundSourceInstance;

/// Intensities are clamped to 0..1. An emitter that is passed as a pointer may be null.
class MaterialAudioManager : public QelBehaviour {
 public:
  using MaterialType = MaterialTypeManager::MaterialType;
  using MaterialClimbType = MaterialTypeManager::MaterialClimbType;
  using MaterialRockType = MaterialTypeManager::MaterialRockType;

  // The largest value that frictionSpeedParam receives; the smallest is 0, since the sign of the
  // speed is dropped.
  static constexpr float MAX_FRICTION_SPEED = 35;

  static void Describe(Type<MaterialAudioManager>& type);

  // Sets the switch and posts nothing, so it belongs before the event it is meant to affect.
  void SetMaterialType(MaterialType materialType, Object& emitterObject);
  void SetRockMaterialType(MaterialRockType rockType, Object& emitterObject);
  void SetClimbMaterialType(MaterialClimbType climbType, Object& emitterObject);
  void SetMaterialTypeAndImpactIntensity(Object* emitterObject, MaterialType materialType,
                                         float impactIntensity);

  // Needs audioManager to be set, as it creates its own source.
  void PostMaterialImpactEvent(Vec3 position, Quat rotation, MaterialType materialType,
                               float impactIntensity);
  // Takes over the source, which is destroyed after the sound. A null source is skipped.
  void PostMaterialImpactEvent(SoundSourceInstance* soundSource, MaterialType materialType,
                               float impactIntensity);
  // For an object that goes on living: nothing is created or destroyed.
  void PostMaterialImpactEvent(Object& emitterObject, MaterialType materialType,
                               float impactIntensity);
  void PostRockImpact(Vec3 position, MaterialRockType rockType, float impactIntensity);
  // The factors are not clamped, so the caller is responsible for their range.
  void PlayFootstepSound(Object* emitterObject, MaterialType materialType, float speedFactor,
                         float weightFactor);

  // Each start needs a StopMaterialFriction on the same object, with UpdateFrictionSpeed called in
  // between as the speed changes.
  void StartMaterialFriction(Object& emitterObject, float weightFactor);
  void StopMaterialFriction(Object& emitterObject);
  void UpdateFrictionSpeed(Object& emitterObject, float speed);
  void SetFrictionWeightFactor(Object& emitterObject, float weightFactor);

 private:
  /// One switch field. The tables below list them in the order of their enumerations.
  struct SwitchField {
    std::string_view name;
    // Names a member rather than a switch, because the tables are static while every manager has
    // switches of its own.
    AudioSwitch MaterialAudioManager::*member;
  };
  static const std::vector<SwitchField> SURFACES, CLIMBS, ROCKS;

  void SetSwitch(const std::vector<SwitchField>& table, int row, Object& emitterObject) const;

  // A new surface needs a field here, a row in SURFACES and a value at the same place in
  // MaterialType.
  AudioSwitch materialDefault, materialFoliage, materialGrass, materialIce, materialSand,
      materialSnow, materialWood, materialGlass, materialSquishy, materialFabric, materialMetal,
      materialCeramic, materialCerealBox;
  AudioSwitch climbVine, climbRock, climbToiletPaper;
  AudioSwitch rockBreakBright, rockBreakDark, rockBreakLight;

  AudioEvent materialImpactSoundEvent;
  // Shared by surface impacts and rock breaks.
  AudioParam materialImpactIntensityParam;
  AudioEvent frictionSoundLoopStart;
  AudioEvent frictionSoundLoopStop;
  AudioParam frictionSpeedParam;
  AudioParam frictionWeightParam;
  AudioEvent footstepSoundEvent;
  AudioParam footstepSpeedParam;
  AudioParam footstepWeightParam;
  AudioEvent rockBreakSoundEvent;
};

}  // namespace Qel
