// The overlay above online play. It has a scene of its own, which is loaded for as long as a party
// lasts.
#pragma once

#include "game/online/session/QelNetBehaviour.h"

namespace Qel {

class BearCage;
class VoteUI;

class MultiplayerUI : public QelNetBehaviour {
 public:
  void ShowOpenCageMessage(const BearCage& /*openedCage*/, const RoomMember& /*openingPlayer*/) {}
  static void ShowNetworkStats(bool show) { showNetworkStats = show; }
  static inline bool showNetworkStats = false;

  static void Describe(Type<MultiplayerUI>& type);
  static void LoadMultiplayerUI();
  static void UnloadMultiplayerUI();

  void OnCreate() override;

  static inline Ref<MultiplayerUI> instance;

 private:
  void OnNetworkStart() override;
  void OnNetworkStop() override { UnloadMultiplayerUI(); }
  void UpdateVoteType();
  void DisplayVoteUI(bool pauseMenuOpen);

  Ref<VoteUI> voteNotificationUI;
  bool _hasSeenVoteUI = false;
};

}  // namespace Qel
