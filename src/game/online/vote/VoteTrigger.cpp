/*
 * Lets a party vote by where it stands: a volume starts, accepts or declines a vote when the local
 * player walks in, or when a matching vote begins with the player already inside. Both ways pass
 * the same check before the vote manager is called. The second kind of volume fetches a local
 * player who is still outside to a fixed point.
 */
#include "game/online/vote/VoteTrigger.h"

#include "engine/world/Type.h"
#include "game/core/flow/TeleportManager.h"
#include "game/creatures/bosses/BossBase.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

using VoteType = VoteManager::VoteType;

void VoteTrigger::Describe(Type<VoteTrigger>& type) {
  type.Extends<PlayerTrigger>()
      .Field("behaviour", &VoteTrigger::behaviour)
      .Field("voteType", &VoteTrigger::voteType)
      .Field("additionalVoteData", &VoteTrigger::additionalVoteData)
      .Operation("DisableVoteTrigger", &VoteTrigger::DisableVoteTrigger);
}

void VoteTrigger::OnEnable() {
  PlayerTrigger::OnEnable();
  VoteManager::OnVoteTypeUpdated.Subscribe(this, &VoteTrigger::OnVoteUpdate);
}

void VoteTrigger::OnDisable() {
  PlayerTrigger::OnDisable();
  VoteManager::OnVoteTypeUpdated.Unsubscribe(this);
}

// Someone who stood inside before the vote began will not enter again, so the entry is replayed
// for them.
void VoteTrigger::OnVoteUpdate(VoteType type) {
  if (type == voteType && IsLocalPlayerInTrigger()) OnPlayerEnter(*localPlayer);
}

void VoteTrigger::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (!enteringPlayer.IsLocalPlayer() || !CanAct()) return;
  switch (behaviour) {
    case TriggerBehaviour::StartVote:
      return VoteManager::RequestNewVote(voteType, additionalVoteData);
    case TriggerBehaviour::AcceptVote: return VoteManager::AcceptVote();
    case TriggerBehaviour::DeclineVote: return VoteManager::DeclineVote();
  }
}

bool VoteTrigger::CanAct() const {
  if (!IsEnabled() || voteType == VoteType::None || !VoteManager::IsVotingRequired()) return false;
  const BossBase* boss = BossBase::currentBoss;
  // Once a player has entered the boss's room, its door takes no more votes.
  if (voteType == VoteType::StartBoss && boss && boss->hasPlayerEnteredRoom) return false;
  // A starting volume needs that no vote runs. An answering one needs the running vote to match in
  // both type and data, so a volume set up for other data stays silent.
  if (behaviour == TriggerBehaviour::StartVote) return !VoteManager::IsVoting();
  return VoteManager::GetCurrentVoteType() == voteType &&
         VoteManager::GetCurrentVoteAdditionalData() == additionalVoteData;
}

void BossVoteTeleporter::Describe(Type<BossVoteTeleporter>& type) {
  type.Extends<PlayerTrigger>().Field("teleportPoint", &BossVoteTeleporter::teleportPoint,
                                      Required);
}

void BossVoteTeleporter::TeleportLocalPlayer() {
  constexpr Vec3 CAMERA_OFFSET{0, 2, -6};
  // Whoever is in the volume already keeps their place and camera.
  if (!localPlayer || IsLocalPlayerInTrigger()) return;
  TeleportManager::instance->TeleportPlayer(
      {.teleportedPlayer = localPlayer,
       .playerPosition = teleportPoint->Position(),
       .playerVelocity = VEC_ZERO,
       .setPlayerRotation = true,
       .playerRotation = teleportPoint->Rotation(),
       .cameraPosition = teleportPoint->TransformPoint(CAMERA_OFFSET)});
}

}  // namespace Qel
