// Volumes at a boss's door, with which a party votes by walking in.
#pragma once

#include "game/online/vote/VoteManager.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

/// Starts or answers a vote. An answer stays when the player walks out again.
class VoteTrigger : public PlayerTrigger {
 public:
  enum class TriggerBehaviour { StartVote, AcceptVote, DeclineVote };

  static void Describe(Type<VoteTrigger>& type);
  void DisableVoteTrigger(bool disable) { SetEnabled(!disable); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void OnVoteUpdate(VoteManager::VoteType type);
  bool CanAct() const;

  TriggerBehaviour behaviour = TriggerBehaviour::AcceptVote;
  VoteManager::VoteType voteType = VoteManager::VoteType::None;
  uint8_t additionalVoteData = 0;
};

/// Covers a boss's arena, and fetches the local player into it when the party has voted to fight.
class BossVoteTeleporter : public PlayerTrigger {
 public:
  static void Describe(Type<BossVoteTeleporter>& type);
  void TeleportLocalPlayer();

 private:
  void OnPlayerEnter(PlayerControllerBase&) override {}

  Ref<Object> teleportPoint;
};

}  // namespace Qel
