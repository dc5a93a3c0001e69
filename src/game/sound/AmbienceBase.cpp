/*
 * Starts an environment sound loop, and stops it when the level loader's animation starts or the
 * object is disabled. In between, each change reported by the environment probe is posted as an
 * indoor or outdoor event.
 */
#include "game/sound/AmbienceBase.h"

#include "engine/world/Type.h"
#include "game/core/flow/LevelLoader.h"

namespace Qel {

void AmbienceBase::Describe(Type<AmbienceBase>& type) {
  type.Field("environmentLoopStart", &AmbienceBase::environmentLoopStart)
      .Field("environmentLoopStop", &AmbienceBase::environmentLoopStop);
}

void AmbienceBase::OnStart() {
  LevelLoader::OnLevelLoaderAnimationStart.Subscribe(this, &AmbienceBase::StopEnvironmentLoop);
  if (auto* probe = FindEnvironmentProbe()) {
    probe->OnEnvironmentChanged.Subscribe(this, &AmbienceBase::OnEnvironmentChangedBase);
  }
  Initialize();
  Post(environmentLoopStart);
}

void AmbienceBase::OnDisable() {
  LevelLoader::OnLevelLoaderAnimationStart.Unsubscribe(this);
  // The probe is looked up again instead of being kept, and may be missing by now.
  if (auto* probe = FindEnvironmentProbe()) probe->OnEnvironmentChanged.Unsubscribe(this);
  // Mirrors OnStart, where Initialize runs before the loop starts: here the loop stops before
  // Terminate.
  StopEnvironmentLoop();
  Terminate();
}

void AmbienceBase::OnEnvironmentChangedBase(CameraEnvironmentType oldEnvironment,
                                            CameraEnvironmentType newEnvironment) {
  SetCameraOutdoorState(CameraEnvironmentTrigger::IsEnvironmentOutdoor(newEnvironment));
  OnEnvironmentChanged(oldEnvironment, newEnvironment);
}

void AmbienceBase::SetCameraOutdoorState(bool isOutside) {
  Post(isOutside ? SET_LOCAL_PLAYER_OUTDOOR : SET_LOCAL_PLAYER_INDOOR);
}

}  // namespace Qel
