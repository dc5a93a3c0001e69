/*
 * Runs votes among the players of a room, with the room's and the members' properties as the
 * shared state. A request writes the vote into the room's properties, and a client starts it when
 * that change comes in, the caller's own client included. Answers go into each member's own
 * properties and are counted again as they change. The vote ends when enough answers are in or the
 * time is up; the client then works out the result for itself, acts on it and clears its answer.
 */
#include "game/online/vote/VoteManager.h"

#include "engine/base/Lists.h"
#include "engine/net/Net.h"
#include "game/core/flow/GameManager.h"
#include "game/creatures/bosses/BossBase.h"
#include "game/levels/hub/HubManager.h"
#include "game/levels/hub/LevelEntrance.h"
#include "game/online/overlay/NetworkGameManager.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/sync/NetworkClock.h"
#include "game/player/travel/LevelTransitionTrigger.h"

namespace Qel {
namespace {

constexpr const char* TYPE_KEY = QELMultiplayerManager::ROOM_PROPERTY_VOTE_TYPE_KEY;
constexpr const char* DATA_KEY = QELMultiplayerManager::ROOM_PROPERTY_VOTE_DATA_KEY;
constexpr const char* CALLER_KEY = QELMultiplayerManager::ROOM_PROPERTY_VOTE_CALLER_KEY;
constexpr const char* TIME_KEY = QELMultiplayerManager::ROOM_PROPERTY_VOTE_TIME_KEY;
constexpr const char* ANSWER_KEY = QELMultiplayerManager::PLAYER_PROPERTY_VOTE_ANSWER_KEY;

/// Empty unless the key holds a byte that the enumeration has a name for.
template <class E>
std::optional<E> ReadByteAs(const Properties& properties, const char* key) {
  const std::optional<uint8_t> byte = properties.Get<uint8_t>(key);
  if (!byte || NameOf(static_cast<E>(*byte)).empty()) return std::nullopt;
  return static_cast<E>(*byte);
}

}  // namespace

// The instance is set before listening starts, since the callbacks go through static functions
// that read it.
void VoteManager::OnCreate() {
  _instance = this;
  Net::AddListener(*this);
}

// Asking and answering

bool VoteManager::IsVotingRequired() {
  // The room is looked at only once the session is known to be online. A player alone in it has
  // nobody to ask.
  return QELSessionManager::IsOnline() && Net::CurrentRoom()->MemberCount() > 1;
}

bool VoteManager::IsLocalPlayerAllowedToVote() {
  return !QELSessionManager::IsEventLobby() || Net::IsMaster();
}

// Asking for what is already being voted on counts as a yes; asking for anything else during a
// vote does nothing.
void VoteManager::RequestNewVote(VoteType type, uint8_t voteAdditionalData) {
  if (!_instance || !Net::IsInRoom() || !IsLocalPlayerAllowedToVote()) return;
  if (!IsVoting()) {
    SendNewVoteRequest(type, voteAdditionalData);
  } else if (type == GetCurrentVoteType()) {
    AcceptVote();
  }
}

// OnRoomPropertiesChanged looks for all four values in one set of changes, so they are set in one
// call. No local field is touched here: the vote starts when the change arrives.
void VoteManager::SendNewVoteRequest(VoteType type, uint8_t data) {
  Net::CurrentRoom()->SetProperties({{TYPE_KEY, static_cast<uint8_t>(type)},
                                     {DATA_KEY, data},
                                     {CALLER_KEY, Net::LocalMember().ActorNumber()},
                                     {TIME_KEY, NetworkClock::GetNetworkUnscaledTime()}});
  if (game) game->ExitPauseMenu();
}

void VoteManager::SetLocalVoteAnswer(VoteAnswer answer) {
  Net::LocalMember().SetProperties({{ANSWER_KEY, static_cast<uint8_t>(answer)}});
}

// The running vote

VoteManager::VoteType VoteManager::GetCurrentVoteType() {
  return _instance ? _instance->_currentVoteType : VoteType::None;
}

uint8_t VoteManager::GetCurrentVoteAdditionalData() {
  return _instance ? _instance->_additionalVoteData : 0;
}

// The data byte is an index into this client's list of triggers, so the lists must have the same
// order on all clients. An index outside the list gives null.
LevelTransitionTrigger* VoteManager::GetVotedTransition() {
  const int index = GetCurrentVoteAdditionalData();
  if (!game || !HasIndex(game->levelTransitionTriggers, index)) return nullptr;
  return game->levelTransitionTriggers[index];
}

std::string VoteManager::GetVoteCallerName() {
  return _instance && _instance->_voteCaller ? _instance->_voteCaller->Nickname() : "Player";
}

bool VoteManager::ShouldLocalPlayerVote() {
  return IsVoting() && GetPlayerVote(Net::LocalMember()) == VoteAnswer::None;
}

// A missing answer and a byte without a name both read as None, so such a member counts as silent.
VoteManager::VoteAnswer VoteManager::GetPlayerVote(const RoomMember& member) {
  return ReadByteAs<VoteAnswer>(member.GetProperties(), ANSWER_KEY).value_or(VoteAnswer::None);
}

int VoteManager::GetVoteCount(VoteAnswer answer) {
  if (!Net::IsInRoom()) return 0;
  return static_cast<int>(std::ranges::count_if(
      Net::CurrentRoom()->Members(),
      [answer](const RoomMember* member) { return GetPlayerVote(*member) == answer; }));
}

int VoteManager::GetVotingPlayerCount() {
  return Count(QELSessionManager::GetActivePlayersInRoom());
}

// Its course

void VoteManager::OnRoomPropertiesChanged(const Properties& changes) {
  // Changes without a valid vote type concern something else and are dropped here. Values missing
  // beside the type fall back to the data already held, the local player as caller and the present
  // time.
  const auto type = ReadByteAs<VoteType>(changes, TYPE_KEY);
  if (!type || !Net::IsInRoom()) return;
  _additionalVoteData = changes.Get<uint8_t>(DATA_KEY).value_or(_additionalVoteData);
  const int caller = changes.Get<int>(CALLER_KEY).value_or(Net::LocalMember().ActorNumber());
  HandleVoteStarted(*type, Net::CurrentRoom()->FindMember(caller),
                    changes.Get<float>(TIME_KEY).value_or(NetworkClock::GetNetworkUnscaledTime()));
}

void VoteManager::HandleVoteStarted(VoteType type, RoomMember* caller, float voteTime) {
  _voteCaller = caller;
  _currentVoteType = type;
  if (type == VoteType::None) return;
  // Counted from the caller's network time rather than from the arrival, so a late message
  // shortens the countdown instead of moving the end.
  _voteEndTime = voteTime + VOTE_DURATION;
  // The caller agrees by asking. Players who may not vote are entered as accepting too, so that
  // the vote need not wait for them. Everyone else is set back to None, which wipes an answer left
  // from an earlier vote.
  const bool agrees = (caller && caller->IsLocal()) || !IsLocalPlayerAllowedToVote();
  SetLocalVoteAnswer(agrees ? VoteAnswer::Accept : VoteAnswer::None);
  // In the offline room that answer has decided it already.
  if (IsVoting()) OnVoteTypeUpdated.Raise(type);
}

void VoteManager::OnMemberPropertiesChanged(RoomMember& member, const Properties& changes) {
  const auto answer = ReadByteAs<VoteAnswer>(changes, ANSWER_KEY);
  if (!answer) return;
  if (&member != _voteCaller) OnVoteAnswerUpdated.Raise(*answer);
  // None is what starting and closing a vote write, so it is no reason to count again.
  if (answer != VoteAnswer::None) UpdateVote();
}

void VoteManager::UpdateVote() {
  if (!IsVoting()) return;
  const int accepted = GetVoteCount(VoteAnswer::Accept);
  const int declined = GetVoteCount(VoteAnswer::Decline);
  // Once all have answered, the result is due at once, without waiting for the timer.
  if (accepted + declined >= GetVotingPlayerCount()) return HandleVoteEnd();
  OnVoteAnswersUpdated.Raise(accepted, declined);
}

void VoteManager::OnFrame() {
  if (!IsVoting()) return;
  const float timeLeft = _voteEndTime - NetworkClock::GetNetworkUnscaledTime();
  if (timeLeft <= 0) return HandleVoteEnd();
  // A share of the whole duration: 0.5 when half the time is left.
  OnVoteTimerUpdated.Raise(timeLeft / VOTE_DURATION);
}

// Leaving drops the vote without acting on any result.
void VoteManager::OnLeftRoom() {
  if (IsVoting()) CloseVote();
}

// Its result

void VoteManager::HandleVoteEnd() {
  // Silence is consent.
  const int inFavour = GetVoteCount(VoteAnswer::Accept) + GetVoteCount(VoteAnswer::None);
  // More than half must be in favour, and the division rounds down: 3 players need 2 and 4 need 3.
  // With 2 players a single decline is enough, as 1 > 1 fails.
  const bool isAccepted = inFavour > GetVotingPlayerCount() / 2;
  // A result that fails must not leave the vote running, to end again in every frame.
  Guarded(*this, [&] {
    isAccepted ? HandleVoteAccepted(_currentVoteType) : HandleVoteDeclined(_currentVoteType);
  });
  // Comes after the result, which still needs the vote type that this resets.
  CloseVote();
}

// The type is reset before the event, so a listener that asks for the current vote finds none.
void VoteManager::CloseVote() {
  _currentVoteType = VoteType::None;
  OnVoteTypeUpdated.Raise(VoteType::None);
  SetLocalVoteAnswer(VoteAnswer::None);
}

// What the data byte means depends on the type: a LevelID for StartLevel, a trigger's index for
// the two mole level votes. The other cases do not read it.
void VoteManager::HandleVoteAccepted(VoteType type) const {
  if (!game) return;
  if (GameManager::isGamePaused) game->Pause();
  switch (type) {
    case VoteType::StartLevel:
      if (LevelEntrance* entrance = HubManager::GetLevelEntrance(LevelID{_additionalVoteData}))
        entrance->ApplyStartPlatform();
      break;
    case VoteType::RestartLevel: game->networkGameManager->SendRestartLevel(); break;
    case VoteType::ExitLevel: game->networkGameManager->SendGoToHub(); break;
    case VoteType::StartBoss:
      if (BossBase::currentBoss) BossBase::currentBoss->TriggerBossVoteTeleporter();
      break;
    case VoteType::EnterMoleLevel:
    case VoteType::ExitMoleLevel:
      if (LevelTransitionTrigger* transition = GetVotedTransition()) transition->EnterLevel();
      break;
    case VoteType::None:
    case VoteType::KickPlayer: break;
  }
}

// Only votes tied to a level entrance or a transition trigger have something to call off; for the
// other types a refusal changes nothing here.
void VoteManager::HandleVoteDeclined(VoteType type) const {
  if (type == VoteType::StartLevel) {
    if (LevelEntrance* entrance = HubManager::GetLevelEntrance(LevelID{_additionalVoteData}))
      entrance->ForceLocalPlayerToExitPlatform();
  } else if (type == VoteType::EnterMoleLevel || type == VoteType::ExitMoleLevel) {
    if (LevelTransitionTrigger* transition = GetVotedTransition()) transition->DeclineLevelEnter();
  }
}

}  // namespace Qel
