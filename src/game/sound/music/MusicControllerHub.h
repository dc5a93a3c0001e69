// The hub's music, which gives way to the lobby machine, the climb challenge and the DJ.
#pragma once

#include "game/sound/music/MusicControllerBase.h"

namespace Qel {

class DjAreaManager;
class HubManager;
class NetworkMachineController;

class MusicControllerHub : public MusicControllerBase {
 public:
  static void Describe(Type<MusicControllerHub>& type);

 private:
  static constexpr float HUB_MUSIC_DELAY_AFTER_CLIMB_CHALLENGE = 2;  // seconds

  void SubscribeAdditionalEvents() override;
  void Initialize() override;
  void OnEnvironmentChanged(CameraEnvironmentType oldEnvironment,
                            CameraEnvironmentType newEnvironment) override;

  void BeginClimbChallenge();
  void EndClimbChallenge();
  void EnterDjArea();

  Ref<DjAreaManager> djAreaManager;
  Ref<HubManager> hubManager;
  Ref<NetworkMachineController> networkMachineController;
  AudioSwitch normalMusic, networkMusic, climbChallengeSwitch;
  AudioEvent climbChallengeMusicStart, climbChallengeMusicStop;

  // The hub's own loop, for when the climb's is no longer the default.
  AudioEvent hubDefaultMusicStart, hubDefaultMusicStop;
  bool needToRestartMusicOnDefaultEnv = false;
};

}  // namespace Qel
