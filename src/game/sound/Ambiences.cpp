/*
 * Varies the ambience of each place as the camera's environment, the lobby machine or the player's
 * height changes. Sandcomb Desert, Titan Manor and Hive pick a variant with a switch, while Astral
 * stops one loop and starts another. The hub switches on the network events of the lobby machine,
 * from Initialize until Terminate, and Shellbrook feeds the wind parameter from OnLateFrame.
 */
#include "game/sound/Ambiences.h"

#include "engine/world/Type.h"
#include "game/online/lobby/NetworkMachineController.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void AmbienceAstral::Describe(Type<AmbienceAstral>& type) {
  type.Extends<AmbienceBase>()
      .Field("dunesAmbienceStart", &AmbienceAstral::dunesAmbienceStart)
      .Field("dunesAmbienceStop", &AmbienceAstral::dunesAmbienceStop);
}

void AmbienceAstral::OnEnvironmentChanged(CameraEnvironmentType,
                                          CameraEnvironmentType newEnvironment) {
  // The old environment is ignored, so each branch posts a stop for whatever should not be heard,
  // without knowing what was playing.
  if (newEnvironment == CameraEnvironmentType::AstralDunes) {
    Post(environmentLoopStop);
    Post(dunesAmbienceStart);
  } else if (newEnvironment == CameraEnvironmentType::Silent) {
    // Silent is the one case that starts nothing: both loops get their stop event, and the next
    // change to another environment starts one of them again.
    Post(environmentLoopStop);
    Post(dunesAmbienceStop);
  } else {
    Post(dunesAmbienceStop);
    Post(environmentLoopStart);
  }
}

void AmbienceSandcombDesert::Describe(Type<AmbienceSandcombDesert>& type) {
  type.Extends<AmbienceBase>()
      .Field("outdoor", &AmbienceSandcombDesert::outdoor)
      .Field("oasis", &AmbienceSandcombDesert::oasis);
}

void AmbienceSandcombDesert::OnEnvironmentChanged(CameraEnvironmentType,
                                                  CameraEnvironmentType newEnvironment) {
  // An environment other than these two leaves the switch alone: going from SandcombOasis to
  // Silent keeps the oasis variant.
  if (newEnvironment == CameraEnvironmentType::Default) SetSwitch(outdoor);
  if (newEnvironment == CameraEnvironmentType::SandcombOasis) SetSwitch(oasis);
}

void AmbienceTitanManor::Describe(Type<AmbienceTitanManor>& type) {
  type.Extends<AmbienceBase>()
      .Field("normal", &AmbienceTitanManor::normal)
      .Field("eightBit", &AmbienceTitanManor::eightBit);
}

void AmbienceTitanManor::OnEnvironmentChanged(CameraEnvironmentType,
                                              CameraEnvironmentType newEnvironment) {
  if (newEnvironment == CameraEnvironmentType::Default) SetSwitch(normal);
  if (newEnvironment == CameraEnvironmentType::TitanManor8bit) SetSwitch(eightBit);
}

void AmbienceHive::Describe(Type<AmbienceHive>& type) {
  type.Extends<AmbienceBase>()
      .Field("outdoor", &AmbienceHive::outdoor)
      .Field("backyard", &AmbienceHive::backyard)
      .Field("ending", &AmbienceHive::ending);
}

void AmbienceHive::OnEnvironmentChanged(CameraEnvironmentType,
                                        CameraEnvironmentType newEnvironment) {
  // At most one of the three tests matches, and with no match the last variant stays.
  if (newEnvironment == CameraEnvironmentType::Default) SetSwitch(outdoor);
  if (newEnvironment == CameraEnvironmentType::HiveBackyard) SetSwitch(backyard);
  if (newEnvironment == CameraEnvironmentType::HiveEnding) SetSwitch(ending);
}

void AmbienceHub::Describe(Type<AmbienceHub>& type) {
  type.Extends<AmbienceBase>()
      .Field("normalAmbience", &AmbienceHub::normalAmbience)
      .Field("networkAmbience", &AmbienceHub::networkAmbience);
}

void AmbienceHub::Initialize() {
  if (NetworkMachineController* machine = NetworkMachineController::instance) {
    // The handlers capture this object, so they must not outlive it; passing it as the key lets
    // Terminate remove them.
    machine->OnEnterNetwork.Subscribe(this, [this] { SetSwitch(networkAmbience); });
    machine->OnExitNetwork.Subscribe(this, [this] { SetSwitch(normalAmbience); });
  }
  // Outside the test above, so the hub has its normal variant even without a lobby machine.
  SetSwitch(normalAmbience);
}

void AmbienceHub::Terminate() {
  // The instance is looked up again and may be null by now, in which case nothing is left to
  // unsubscribe from.
  if (NetworkMachineController* machine = NetworkMachineController::instance) {
    machine->OnEnterNetwork.Unsubscribe(this);
    machine->OnExitNetwork.Unsubscribe(this);
  }
}

void AmbienceShellbrook::Describe(Type<AmbienceShellbrook>& type) {
  type.Extends<AmbienceBase>().Field("windIntensityParam", &AmbienceShellbrook::windIntensityParam);
}

void AmbienceShellbrook::OnLateFrame() {
  // Without a local player the parameter keeps its last value.
  if (!localPlayer) return;
  const float height = localPlayer->GetObject().Position().y;
  // A height of 15 is halfway between 0 and 30 and gives 0.5.
  SetParam(windIntensityParam, InverseLerp(MIN_WIND_HEIGHT, MAX_WIND_HEIGHT, height));
}

}  // namespace Qel
