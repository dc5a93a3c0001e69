/*
 * Lets the hub's loop give way to other music and brings it back afterwards. The lobby machine
 * only sets a switch, while the climb challenge swaps the default loop for its own and the DJ area
 * plays the chosen bear's. Initialize has to run before a challenge begins, because it saves the
 * hub's start and stop events that EndClimbChallenge puts back.
 */
#include "game/sound/music/MusicControllerHub.h"

#include "engine/world/Type.h"
#include "game/levels/hub/DjAreaManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/online/lobby/NetworkMachineController.h"

namespace Qel {

void MusicControllerHub::Describe(Type<MusicControllerHub>& type) {
  type.Extends<MusicControllerBase>()
      .Field("djAreaManager", &MusicControllerHub::djAreaManager)
      .Field("hubManager", &MusicControllerHub::hubManager)
      .Field("networkMachineController", &MusicControllerHub::networkMachineController)
      .Field("normalMusic", &MusicControllerHub::normalMusic)
      .Field("networkMusic", &MusicControllerHub::networkMusic)
      .Field("climbChallengeSwitch", &MusicControllerHub::climbChallengeSwitch)
      .Field("climbChallengeMusicStart", &MusicControllerHub::climbChallengeMusicStart)
      .Field("climbChallengeMusicStop", &MusicControllerHub::climbChallengeMusicStop);
}

void MusicControllerHub::SubscribeAdditionalEvents() {
  if (networkMachineController) {
    Listen(networkMachineController->OnEnterNetwork, [this] { SetSwitchValue(networkMusic); });
    Listen(networkMachineController->OnExitNetwork, [this] { SetSwitchValue(normalMusic); });
  }
  if (hubManager) {
    Listen(hubManager->OnClimbChallengeLoadStatusChange,
           [this](bool loaded) { loaded ? BeginClimbChallenge() : EndClimbChallenge(); });
  }
  if (djAreaManager) {
    // The event's arguments go straight to ChangeMusicLoop as the start and stop events, so the
    // loop that is playing is stopped first.
    Listen(djAreaManager->OnMusicStart,
           std::bind_front(&MusicControllerHub::ChangeMusicLoop, this));
  }
}

void MusicControllerHub::Initialize() {
  SetSwitchValue(normalMusic);
  // Copied while the defaults are still the hub's own; after BeginClimbChallenge they would be the
  // climb's.
  hubDefaultMusicStart = defaultMusicStart;
  hubDefaultMusicStop = defaultMusicStop;
}

void MusicControllerHub::OnEnvironmentChanged(CameraEnvironmentType oldEnvironment,
                                              CameraEnvironmentType newEnvironment) {
  // Only the direct step from DjTovin to Default counts; with another environment in between, the
  // loop is not restarted here.
  const bool isBackFromTheDj = oldEnvironment == CameraEnvironmentType::DjTovin &&
                               newEnvironment == CameraEnvironmentType::Default;
  if (newEnvironment == CameraEnvironmentType::DjTovin) {
    EnterDjArea();
  } else if (isBackFromTheDj && needToRestartMusicOnDefaultEnv) {
    ChangeMusicLoop(defaultMusicStart, defaultMusicStop);
  }
}

void MusicControllerHub::BeginClimbChallenge() {
  StopAllMusicImmediate();
  // Both have to be swapped before StartDefaultMusicLoop, which reads these fields.
  defaultMusicStart = climbChallengeMusicStart;
  defaultMusicStop = climbChallengeMusicStop;
  SetSwitchValue(climbChallengeSwitch);
  StartDefaultMusicLoop();
}

void MusicControllerHub::EndClimbChallenge() {
  StopCurrentMusicLoop();
  defaultMusicStart = hubDefaultMusicStart;
  defaultMusicStop = hubDefaultMusicStop;
  StartDefaultMusicLoopAfter(HUB_MUSIC_DELAY_AFTER_CLIMB_CHALLENGE);
}

void MusicControllerHub::EnterDjArea() {
  StopCurrentMusicLoop();
  if (djAreaManager && djAreaManager->hasChosenBear) {
    const DjAreaManager::RavoBearData& bear = djAreaManager->GetSelectedBearData();
    PlayMusicLoop(bear.musicLoopStart, bear.musicLoopStop);
  }
  // Set even when no bear was chosen, since the loop has been stopped either way and has to return
  // when the camera leaves.
  needToRestartMusicOnDefaultEnv = true;
}

}  // namespace Qel
