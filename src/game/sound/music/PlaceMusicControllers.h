// Scenes whose music only follows where the camera is.
#pragma once

#include "game/sound/music/MusicControllerLevel.h"

namespace Qel {

// Chooses between two variants. The one for BossRoom stays until the camera is back in Default,
// whatever other environments come between.
class MusicControllerShellbrook : public MusicControllerBossLevel {
 public:
  static void Describe(Type<MusicControllerShellbrook>& type);

 private:
  void Initialize() override;
  void OnEnvironmentChanged(CameraEnvironmentType, CameraEnvironmentType newEnvironment) override;

  AudioSwitch defaultMusic, silentMusic;
};

// Works like Shellbrook's controller, except that Silent selects silentMusic.
class MusicControllerFrostHollow : public MusicControllerBossLevel {
 public:
  static void Describe(Type<MusicControllerFrostHollow>& type);

 private:
  void Initialize() override;
  void OnEnvironmentChanged(CameraEnvironmentType, CameraEnvironmentType newEnvironment) override;

  AudioSwitch defaultMusic, silentMusic;
};

// Sorts the environments into three variants: Default and the oasis are outdoor, the temple and
// the pyramid indoor, the tomb and Silent silent.
class MusicControllerSandcombDesert : public MusicControllerBossLevel {
 public:
  static void Describe(Type<MusicControllerSandcombDesert>& type);

 private:
  void Initialize() override;
  void OnEnvironmentChanged(CameraEnvironmentType, CameraEnvironmentType newEnvironment) override;

  AudioSwitch outdoor, indoor, silent;
};

// Starts on normal and returns to it on Default; the other three variants each have environments
// of their own.
class MusicControllerTitanManor : public MusicControllerBossLevel {
 public:
  static void Describe(Type<MusicControllerTitanManor>& type);

 private:
  void Initialize() override;
  void OnEnvironmentChanged(CameraEnvironmentType, CameraEnvironmentType newEnvironment) override;

  AudioSwitch normal, eightBit, sewer, silent;
};

// Built on the base directly, so it has no rescue jingle, mission loop or boss music.
class MusicControllerMoleMines : public MusicControllerBase {
 public:
  static void Describe(Type<MusicControllerMoleMines>& type);

 private:
  // Needs no call to the base's Initialize, which is empty.
  void Initialize() override { SetSwitchValue(defaultMusic); }
  void OnEnvironmentChanged(CameraEnvironmentType, CameraEnvironmentType newEnvironment) override;

  AudioSwitch defaultMusic, silentMusic;
};

/// Silent until the first change of environment; every change starts a loop afresh.
class MusicControllerAstralWorld : public MusicControllerBase {
 public:
  static void Describe(Type<MusicControllerAstralWorld>& type);

 private:
  // Leaves the first loop to OnEnvironmentChanged, which picks it by environment.
  void Initialize() override { startDefaultMusic = false; }
  void OnEnvironmentChanged(CameraEnvironmentType, CameraEnvironmentType newEnvironment) override;

  AudioEvent dunesSoundLoopStart, dunesSoundLoopStop;
};

// A type of its own that adds nothing to the base's behaviour.
class MusicControllerCredits : public MusicControllerBase {};

}  // namespace Qel
