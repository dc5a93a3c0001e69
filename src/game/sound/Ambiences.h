// The ambience of each place, and what changes it there.
#pragma once

#include "game/sound/AmbienceBase.h"

namespace Qel {

// This class and the next two behave exactly like the base; they exist as types of their own,
// which RegisterSoundTypes adds one by one.
class AmbienceArcade : public AmbienceBase {};
class AmbienceBackrooms : public AmbienceBase {};
class AmbienceFrostHollow : public AmbienceBase {};

class AmbienceAstral : public AmbienceBase {
 public:
  static void Describe(Type<AmbienceAstral>& type);

 private:
  void OnEnvironmentChanged(CameraEnvironmentType, CameraEnvironmentType newEnvironment) override;

  // A second loop beside the inherited environment loop. OnEnvironmentChanged stops one before it
  // starts the other.
  AudioEvent dunesAmbienceStart, dunesAmbienceStop;
};

class AmbienceSandcombDesert : public AmbienceBase {
 public:
  static void Describe(Type<AmbienceSandcombDesert>& type);

 private:
  // Gives the switch a starting value that does not depend on an environment change being
  // reported.
  void Initialize() override { SetSwitch(outdoor); }
  void OnEnvironmentChanged(CameraEnvironmentType, CameraEnvironmentType newEnvironment) override;

  AudioSwitch outdoor, oasis;
};

class AmbienceTitanManor : public AmbienceBase {
 public:
  static void Describe(Type<AmbienceTitanManor>& type);

 private:
  void Initialize() override { SetSwitch(normal); }
  void OnEnvironmentChanged(CameraEnvironmentType, CameraEnvironmentType newEnvironment) override;

  AudioSwitch normal, eightBit;
};

class AmbienceHive : public AmbienceBase {
 public:
  static void Describe(Type<AmbienceHive>& type);

 private:
  // The backyard and ending variants are reached only through OnEnvironmentChanged.
  void Initialize() override { SetSwitch(outdoor); }
  void OnEnvironmentChanged(CameraEnvironmentType, CameraEnvironmentType newEnvironment) override;

  AudioSwitch outdoor, backyard, ending;
};

/// Changes while the player is inside the lobby machine.
class AmbienceHub : public AmbienceBase {
 public:
  static void Describe(Type<AmbienceHub>& type);

 private:
  void Initialize() override;
  // Counterpart of Initialize: it removes the two network handlers, which capture this object.
  void Terminate() override;

  AudioSwitch normalAmbience, networkAmbience;
};

/// The wind picks up as the bear climbs.
class AmbienceShellbrook : public AmbienceBase {
 public:
  static void Describe(Type<AmbienceShellbrook>& type);
  // Height varies continuously, so it is sampled here rather than handled as an environment
  // change.
  void OnLateFrame() override;

 private:
  // Heights that map to wind 0 and 1. They must differ for the ratio between them to mean
  // anything.
  static constexpr float MIN_WIND_HEIGHT = 0;
  static constexpr float MAX_WIND_HEIGHT = 30;

  AudioParam windIntensityParam;
};

}  // namespace Qel
