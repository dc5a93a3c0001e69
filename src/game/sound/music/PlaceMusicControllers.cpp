/*
 * Maps the camera's environment to music, scene by scene. Most of these controllers leave the loop
 * running and choose its variant with a switch, while the astral world stops the loop and starts
 * another. Those built on the boss level also call its Initialize, which brings in the mission's
 * loop when a mission is valid. An environment that a switch-based controller does not test for
 * leaves the current variant in place.
 */
#include "game/sound/music/PlaceMusicControllers.h"

#include "engine/world/Type.h"

namespace Qel {

using enum CameraEnvironmentType;

void MusicControllerShellbrook::Describe(Type<MusicControllerShellbrook>& type) {
  type.Extends<MusicControllerBossLevel>()
      .Field("defaultMusic", &MusicControllerShellbrook::defaultMusic)
      .Field("silentMusic", &MusicControllerShellbrook::silentMusic);
}

void MusicControllerShellbrook::Initialize() {
  SetSwitchValue(defaultMusic);
  // Without this call the override would hide the level's Initialize, and a valid mission would
  // not get its own loop.
  MusicControllerBossLevel::Initialize();
}

void MusicControllerShellbrook::OnEnvironmentChanged(CameraEnvironmentType,
                                                     CameraEnvironmentType newEnvironment) {
  if (newEnvironment == Default) SetSwitchValue(defaultMusic);
  // A switch on the running loop, not a stop, so going back to Default needs no new start event.
  if (newEnvironment == BossRoom) SetSwitchValue(silentMusic);
}

void MusicControllerFrostHollow::Describe(Type<MusicControllerFrostHollow>& type) {
  type.Extends<MusicControllerBossLevel>()
      .Field("defaultMusic", &MusicControllerFrostHollow::defaultMusic)
      .Field("silentMusic", &MusicControllerFrostHollow::silentMusic);
}

void MusicControllerFrostHollow::Initialize() {
  SetSwitchValue(defaultMusic);
  // Reaches MusicControllerLevel's version, since the boss level does not override Initialize.
  MusicControllerBossLevel::Initialize();
}

void MusicControllerFrostHollow::OnEnvironmentChanged(CameraEnvironmentType,
                                                      CameraEnvironmentType newEnvironment) {
  if (newEnvironment == Default) SetSwitchValue(defaultMusic);
  // Tests for Silent where Shellbrook tests for BossRoom, which would change nothing in this
  // scene.
  if (newEnvironment == Silent) SetSwitchValue(silentMusic);
}

void MusicControllerSandcombDesert::Describe(Type<MusicControllerSandcombDesert>& type) {
  type.Extends<MusicControllerBossLevel>()
      .Field("outdoor", &MusicControllerSandcombDesert::outdoor)
      .Field("indoor", &MusicControllerSandcombDesert::indoor)
      .Field("silent", &MusicControllerSandcombDesert::silent);
}

void MusicControllerSandcombDesert::Initialize() {
  SetSwitchValue(outdoor);
  // The order of these two calls is free: one sets a switch, the other at most replaces the
  // default loop's events.
  MusicControllerBossLevel::Initialize();
}

void MusicControllerSandcombDesert::OnEnvironmentChanged(CameraEnvironmentType,
                                                         CameraEnvironmentType newEnvironment) {
  Log::Info("New enviro: {}", NameOf(newEnvironment));
  // Several environments share a variant, so a move from Default to SandcombOasis sets the same
  // switch again and the loop is not touched.
  if (newEnvironment == Default || newEnvironment == SandcombOasis) SetSwitchValue(outdoor);
  if (newEnvironment == SandcombTemple || newEnvironment == SandcombPyramid) SetSwitchValue(indoor);
  if (newEnvironment == SandcombTomb || newEnvironment == Silent) SetSwitchValue(silent);
}

void MusicControllerTitanManor::Describe(Type<MusicControllerTitanManor>& type) {
  type.Extends<MusicControllerBossLevel>()
      .Field("normal", &MusicControllerTitanManor::normal)
      .Field("eightBit", &MusicControllerTitanManor::eightBit)
      .Field("sewer", &MusicControllerTitanManor::sewer)
      .Field("silent", &MusicControllerTitanManor::silent);
}

void MusicControllerTitanManor::Initialize() {
  SetSwitchValue(normal);
  MusicControllerBossLevel::Initialize();
}

void MusicControllerTitanManor::OnEnvironmentChanged(CameraEnvironmentType,
                                                     CameraEnvironmentType newEnvironment) {
  if (newEnvironment == Default) SetSwitchValue(normal);
  if (newEnvironment == TitanManor8bit) SetSwitchValue(eightBit);
  // The inside of the crocodile shares the sewer's variant, so passing between the two sets the
  // same switch again.
  if (newEnvironment == TitanManorSewer || newEnvironment == TitanManorInsideCrocodile) {
    SetSwitchValue(sewer);
  }
  // Here the basement selects the silent variant; the Silent environment has no test and keeps
  // whatever was set.
  if (newEnvironment == TitanManorBasement) SetSwitchValue(silent);
}

void MusicControllerMoleMines::Describe(Type<MusicControllerMoleMines>& type) {
  type.Extends<MusicControllerBase>()
      .Field("defaultMusic", &MusicControllerMoleMines::defaultMusic)
      .Field("silentMusic", &MusicControllerMoleMines::silentMusic);
}

void MusicControllerMoleMines::OnEnvironmentChanged(CameraEnvironmentType,
                                                    CameraEnvironmentType newEnvironment) {
  if (newEnvironment == Default) SetSwitchValue(defaultMusic);
  if (newEnvironment == Silent) SetSwitchValue(silentMusic);
}

void MusicControllerAstralWorld::Describe(Type<MusicControllerAstralWorld>& type) {
  type.Extends<MusicControllerBase>()
      .Field("dunesSoundLoopStart", &MusicControllerAstralWorld::dunesSoundLoopStart)
      .Field("dunesSoundLoopStop", &MusicControllerAstralWorld::dunesSoundLoopStop);
}

void MusicControllerAstralWorld::OnEnvironmentChanged(CameraEnvironmentType,
                                                      CameraEnvironmentType newEnvironment) {
  // Comes first because PlayMusicLoop does not stop the loop before it: the old one would play on,
  // and its stop event would be overwritten.
  StopCurrentMusicLoop();
  if (newEnvironment == AstralDunes) {
    PlayMusicLoop(dunesSoundLoopStart, dunesSoundLoopStop);
  } else if (newEnvironment != Silent) {
    // Silent reaches neither branch, so for it the stop above is the whole effect.
    StartDefaultMusicLoop();
  }
}

}  // namespace Qel
