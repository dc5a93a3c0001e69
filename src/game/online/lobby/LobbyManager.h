// Where a party gathers before it plays: creating a party or joining one by its invite code, the
// ready marks and the start countdown. Its object stays inactive until the lobby is shown, and it
// hears the room service only while active.
//
// An invite code is five digits; the code modulo 5 names the region of the party's relay.
#pragma once

#include <functional>
#include <map>

#include "engine/base/Event.h"
#include "engine/net/RoomListener.h"
#include "engine/world/Routine.h"
#include "game/core/SingletonBehavior.h"
#include "game/online/lobby/LobbyBearPlatform.h"

namespace Qel {

class BearCosmetics;
class CutsceneAnimationController;
class LobbyUIManager;
class QELPlayerSessionData;
class Text;
class VirtualCamera;

class LobbyManager : public SingletonBehavior<LobbyManager>, public IRoomListener {
 public:
  static constexpr int START_TIMER = 5;  // seconds
  static constexpr const char* OK_MESSAGE = "OK";
  static constexpr int REGION_COUNT = 5;
  static constexpr int MAX_CODE_VALUE = 99'999;
  static constexpr int CODES_PER_REGION = 19'999;
  static constexpr int FALLBACK_REGION_ID = 1;
  static constexpr int LOBBY_CAMERA_PRIORITY = 1001;

  struct RegionData {
    std::string name;
    int id = 0;
  };

  enum class LobbyState {
    None,
    ConnectingToService,
    InLobby,
    CreatingRoom,
    JoiningRoom,
    ConnectingFailed,
    CreatingRoomFailed,
    JoiningRoomFailed,
  };

  static void Describe(Type<LobbyManager>& type);

  static bool IsInLobby() { return instance && instance->_isInLobby; }

  void ShowLobbyScene(bool show);
  void CreateNewParty();
  /// A code that is not five digits is ignored.
  void TryJoinPartyWithCode(const std::string& inviteCode);
  void ExitNetwork();

  void UpdateLocalPlayerReadyState(bool ready);
  static void UpdatePlayerReadyState(RoomMember& member, bool ready);
  static bool AreAllPlayersReady();
  static int GetReadyPlayerCount();

  void TryBeginStartCountdown();
  void BeginStartCountdown();
  void StopStartCountdown();
  static void MarkGameStarted();
  void StartGame();

  // The pedestals and the exit cutscene

  void UpdateBearsInLobby();
  void UpdateBearLobbyData(const QELPlayerSessionData& playerData);
  void HandleOnPlayLobbyCutscene(float machineOpenDelay);
  void HandleOnStopLobbyCutscene();
  void UpdateExitCutscenePlayerNamesDisplay(const std::vector<std::string>& names);
  /// "A, B and C"; a lone name stands alone.
  static std::string JoinPlayerNames(const std::vector<std::string>& names);

  // Codes and regions

  static const std::map<std::string, RegionData>& RegionsData();
  static std::string GetRegionCodeFromId(int regionId);
  static int GetRegionIdFromCode(const std::string& regionCode);
  static std::string GenerateRandomPartyInviteCode();
  static std::string GetErrorMessageFromCode(int returnCode, const std::string& fallbackMessage);

  const std::string& GetCurrentPartyInviteCode() const { return _currentPartyInviteCode; }
  const std::vector<Ref<LobbyBearPlatform>>& GetBearPlatforms() const { return bearPlatforms; }
  bool IsCountdownRunning() const { return _startCountdownRoutine.IsRunning(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void OnConnectedToMaster() override;
  void OnDisconnected(DisconnectCause cause) override;
  void OnJoinedRoom() override;
  void OnCreateRoomFailed(int code, const std::string& message) override;
  void OnJoinRoomFailed(int code, const std::string& message) override;
  void OnLeftRoom() override;
  void OnMemberEntered(RoomMember& member) override;
  void OnMemberLeft(RoomMember& member) override;
  void OnRoomPropertiesChanged(const Properties& changes) override;
  void OnMemberPropertiesChanged(RoomMember& member, const Properties& changes) override;

  /// The state, and "OK" or an error's text or key.
  Event<LobbyState, const std::string&> OnLobbyStateUpdated;
  /// The seconds left; 0 when the countdown is stopped.
  Event<int> OnLobbyCountdownTick;
  Ref<LobbyUIManager> uiManager;

 protected:
  void AwakeAfterSingleton() override;

 private:
  void ConnectToMasterServer();
  void JoinRoom(const std::string& roomName);
  void CreateRoom();
  void RaiseState(LobbyState state, const std::string& message = OK_MESSAGE);
  void FinishHiding();
  Routine StartCountdown();
  Object& CreateAdditionalBearPlatform(int slot);

  Ref<VirtualCamera> lobbyCamera;
  std::vector<Ref<LobbyBearPlatform>> bearPlatforms;  // by slot
  Ref<Object> additionalBearPlatformsRoot;
  Ref<LobbyBearPlatform> additionalBearPlatformTemplate;
  Ref<CutsceneAnimationController> lobbyExitCutscene;
  std::vector<Ref<BearCosmetics>> exitCutsceneBears;  // by pedestal
  Ref<Text> exitCutscenePlayerNamesDisplay;

  const LobbyBearPlatform::LobbyBearData _disabledBearData{};
  std::function<void()> _onConnectedToMasterCallback;
  bool _isInLobby = false;
  bool _isTryingToCreateRoom = false;
  std::string _currentPartyInviteCode = "12345";
  RoutineHandle _startCountdownRoutine;
  std::string _targetRegionCode;  // empty: the first to answer
};

}  // namespace Qel
