/*
 * Links game events to sounds: each component subscribes in OnStart, and its handlers post an
 * event when a wheel turns, a rock lands, the lobby counts down or a vote changes. The handlers
 * filter what they hear, so a cleared vote or a countdown at zero stays silent. Subscriptions are
 * keyed by the component itself, which is how the rock and vote sounds remove theirs in OnDisable.
 */
#include "game/sound/objects/EventSounds.h"

#include "engine/world/Type.h"
#include "game/online/lobby/LobbyManager.h"
#include "game/online/vote/VoteManager.h"
#include "game/world/hazards/FallingRock.h"
#include "game/world/puzzles/EgyptianWheel.h"

namespace Qel {

void EgyptianWheelAudioController::Describe(Type<EgyptianWheelAudioController>& type) {
  type.Field("wheels", &EgyptianWheelAudioController::wheels)
      .Field("wheelRotationSoundEvent", &EgyptianWheelAudioController::wheelRotationSoundEvent)
      .Field("pitchParam", &EgyptianWheelAudioController::pitchParam);
}

void EgyptianWheelAudioController::OnStart() {
  for (const Ref<EgyptianWheel>& wheel : wheels) {
    // Empty slots in the list are skipped, so a wheel can be left out without losing the others.
    if (!wheel) continue;
    wheel->OnWheelRotated.Subscribe(this, [this](EgyptianWheel::WheelSize size) {
      const bool isBig = size == EgyptianWheel::WheelSize::Big;
      // The pitch is set before the event is posted, so that the sound starts at its own wheel's
      // pitch: 1 for big, 2 for any other size.
      SetParam(pitchParam, isBig ? WHEEL_PITCH_BIG : WHEEL_PITCH_SMALL);
      Post(wheelRotationSoundEvent);
    });
  }
}

void FallingRockSoundManager::Describe(Type<FallingRockSoundManager>& type) {
  type.Field("fallingRock", &FallingRockSoundManager::fallingRock)
      .Field("startFallingSoundEvent", &FallingRockSoundManager::startFallingSoundEvent)
      .Field("stopFallingSoundEvent", &FallingRockSoundManager::stopFallingSoundEvent)
      .Field("rockHitGroundSoundEvent", &FallingRockSoundManager::rockHitGroundSoundEvent)
      .Field("rockFallingSoundLoopStart", &FallingRockSoundManager::rockFallingSoundLoopStart)
      .Field("rockFallingSoundLoopStop", &FallingRockSoundManager::rockFallingSoundLoopStop);
}

void FallingRockSoundManager::OnStart() {
  // Without a rock the falling sounds still start, but only OnDisable can then end them.
  if (fallingRock)
    fallingRock->OnHitGroundEvent.Subscribe(this, &FallingRockSoundManager::OnHitGround);
  Post(startFallingSoundEvent);
  Post(rockFallingSoundLoopStart);
}

// Covers a rock that is disabled in mid-air. After a landing the stop events are simply posted a
// second time, as no flag records that they went out.
void FallingRockSoundManager::OnDisable() {
  if (fallingRock) fallingRock->OnHitGroundEvent.Unsubscribe(this);
  StopFalling();
}

void FallingRockSoundManager::OnHitGround() {
  // The falling sounds are stopped before the impact is posted.
  StopFalling();
  Post(rockHitGroundSoundEvent);
}

void FallingRockSoundManager::StopFalling() {
  Post(stopFallingSoundEvent);
  Post(rockFallingSoundLoopStop);
}

void LobbyAudioSource::Describe(Type<LobbyAudioSource>& type) {
  type.Field("lobbyManager", &LobbyAudioSource::lobbyManager)
      .Field("tickingSoundEvent", &LobbyAudioSource::tickingSoundEvent);
}

void LobbyAudioSource::OnStart() {
  if (!lobbyManager) return;
  lobbyManager->OnLobbyCountdownTick.Subscribe(this, [this](int seconds) {
    // A countdown of 3, 2, 1, 0 ticks three times; zero is silent.
    if (seconds > 0) Post(tickingSoundEvent);
  });
}

void AudioVote::Describe(Type<AudioVote>& type) {
  type.Field("newVoteSoundEvent", &AudioVote::newVoteSoundEvent)
      .Field("acceptVoteSoundEvent", &AudioVote::acceptVoteSoundEvent)
      .Field("declineVoteSoundEvent", &AudioVote::declineVoteSoundEvent);
}

void AudioVote::OnStart() {
  VoteManager::OnVoteTypeUpdated.Subscribe(this, [this](VoteManager::VoteType type) {
    // Going back to None means there is no vote to announce.
    if (type != VoteManager::VoteType::None) Post(newVoteSoundEvent);
  });
  VoteManager::OnVoteAnswerUpdated.Subscribe(this, [this](VoteManager::VoteAnswer answer) {
    // Any answer other than these two makes no sound.
    if (answer == VoteManager::VoteAnswer::Accept) Post(acceptVoteSoundEvent);
    if (answer == VoteManager::VoteAnswer::Decline) Post(declineVoteSoundEvent);
  });
}

void AudioVote::OnDisable() {
  // These events belong to VoteManager and not to an instance held here, so both subscriptions are
  // removed by naming this component as their owner.
  VoteManager::OnVoteTypeUpdated.Unsubscribe(this);
  VoteManager::OnVoteAnswerUpdated.Unsubscribe(this);
}

}  // namespace Qel
