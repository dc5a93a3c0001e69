/*
 * Turns a surface, an emitter and a few numbers into switches, parameters and events of the sound
 * engine. An enumeration value serves as the row in one of three tables, and the member pointer
 * found there leads to the switch to set. Impacts, rock breaks and footsteps set their switch and
 * parameters first and post the event last, so that the sound starts with the right values. Calls
 * that take a position create a temporary source that goes away after its event. Friction is a
 * loop instead, started, updated and stopped by separate calls on the same emitter.
 */
#include "game/sound/MaterialAudioManager.h"

#include "engine/base/Lists.h"
#include "engine/world/Type.h"
#include "game/sound/AudioManager.h"

namespace Qel {

using Self = MaterialAudioManager;

// The value of MaterialType is the index, so row 0 is materialDefault and row 4 is materialSand. A
// row inserted in the middle would shift the sounds of the surfaces after it.
const std::vector<Self::SwitchField> Self::SURFACES = {
    {"materialDefault", &Self::materialDefault},    {"materialFoliage", &Self::materialFoliage},
    {"materialGrass", &Self::materialGrass},        {"materialIce", &Self::materialIce},
    {"materialSand", &Self::materialSand},          {"materialSnow", &Self::materialSnow},
    {"materialWood", &Self::materialWood},          {"materialGlass", &Self::materialGlass},
    {"materialSquishy", &Self::materialSquishy},    {"materialFabric", &Self::materialFabric},
    {"materialMetal", &Self::materialMetal},        {"materialCeramic", &Self::materialCeramic},
    {"materialCerealBox", &Self::materialCerealBox}};
// Indexed by MaterialClimbType, with rows 0 to 2.
const std::vector<Self::SwitchField> Self::CLIMBS = {{"climbVine", &Self::climbVine},
                                                     {"climbRock", &Self::climbRock},
                                                     {"climbToiletPaper", &Self::climbToiletPaper}};
// Indexed by MaterialRockType in the same way.
const std::vector<Self::SwitchField> Self::ROCKS = {{"rockBreakBright", &Self::rockBreakBright},
                                                    {"rockBreakDark", &Self::rockBreakDark},
                                                    {"rockBreakLight", &Self::rockBreakLight}};

void MaterialAudioManager::Describe(Type<MaterialAudioManager>& type) {
  // The tables double as the list of switch fields, so a switch that is added to a table is
  // described without another line here.
  for (const auto* table : {&SURFACES, &CLIMBS, &ROCKS}) {
    for (const SwitchField& field : *table) type.Field(field.name, field.member);
  }
  type.Field("materialImpactSoundEvent", &Self::materialImpactSoundEvent)
      .Field("materialImpactIntensityParam", &Self::materialImpactIntensityParam)
      .Field("frictionSoundLoopStart", &Self::frictionSoundLoopStart)
      .Field("frictionSoundLoopStop", &Self::frictionSoundLoopStop)
      .Field("frictionSpeedParam", &Self::frictionSpeedParam)
      .Field("frictionWeightParam", &Self::frictionWeightParam)
      .Field("footstepSoundEvent", &Self::footstepSoundEvent)
      .Field("footstepSpeedParam", &Self::footstepSpeedParam)
      .Field("footstepWeightParam", &Self::footstepWeightParam)
      .Field("rockBreakSoundEvent", &Self::rockBreakSoundEvent);
}

void MaterialAudioManager::SetSwitch(const std::vector<SwitchField>& table, int row,
                                     Object& emitterObject) const {
  // A value without a row is ignored and the emitter keeps the switch it had: row 3 of CLIMBS sets
  // nothing. The table holds only member pointers, so the switch itself is read from this manager.
  if (HasIndex(table, row)) Audio::SetSwitch(this->*table[row].member, emitterObject);
}

void MaterialAudioManager::SetMaterialType(MaterialType materialType, Object& emitterObject) {
  SetSwitch(SURFACES, static_cast<int>(materialType), emitterObject);
}

void MaterialAudioManager::SetRockMaterialType(MaterialRockType rockType, Object& emitterObject) {
  SetSwitch(ROCKS, static_cast<int>(rockType), emitterObject);
}

void MaterialAudioManager::SetClimbMaterialType(MaterialClimbType climbType,
                                                Object& emitterObject) {
  SetSwitch(CLIMBS, static_cast<int>(climbType), emitterObject);
}

void MaterialAudioManager::SetMaterialTypeAndImpactIntensity(Object* emitterObject,
                                                             MaterialType materialType,
                                                             float impactIntensity) {
  if (!emitterObject) return;
  SetMaterialType(materialType, *emitterObject);
  // An intensity of 1.4 is sent as 1 and one of -0.2 as 0.
  Audio::SetParam(materialImpactIntensityParam, Clamp01(impactIntensity), *emitterObject);
}

void MaterialAudioManager::PostMaterialImpactEvent(Vec3 position, Quat rotation,
                                                   MaterialType materialType,
                                                   float impactIntensity) {
  // Passing the address picks the overload for sources, which prepares the new source and arranges
  // for its destruction.
  PostMaterialImpactEvent(&audioManager->CreateSoundSource(position, rotation, false), materialType,
                          impactIntensity);
}

void MaterialAudioManager::PostMaterialImpactEvent(SoundSourceInstance* soundSource,
                                                   MaterialType materialType,
                                                   float impactIntensity) {
  if (!soundSource) return;
  // Has to come before the post, which may start the sound at once with whatever switch and
  // intensity the object then has.
  SetMaterialTypeAndImpactIntensity(&soundSource->GetObject(), materialType, impactIntensity);
  // Uses the source up: its object is destroyed when the event ends, so the caller must not hold
  // on to it.
  soundSource->PostEventAndDestroySource(materialImpactSoundEvent);
}

void MaterialAudioManager::PostMaterialImpactEvent(Object& emitterObject, MaterialType materialType,
                                                   float impactIntensity) {
  SetMaterialTypeAndImpactIntensity(&emitterObject, materialType, impactIntensity);
  // A plain post, so the caller's object survives the sound and keeps the surface switch and
  // intensity that were just set.
  Audio::Post(materialImpactSoundEvent, emitterObject);
}

void MaterialAudioManager::PostRockImpact(Vec3 position, MaterialRockType rockType,
                                          float impactIntensity) {
  SoundSourceInstance& source = audioManager->CreateSoundSource(position, NO_ROTATION, false);
  // A rock break shares the intensity parameter with surface impacts but has its own switches and
  // its own event.
  SetRockMaterialType(rockType, source.GetObject());
  source.SetParam(materialImpactIntensityParam, Clamp01(impactIntensity));
  source.PostEventAndDestroySource(rockBreakSoundEvent);
}

void MaterialAudioManager::PlayFootstepSound(Object* emitterObject, MaterialType materialType,
                                             float speedFactor, float weightFactor) {
  if (!emitterObject) return;
  SetMaterialType(materialType, *emitterObject);
  // Both factors are passed on as given, without the clamping that impact intensities get.
  Audio::SetParam(footstepWeightParam, weightFactor, *emitterObject);
  Audio::SetParam(footstepSpeedParam, speedFactor, *emitterObject);
  Audio::Post(footstepSoundEvent, *emitterObject);
}

void MaterialAudioManager::StartMaterialFriction(Object& emitterObject, float weightFactor) {
  // The weight is in place before the loop starts. The speed is not set here and has to come from
  // UpdateFrictionSpeed.
  SetFrictionWeightFactor(emitterObject, weightFactor);
  Audio::Post(frictionSoundLoopStart, emitterObject);
}

void MaterialAudioManager::StopMaterialFriction(Object& emitterObject) {
  // Takes effect on the emitter it is posted on, so it must be the one given to
  // StartMaterialFriction.
  Audio::Post(frictionSoundLoopStop, emitterObject);
}

void MaterialAudioManager::UpdateFrictionSpeed(Object& emitterObject, float speed) {
  // Direction does not matter and high speeds are capped: -12 is sent as 12, and -50 as 35.
  Audio::SetParam(frictionSpeedParam, std::min(std::abs(speed), MAX_FRICTION_SPEED), emitterObject);
}

void MaterialAudioManager::SetFrictionWeightFactor(Object& emitterObject, float weightFactor) {
  Audio::SetParam(frictionWeightParam, weightFactor, emitterObject);
}

}  // namespace Qel
