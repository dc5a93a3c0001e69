/*
 * Takes the player from opening the lobby to the party setting off. Showing the lobby switches
 * this object on, which makes it a network listener; creating or joining a party then acts at once
 * or leaves a callback for when the master server answers. Ready marks and the start flag travel
 * as member and room properties: ready marks begin a countdown on each client that sees them, the
 * master's countdown writes the flag, and a client that receives the flag runs StartGame. The
 * pedestals are filled from the session's player list, and the exit cutscene copies its bears from
 * them.
 */
#include "game/online/lobby/LobbyManager.h"

#include "engine/base/Enum.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/net/Net.h"
#include "engine/net/RoomMember.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CutsceneAnimationController.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/save/SaveManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/ui/UINavManager.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/catalogue/OutfitCodeGenerator.h"
#include "game/levels/hub/HubManager.h"
#include "game/online/lobby/LobbyUIManager.h"
#include "game/online/lobby/NetworkMachineController.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/travel/PlayerSpawner.h"

namespace Qel {
namespace {

using MM = QELMultiplayerManager;
using ReadyStatus = LobbyBearPlatform::LobbyBearReadyStatus;

// Used both to pad a new code and to check a typed one, so the two cannot drift apart.
constexpr int INVITE_CODE_LENGTH = 5;
// The fewest slots that are refreshed online, and the slot number from which extra pedestals are
// counted.
constexpr int SHOWN_PEDESTALS = 4;

bool IsOnMasterServer() { return Net::State() == NetState::OnMasterServer; }

bool IsReady(const RoomMember& member) {
  // A member who has not published the property yet counts as not ready.
  return member.GetProperties().Get<bool>(MM::PLAYER_PROPERTY_READY_KEY).value_or(false);
}

std::string LocalOutfitCode() {
  return OutfitCodeGenerator::EncodeOutfitStringV2(SaveManager::GetCurrentSave().GetPlayerOutfit());
}

/// How many times the party has changed scene since it formed.
int LevelLoadsCount(const Properties& roomProperties) {
  const auto text =
      roomProperties.Get<std::string>(QELSessionManager::ROOM_PROPERTY_LEVEL_LOADING_DATA);
  const auto data = text ? LevelLoader::LevelLoadingData::Parse(*text) : std::nullopt;
  // Missing or unreadable data counts as 0, which OnJoinedRoom takes to mean that the party has
  // not left the hub.
  return data ? data->newLevelLoadsCount : 0;
}

}  // namespace

void LobbyManager::Describe(Type<LobbyManager>& type) {
  using Self = LobbyManager;
  type.Field("lobbyCamera", &Self::lobbyCamera)
      .Field("uiManager", &Self::uiManager, Required)
      .Field("bearPlatforms", &Self::bearPlatforms)
      .Field("additionalBearPlatformsRoot", &Self::additionalBearPlatformsRoot)
      .Field("additionalBearPlatformTemplate", &Self::additionalBearPlatformTemplate)
      .Field("lobbyExitCutscene", &Self::lobbyExitCutscene)
      .Field("exitCutsceneBears", &Self::exitCutsceneBears)
      .Field("exitCutscenePlayerNamesDisplay", &Self::exitCutscenePlayerNamesDisplay)
      .Operation("ShowLobbyScene", &Self::ShowLobbyScene)
      .Operation("CreateNewParty", &Self::CreateNewParty)
      .Operation("ExitNetwork", &Self::ExitNetwork)
      .Operation("HandleOnPlayLobbyCutscene", &Self::HandleOnPlayLobbyCutscene)
      .Operation("HandleOnStopLobbyCutscene", &Self::HandleOnStopLobbyCutscene);
}

// The lobby starts switched off, and so takes no network events until ShowLobbyScene turns it on.
void LobbyManager::AwakeAfterSingleton() { GetObject().SetActive(false); }

void LobbyManager::OnEnable() {
  Net::AddListener(*this);
  // Paired with the Unsubscribe in OnDisable, so the player list redraws the pedestals only while
  // the lobby is active.
  if (session) session->OnPlayerListUpdated.Subscribe(this, &LobbyManager::UpdateBearsInLobby);
  Net::SetNickname(MM::localPlayerName);
  MM::UseInstallationIdentity();
}

void LobbyManager::OnDisable() {
  Net::RemoveListener(*this);
  if (session) session->OnPlayerListUpdated.Unsubscribe(this);
}

void LobbyManager::OnFrame() {
  // A party's bears arrive in the world behind the lobby, and wait there until the start.
  if (_isInLobby && localPlayer && localPlayer->IsActive()) localPlayer->SetActive(false);
}

// Showing

void LobbyManager::ShowLobbyScene(bool show) {
  // The view cuts to and from the lobby camera instead of gliding; HandleOnPlayLobbyCutscene turns
  // smoothing back on.
  if (cameraManager) cameraManager->EnableSmoothTransition(false);
  if (lobbyCamera) {
    lobbyCamera->priority = show ? LOBBY_CAMERA_PRIORITY : 0;
    lobbyCamera->GetObject().SetActive(show);
  }
  _isInLobby = show;
  if (show) {
    // Switching the object on comes before the steps below, so the network listener is in place by
    // the time the main screen can be used.
    GetObject().SetActive(true);
    MM::UpdateLocalPlayerName();
    uiManager->GoToMainScreen();
    if (HubManager::instance) HubManager::instance->LoadClimbChallenge(false);
    return;
  }
  if (navManager) navManager->ShowCursor(false);
  // Hiding ends a frame later in FinishHiding, which also hands the player back to the machine.
  if (NetworkMachineController::instance)
    QELUtils::InvokeAfterFrames(*this, 1, [this] { FinishHiding(); });
}

void LobbyManager::FinishHiding() {
  // Out of the service's way first: a new solo room is made inside the machine's call.
  GetObject().SetActive(false);
  // Looked up again because a frame has passed since ShowLobbyScene tested it.
  if (NetworkMachineController::instance)
    NetworkMachineController::instance->OnPlayerExitMachine(QELSessionManager::IsOnline());
}

// Connecting, creating and joining

void LobbyManager::ConnectToMasterServer() {
  // The relay's application id is a setting that the client reads as it says hello.
  Net::Connect(_targetRegionCode);
  RaiseState(LobbyState::ConnectingToService);
}

void LobbyManager::ExitNetwork() { Net::Disconnect(); }

void LobbyManager::CreateNewParty() {
  if (IsOnMasterServer()) return CreateRoom();
  // Set before connecting, so that it is in place when OnConnectedToMaster runs it.
  _onConnectedToMasterCallback = [this] { CreateRoom(); };
  _isTryingToCreateRoom = true;
  ConnectToMasterServer();
}

void LobbyManager::CreateRoom() {
  // The code doubles as the room's name, which is why a joining player needs nothing else to find
  // the party.
  _currentPartyInviteCode = GenerateRandomPartyInviteCode();
  // The name may have changed since the lobby was opened.
  Net::SetNickname(MM::localPlayerName);
  Net::CreateRoom(_currentPartyInviteCode, MM::PartyRoomOptions());
  RaiseState(LobbyState::CreatingRoom);
}

void LobbyManager::TryJoinPartyWithCode(const std::string& inviteCode) {
  // Kept for OnJoinRoomFailed, which uses it to rejoin.
  _currentPartyInviteCode = inviteCode;
  const std::optional<int> value = ParseInt(inviteCode);
  // A code of the wrong length or one that is not a number is dropped without raising any state.
  if (inviteCode.size() != INVITE_CODE_LENGTH || !value) return;
  if (MM::instance && MM::instance->IsBlacklistedFromRoom(inviteCode))
    return RaiseState(LobbyState::JoiningRoomFailed, "network_error_kicked");

  // The remainder is the id of the region the code was made in: a code with remainder 1 leads to
  // "eu", and one with remainder 4 to "us". ConnectToMasterServer reads the result.
  _targetRegionCode = GetRegionCodeFromId(*value % REGION_COUNT);
  _isTryingToCreateRoom = false;
  if (IsOnMasterServer()) return JoinRoom(inviteCode);
  // The code is copied into the callback, since the caller's string may be gone by the time the
  // connection is made.
  _onConnectedToMasterCallback = [this, inviteCode] { JoinRoom(inviteCode); };
  ConnectToMasterServer();
}

void LobbyManager::JoinRoom(const std::string& roomName) {
  RaiseState(LobbyState::JoiningRoom);
  Net::SetNickname(MM::localPlayerName);
  Net::JoinRoom(roomName);
}

void LobbyManager::RaiseState(LobbyState state, const std::string& message) {
  OnLobbyStateUpdated.Raise(state, message);
}

// Codes and regions

const std::map<std::string, LobbyManager::RegionData>& LobbyManager::RegionsData() {
  // The ids are carried inside invite codes, so renumbering a region would send players who enter
  // an existing code to the wrong one. They must also stay below REGION_COUNT, or the remainder
  // could not give them back.
  static const std::map<std::string, RegionData> regions{{"asia", {"Asia", 0}},
                                                         {"eu", {"Europe", 1}},
                                                         {"sa", {"South America", 2}},
                                                         {"tr", {"Turkey", 3}},
                                                         {"us", {"USA, East", 4}}};
  return regions;
}

std::string LobbyManager::GetRegionCodeFromId(int regionId) {
  for (const auto& [code, region] : RegionsData()) {
    if (region.id == regionId) return code;
  }
  // An id that is not in the table falls back to Europe.
  return "eu";
}

int LobbyManager::GetRegionIdFromCode(const std::string& regionCode) {
  const auto found = RegionsData().find(regionCode);
  return found == RegionsData().end() ? FALLBACK_REGION_ID : found->second.id;
}

std::string LobbyManager::GenerateRandomPartyInviteCode() {
  // On the master server the code is the region's id plus a multiple of REGION_COUNT, which
  // TryJoinPartyWithCode undoes with a remainder. In any other state there is no region to record,
  // and the number is simply random.
  const int value =
      Net::IsConnected() && IsOnMasterServer() && !Net::IsOfflineMode()
          ? GetRegionIdFromCode(Net::Region()) + REGION_COUNT * Random().Range(1, CODES_PER_REGION)
          : Random().Range(1, MAX_CODE_VALUE);
  // Pads with zeros on the left, so 42 becomes "00042" and passes the length check when it is
  // typed in.
  return fmt::format("{:0{}}", value, INVITE_CODE_LENGTH);
}

std::string LobbyManager::GetErrorMessageFromCode(int returnCode,
                                                  const std::string& fallbackMessage) {
  // The code is shown as a signed 16-bit number, while the switch below compares its low 16 bits
  // unsigned. Both -2 and 65534 are therefore shown as -2 and compared as 65534.
  std::string text = ReplaceAll(LanguageManager::GetText("ui_network_error_format"), "{code}",
                                std::to_string(static_cast<int16_t>(returnCode)));
  const char* key = nullptr;
  switch (returnCode & 0xFFFF) {
    case RefusalCode::USER_LIMIT: key = "network_error_ccu"; break;
    case RefusalCode::NO_SUCH_ROOM: key = "network_error_game_not_found"; break;
    case RefusalCode::ROOM_CLOSED: key = "network_error_closed"; break;
    default: break;
  }
  // A known refusal is explained by its text key; for any other code the service's own message
  // fills the gap.
  if (key) {
    LanguageManager::TryReplaceVariable(text, "message", key);
  } else {
    text = ReplaceAll(text, "{message}", fallbackMessage);
  }
  return text;
}

// What the service says

void LobbyManager::OnConnectedToMaster() {
  // Offline mode leaves the callback waiting, as there is no real master server to create or join
  // a room on.
  if (Net::IsOfflineMode() || !_onConnectedToMasterCallback) return;
  // The member is emptied before the callback runs, so a later connection does not repeat the
  // request.
  std::exchange(_onConnectedToMasterCallback, nullptr)();
}

void LobbyManager::OnCreateRoomFailed(int code, const std::string& message) {
  // Raised before the disconnect, so the reason for the refusal is out first. OnDisconnected adds
  // no second message for a disconnect of our own.
  RaiseState(LobbyState::CreatingRoomFailed, GetErrorMessageFromCode(code, message));
  _isTryingToCreateRoom = false;
  Net::Disconnect();
}

void LobbyManager::OnJoinRoomFailed(int code, const std::string& message) {
  // The seat still belongs to this player, so the room is rejoined by the same code. The
  // connection is kept and no failure is raised.
  if (code == RefusalCode::SEAT_IS_HELD) {
    Net::RejoinRoom(_currentPartyInviteCode);
    return;
  }
  RaiseState(LobbyState::JoiningRoomFailed, GetErrorMessageFromCode(code, message));
  _isTryingToCreateRoom = false;
  Net::Disconnect();
}

void LobbyManager::OnDisconnected(DisconnectCause cause) {
  const bool wasKicked = MM::instance && MM::instance->HasBeenKickedFromParty();
  // Leaving on purpose and offline mode are not failures, but a kick is reported below whatever
  // the cause.
  const bool isFailure = cause != DisconnectCause::None && cause != DisconnectCause::OwnRequest &&
                         !Net::IsOfflineMode();
  if (isFailure || wasKicked) {
    // Any other cause is told by its name, which the texts also have as a key.
    std::string message = wasKicked                                  ? "network_error_kicked"
                          : cause == DisconnectCause::UserLimit      ? "network_error_ccu"
                          : cause == DisconnectCause::NameResolution ? "network_error_dns"
                                                                     : std::string(NameOf(cause));
    RaiseState(LobbyState::ConnectingFailed, message);
  }
  // Forgets the region taken from the last invite code, so that it does not decide where the next
  // party is created.
  _targetRegionCode.clear();
  _isTryingToCreateRoom = false;
}

void LobbyManager::OnJoinedRoom() {
  if (Net::IsOfflineMode()) return;
  RaiseState(LobbyState::InLobby);
  UpdateBearsInLobby();
  // The ready mark is reset on entry, so one set in an earlier party cannot count towards this
  // countdown.
  Net::LocalMember().SetProperties({{MM::PLAYER_PROPERTY_OUTFIT_KEY, LocalOutfitCode()},
                                    {MM::PLAYER_PROPERTY_READY_KEY, false}});
  _isTryingToCreateRoom = false;

  // Back by code into a party that has started but not yet left the hub.
  const Properties& room = Net::CurrentRoom()->GetProperties();
  // The start flag may have been set before this client joined, so it is read from the room here
  // instead of waiting for a change. Once the party has changed scene the count is above 0 and the
  // hub's start is skipped.
  if (room.Get<bool>(MM::ROOM_PROPERTY_GAME_STARTED_KEY).value_or(false) &&
      LevelLoadsCount(room) == 0)
    StartGame();
}

void LobbyManager::OnLeftRoom() {
  StopStartCountdown();
  UpdateLocalPlayerReadyState(false);
}

void LobbyManager::OnMemberEntered(RoomMember&) {
  uiManager->UpdateLobbyStartingText(0);
  UpdateBearsInLobby();
}

void LobbyManager::OnMemberLeft(RoomMember& member) {
  // The master alone clears the leaver's mark, so the clients do not all write the same property.
  if (Net::IsMaster()) UpdatePlayerReadyState(member, false);
  // The party that agreed to start is no longer the same, so the countdown ends and the master
  // opens the room again.
  StopStartCountdown();
  UpdateBearsInLobby();
}

void LobbyManager::OnRoomPropertiesChanged(const Properties& changes) {
  // The one place where a running lobby learns of the start. The master comes through here as
  // well, since MarkGameStarted only writes the property.
  if (changes.Get<bool>(MM::ROOM_PROPERTY_GAME_STARTED_KEY).value_or(false)) StartGame();
}

void LobbyManager::OnMemberPropertiesChanged(RoomMember& member, const Properties& changes) {
  if (session) {
    if (const QELPlayerSessionData* data = session->playerListData.GetPlayerData(&member))
      UpdateBearLobbyData(*data);
  }
  // Tests whether the ready property is among the changes, not whether it is true: a player who
  // takes the mark back must also get here, so that the countdown stops.
  if (changes.Get<bool>(MM::PLAYER_PROPERTY_READY_KEY)) TryBeginStartCountdown();
}

// Ready, and the countdown

void LobbyManager::UpdateLocalPlayerReadyState(bool ready) {
  UpdatePlayerReadyState(Net::LocalMember(), ready);
}

void LobbyManager::UpdatePlayerReadyState(RoomMember& member, bool ready) {
  member.SetProperties({{MM::PLAYER_PROPERTY_READY_KEY, ready}});
}

bool LobbyManager::AreAllPlayersReady() {
  // In an event lobby the master's mark alone decides.
  if (QELSessionManager::IsEventLobby()) return Net::Master() && IsReady(*Net::Master());
  const std::vector<RoomMember*> active = QELSessionManager::GetActivePlayersInRoom();
  // A player alone in the room never starts the countdown, however ready.
  if (active.size() <= 1) return false;
  return std::ranges::all_of(active, [](const RoomMember* member) { return IsReady(*member); });
}

int LobbyManager::GetReadyPlayerCount() {
  if (!Net::IsInRoom() || Net::CurrentRoom()->MemberCount() < 2 || !session) return 0;
  return static_cast<int>(std::ranges::count_if(QELSessionManager::GetActivePlayersInRoom(),
                                                [](const RoomMember* m) { return IsReady(*m); }));
}

void LobbyManager::TryBeginStartCountdown() {
  if (!AreAllPlayersReady()) {
    StopStartCountdown();
  } else if (!_startCountdownRoutine.IsRunning()) {
    BeginStartCountdown();
  }
}

void LobbyManager::BeginStartCountdown() {
  _startCountdownRoutine.Stop();
  _startCountdownRoutine = StartRoutine(StartCountdown());
  // Closes the room to newcomers while the count runs; StopStartCountdown opens it again.
  if (Net::IsMaster()) Net::CurrentRoom()->SetOpen(false);
}

void LobbyManager::StopStartCountdown() {
  _startCountdownRoutine.Stop();
  _startCountdownRoutine = {};
  // Tells the listeners that no countdown is showing. It is raised even when none was running.
  OnLobbyCountdownTick.Raise(0);
  // OnLeftRoom also calls this, when there may be no room left to open.
  if (Net::IsMaster() && Net::IsInRoom()) Net::CurrentRoom()->SetOpen(true);
}

Routine LobbyManager::StartCountdown() {
  // Raises each second from START_TIMER down to 1; a timer of 3 would give 3, 2, 1 and end after
  // three seconds. The 0 is left to StopStartCountdown.
  for (int seconds = START_TIMER; seconds > 0; --seconds) {
    OnLobbyCountdownTick.Raise(seconds);
    co_await Seconds(1);
  }
  // Every client counts for itself, but only the master's count starts the game; the others wait
  // for the room property.
  if (Net::IsMaster()) MarkGameStarted();
}

void LobbyManager::MarkGameStarted() {
  if (Net::IsMaster())
    Net::CurrentRoom()->SetProperties(
        {{MM::ROOM_PROPERTY_GAME_STARTED_KEY, true},
         {MM::ROOM_PROPERTY_GAME_STARTED_AT_KEY, Net::ServerTimestamp()}});
}

void LobbyManager::StartGame() {
  if (!Net::IsInRoom()) return;
  ShowLobbyScene(false);
  // Every screen shows the party setting off at one moment, timed from the host's start.
  const std::optional<int> startedAt =
      Net::CurrentRoom()->GetProperties().Get<int>(MM::ROOM_PROPERTY_GAME_STARTED_AT_KEY);
  // The clock returns the seconds since the host's start: a client that hears of it 1500 ms late
  // begins at 1.5 instead of 0. Without a start time the cutscene simply plays from its beginning.
  if (lobbyExitCutscene && startedAt) {
    lobbyExitCutscene->PlayAnimationOnClock(
        [at = *startedAt] { return static_cast<float>(Net::MillisecondsSince(at)) / 1000; });
  } else if (lobbyExitCutscene) {
    lobbyExitCutscene->PlayAnimation();
  }
  if (PlayerSpawner* spawner = PlayerSpawner::GetDefaultSpawner()) spawner->SpawnAllPlayers();
}

// Pedestals

void LobbyManager::UpdateBearsInLobby() {
  // Offline there is no player list, so the first pedestal shows the local player from the save
  // and the others are switched off.
  if (!QELSessionManager::IsOnline()) {
    for (size_t i = 0; i < bearPlatforms.size(); ++i) {
      if (!bearPlatforms[i]) continue;
      LobbyBearPlatform::LobbyBearData data = _disabledBearData;
      if (i == 0)
        data = {
            .isEnabled = true, .playerName = MM::localPlayerName, .outfitCode = LocalOutfitCode()};
      bearPlatforms[i]->UpdateBearData(data, false);
    }
    return;
  }
  if (!MM::instance || !session) return;
  const QELPlayerListData& players = session->playerListData;
  // Slots count from 0. With a highest slot of 5 this gives 6; with a highest slot of 1 it stays
  // at 4, so that the free pedestals 2 and 3 are refreshed as well.
  const int shown = std::max(players.GetHighestSlotNumber() + 1, SHOWN_PEDESTALS);
  for (int slot = 0; slot < shown; ++slot) {
    if (slot >= static_cast<int>(bearPlatforms.size())) {
      if (!additionalBearPlatformTemplate || !additionalBearPlatformsRoot) break;
      // Slots are visited in rising order and one pedestal is added at a time, which keeps a
      // pedestal's index equal to its player's slot.
      bearPlatforms.push_back(CreateAdditionalBearPlatform(slot).Get<LobbyBearPlatform>());
    }
    if (const QELPlayerSessionData* data = players.TryGetPlayerDataFromSlot(slot)) {
      UpdateBearLobbyData(*data);
    } else if (bearPlatforms[slot]) {
      bearPlatforms[slot]->UpdateBearData(_disabledBearData, false);
    }
  }
}

// Each extra pedestal takes a place of its own among the root's children, in turn.
Object& LobbyManager::CreateAdditionalBearPlatform(int slot) {
  const Object& root = *additionalBearPlatformsRoot;
  // Slot 4 takes the first place. With three places, slot 7 gives (7 - 4) % 3 = 0 and shares the
  // first one again. A root without children serves as the place itself.
  const Object& place =
      root.ChildCount() > 0 ? root.Child((slot - SHOWN_PEDESTALS) % root.ChildCount()) : root;
  Object& created = Instantiate(additionalBearPlatformTemplate->GetObject(), place.Position(),
                                place.Rotation(), additionalBearPlatformsRoot);
  created.SetName(fmt::format("Bear {0} Platform", slot + 1));
  created.SetActive(true);
  return created;
}

void LobbyManager::UpdateBearLobbyData(const QELPlayerSessionData& playerData) {
  if (!MM::instance) return;
  RoomMember* member = playerData.GetRoomPlayer();
  const int slot = playerData.GetSlot();
  // OnMemberPropertiesChanged calls this directly, so a slot may come in before UpdateBearsInLobby
  // has made a pedestal for it.
  if (!member || slot < 0 || slot >= static_cast<int>(bearPlatforms.size()) || !bearPlatforms[slot])
    return;
  const Properties& properties = member->GetProperties();
  bearPlatforms[slot]->UpdateBearData(
      {.isEnabled = true,
       .playerName = member->Nickname(),
       .outfitCode = properties.Get<std::string>(MM::PLAYER_PROPERTY_OUTFIT_KEY).value_or(""),
       .isHost = member->IsMaster(),
       .isRemotePlayer = !member->IsLocal(),
       .readyStatus = IsReady(*member) ? ReadyStatus::Ready : ReadyStatus::NotReady,
       .roomPlayer = member},
      false);
}

// The exit cutscene

void LobbyManager::HandleOnPlayLobbyCutscene(float machineOpenDelay) {
  if (NetworkMachineController::instance)
    NetworkMachineController::instance->OpenDiaphragm(true, machineOpenDelay);
  std::vector<std::string> names;
  // Bears and pedestals are paired by index, so the shorter list sets the limit.
  const size_t count = std::min(bearPlatforms.size(), exitCutsceneBears.size());
  for (size_t i = 0; i < count; ++i) {
    const LobbyBearPlatform* platform = bearPlatforms[i];
    BearCosmetics* bear = exitCutsceneBears[i];
    if (!platform || !bear) continue;
    // Set for empty pedestals too, so that a cutscene bear without a player is hidden.
    bear->GetObject().SetActive(platform->IsShowingBear());
    if (!platform->IsShowingBear()) continue;
    // Copies what the pedestal's bear is wearing, which saves decoding the outfit code a second
    // time.
    bear->SetOutfit(platform->GetBearCosmetics().GetAllEquippedItems());
    names.push_back(platform->GetBearData().playerName);
  }
  UpdateExitCutscenePlayerNamesDisplay(names);
  if (cameraManager) cameraManager->EnableSmoothTransition(true);
}

void LobbyManager::HandleOnStopLobbyCutscene() {
  if (NetworkMachineController::instance)
    NetworkMachineController::instance->OpenDiaphragm(false, 0);
}

std::string LobbyManager::JoinPlayerNames(const std::vector<std::string>& names) {
  // No names give an empty text, and a single name stands without any joining words.
  if (names.size() <= 1) return names.empty() ? "" : names[0];
  std::string text = names.size() <= 2   ? "{player1} and {player2}"
                     : names.size() == 3 ? "{player1}, {player2} and {player3}"
                                         : "{player1}, {player2}, {player3} and {player4}";
  for (size_t n = 0; n < names.size(); ++n)
    text = ReplaceAll(text, fmt::format("{{player{}}}", n + 1), names[n]);
  return text;
}

void LobbyManager::UpdateExitCutscenePlayerNamesDisplay(const std::vector<std::string>& names) {
  if (exitCutscenePlayerNamesDisplay)
    exitCutscenePlayerNamesDisplay->SetText(JoinPlayerNames(names));
}

}  // namespace Qel
