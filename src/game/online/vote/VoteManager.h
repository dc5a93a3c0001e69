// The votes of a party.
#pragma once

#include "engine/base/Event.h"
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
  enum class VoteAnswer { None, Accept, Decline };

  static inline Event<VoteType> OnVoteTypeUpdated;
  static inline Event<VoteAnswer> OnVoteAnswerUpdated;

  static bool IsVotingRequired() { return false; }
  static void RequestNewVote(VoteType, uint8_t /*voteAdditionalData*/) {}
  static VoteType GetCurrentVoteType() { return VoteType::None; }
  static void AcceptVote() {}
};

}  // namespace Qel
