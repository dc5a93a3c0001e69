// Sounds that answer something that another component announces.
#pragma once

#include "game/sound/SoundEmitter.h"

namespace Qel {

class EgyptianWheel;
class FallingRock;
class LobbyManager;

/// The grinding of a code's wheels, higher for the small ones.
class EgyptianWheelAudioController : public SoundEmitter {
 public:
  static void Describe(Type<EgyptianWheelAudioController>& type);
  void OnStart() override;

 private:
  static constexpr float WHEEL_PITCH_BIG = 1;
  static constexpr float WHEEL_PITCH_SMALL = 2;

  std::vector<Ref<EgyptianWheel>> wheels;
  AudioEvent wheelRotationSoundEvent;
  AudioParam pitchParam;
};

class FallingRockSoundManager : public SoundEmitter {
 public:
  static void Describe(Type<FallingRockSoundManager>& type);
  void OnStart() override;
  void OnDisable() override;

 private:
  void OnHitGround();
  void StopFalling();

  Ref<FallingRock> fallingRock;
  AudioEvent startFallingSoundEvent, stopFallingSoundEvent, rockHitGroundSoundEvent;
  AudioEvent rockFallingSoundLoopStart, rockFallingSoundLoopStop;
};

/// Ticks off the seconds before a party sets out.
class LobbyAudioSource : public SoundEmitter {
 public:
  static void Describe(Type<LobbyAudioSource>& type);
  void OnStart() override;

 private:
  Ref<LobbyManager> lobbyManager;
  AudioEvent tickingSoundEvent;
};

class AudioVote : public SoundEmitter {
 public:
  static void Describe(Type<AudioVote>& type);
  void OnStart() override;
  void OnDisable() override;

 private:
  AudioEvent newVoteSoundEvent, acceptVoteSoundEvent, declineVoteSoundEvent;
};

}  // namespace Qel
