// A scene's backdrop of sound: one loop, which is told whether the camera is indoors.
#pragma once

#include "game/sound/EnvironmentProbe.h"
#include "game/sound/SoundEmitter.h"

namespace Qel {

// The three virtual hooks have empty bodies, so a place that only needs the plain loop adds no
// code, and the others override just the hooks they use.
class AmbienceBase : public SoundEmitter {
 public:
  static void Describe(Type<AmbienceBase>& type);
  void OnStart() override;
  void OnDisable() override;

  // Ends the loop by posting its own stop event, so the ending is left to that event rather than
  // cut by SoundEmitter::Stop.
  void StopEnvironmentLoop() { Post(environmentLoopStop); }
  void OnEnvironmentChangedBase(CameraEnvironmentType oldEnvironment,
                                CameraEnvironmentType newEnvironment);
  void SetCameraOutdoorState(bool isOutside);

 protected:
  virtual void Initialize() {}
  virtual void Terminate() {}
  virtual void OnEnvironmentChanged(CameraEnvironmentType /*oldEnvironment*/,
                                    CameraEnvironmentType /*newEnvironment*/) {}

  AudioEvent environmentLoopStart;
  AudioEvent environmentLoopStop;

 private:
  static constexpr std::string_view SET_LOCAL_PLAYER_INDOOR = "Set_Local_Player_Indoor";
  static constexpr std::string_view SET_LOCAL_PLAYER_OUTDOOR = "Set_Local_Player_Outdoor";
};

}  // namespace Qel
