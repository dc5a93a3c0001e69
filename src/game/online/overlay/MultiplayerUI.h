// The overlay above online play: the network statistics, notices of members coming and going, of
// freed bears and of a boss fight that waits, and the vote window. It has a scene of its own,
// loaded for as long as a party lasts.
#pragma once

#include "engine/world/Routine.h"
#include "game/online/session/QelNetBehaviour.h"
#include "game/online/vote/VoteManager.h"

namespace Qel {

class BearCage;
class Canvas;
class Image;
class Text;
class TranslateUI;
class TranslateUIConst;
class VoteUI;

class MultiplayerUI : public QelNetBehaviour {
 public:
  static constexpr const char* SCENE_NAME = "ui_multiplayer";
  static constexpr int CONNECT_NOTIFICATION_DURATION_IN_SECONDS = 5;

  static void Describe(Type<MultiplayerUI>& type);
  static void LoadMultiplayerUI();
  static void UnloadMultiplayerUI();
  /// The player's setting.
  static void ShowNetworkStats(bool show);

  void ShowOpenCageMessage(const BearCage& openedCage, const RoomMember& openingPlayer);
  /// An empty list hides the notice.
  void ShowBossFightWaitFeedback(const std::vector<RoomMember*>& waitedPlayers);
  void ShowConnectNotification(const RoomMember& member, bool isConnected);
  void UpdateHostStatus();
  void OnPlayerCountChange();
  void OnPingChange(int newPing);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnMasterSwitched(RoomMember& master) override;
  void OnMemberEntered(RoomMember& member) override;
  void OnMemberLeft(RoomMember& member) override;

  static inline Ref<MultiplayerUI> instance;
  static inline bool showNetworkStats = false;

 private:
  void OnNetworkStart() override;
  void OnNetworkStop() override;
  void SubscribeToEvents();
  void UnsubscribeFromEvents();
  Routine UpdatePingLoop();
  Routine UpdateBandwidthDisplay();
  void UpdateVoteType(VoteManager::VoteType type);
  void DisplayVoteUI(bool pauseMenuOpen);

  Ref<Canvas> canvas;
  Ref<Object> networkStatsRoot;
  Ref<TranslateUI> hostStatusDisplay;
  Ref<Text> pingDisplay;
  Ref<Image> pingImage;
  Ref<TranslateUIConst> playerCountDisplay;
  Ref<Text> inBandwidthDisplay;
  Ref<Text> outBandwidthDisplay;
  Ref<Object> cageOpenNotification;
  Ref<Text> cageOpenText;
  Ref<VoteUI> voteNotificationUI;
  Ref<Object> bossFightWaitNotification;
  Ref<Text> bossFightWaitText;
  Ref<TranslateUIConst> connectNotification;

  bool _hasSeenVoteUI = false;
};

}  // namespace Qel
