// The votes of a party.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class VoteManager : public QelBehaviour {
 public:
  enum class VoteType {
    None,
    StartLevel,
    RestartLevel,
    ExitLevel,
    StartBoss,
    EnterMoleLevel,
    ExitMoleLevel,
    KickPlayer
  };

  static bool IsVotingRequired() { return false; }
  static void RequestNewVote(VoteType, uint8_t /*voteAdditionalData*/) {}
  static VoteType GetCurrentVoteType() { return VoteType::None; }
  static void AcceptVote() {}
};

}  // namespace Qel
