// Whatever moves the whole party is put to a vote. The request travels in room properties and each
// answer in a member property; every client counts them and acts on the result for itself.
#pragma once

#include "engine/base/Event.h"
#include "engine/net/RoomListener.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class LevelTransitionTrigger;

class VoteManager : public QelBehaviour, public IRoomListener {
 public:
  static constexpr float VOTE_DURATION = 20;  // seconds

  // Both travel as a byte.
  enum class VoteType {
    None,
    StartLevel,  // its data is the level's id
    RestartLevel,
    ExitLevel,
    StartBoss,       // the data of the triggers at the boss's door
    EnterMoleLevel,  // an index into the game manager's level transition triggers
    ExitMoleLevel,   // the same
    KickPlayer
  };
  enum class VoteAnswer { None, Accept, Decline };

  /// When it is false, callers act at once.
  static bool IsVotingRequired();
  /// In an event lobby only the master is.
  static bool IsLocalPlayerAllowedToVote();
  /// While a vote of that type runs, this accepts it; while another does, it is dropped.
  static void RequestNewVote(VoteType type, uint8_t voteAdditionalData);
  static void SetLocalVoteAnswer(VoteAnswer answer);
  static void AcceptVote() { SetLocalVoteAnswer(VoteAnswer::Accept); }
  static void DeclineVote() { SetLocalVoteAnswer(VoteAnswer::Decline); }

  // The running vote

  static bool IsVoting() { return GetCurrentVoteType() != VoteType::None; }
  static VoteType GetCurrentVoteType();
  static uint8_t GetCurrentVoteAdditionalData();
  /// Of a vote about a mole level; null when its data names none.
  static LevelTransitionTrigger* GetVotedTransition();
  static std::string GetVoteCallerName();
  static bool ShouldLocalPlayerVote();
  static VoteAnswer GetPlayerVote(const RoomMember& member);
  /// Inactive members included.
  static int GetVoteCount(VoteAnswer answer);

  /// None when a vote has ended.
  static inline Event<VoteType> OnVoteTypeUpdated;
  /// How many have accepted, and how many declined.
  static inline Event<int, int> OnVoteAnswersUpdated;
  /// Every frame: the share of the time that is left.
  static inline Event<float> OnVoteTimerUpdated;
  /// From anyone but the caller.
  static inline Event<VoteAnswer> OnVoteAnswerUpdated;

  void OnCreate() override;
  void OnFrame() override;
  void OnLeftRoom() override;
  void OnMemberLeft(RoomMember&) override { UpdateVote(); }
  void OnRoomPropertiesChanged(const Properties& changes) override;
  void OnMemberPropertiesChanged(RoomMember& member, const Properties& changes) override;

 private:
  static void SendNewVoteRequest(VoteType type, uint8_t data);
  static int GetVotingPlayerCount();
  void HandleVoteStarted(VoteType type, RoomMember* caller, float voteTime);
  void UpdateVote();
  void HandleVoteEnd();
  void HandleVoteAccepted(VoteType type) const;
  void HandleVoteDeclined(VoteType type) const;
  void CloseVote();

  static inline Ref<VoteManager> _instance;

  VoteType _currentVoteType = VoteType::None;
  uint8_t _additionalVoteData = 0;
  Ref<RoomMember> _voteCaller;
  float _voteEndTime = 0;  // on the room's unscaled clock
};

}  // namespace Qel
