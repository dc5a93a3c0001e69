/*
 * Ties the network layer's callbacks to the state a party shares through room properties. The
 * master writes the save, the settings and the kick list; members take them in through
 * OnRoomPropertiesChanged, which joining also calls by hand. Leaving a room clears the save and
 * settings. A disconnect outside the lobby leads to a rejoin attempt or to loading a level, and
 * its message is kept until the hub has loaded. The kick flag, set before leaving, steers each of
 * these last steps.
 */
#include "game/online/session/QELMultiplayerManager.h"

#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/content/Assets.h"
#include "engine/net/Net.h"
#include "engine/platform/Cipher.h"
#include "engine/platform/Storage.h"
#include "engine/render/Texture.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/save/SaveManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/menus/windows/DisconnectMessageUI.h"
#include "game/online/lobby/LobbyManager.h"
#include "game/online/overlay/MultiplayerUI.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/services/GamesServiceManager.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {
namespace {

constexpr int LEAST_MEDIUM_PING = 50;  // milliseconds
constexpr int LEAST_BAD_PING = 150;
constexpr float KICK_CHECK_DELAY = 0.2f;  // seconds after joining
constexpr float KICK_GRACE = 2;           // seconds in which a kicked player leaves by themselves

bool IsTimeout(DisconnectCause cause) {
  return cause == DisconnectCause::ServerTimeout || cause == DisconnectCause::ClientTimeout;
}

/// The user ids of everyone who was kicked from this room.
std::vector<std::string> Blacklist() {
  // Outside a room, or before anyone was kicked, the list is empty, so callers can search it
  // without a check.
  if (!Net::IsInRoom()) return {};
  return Net::CurrentRoom()
      ->GetProperties()
      .Get<std::vector<std::string>>(QELMultiplayerManager::ROOM_PROPERTY_BLACKLIST_KEY)
      .value_or(std::vector<std::string>());
}

}  // namespace

void QELMultiplayerManager::Describe(Type<QELMultiplayerManager>& type) {
  type.Field("playersColors", &QELMultiplayerManager::playersColors)
      .Field("goodPingSprite", &QELMultiplayerManager::goodPingSprite)
      .Field("mediumPingSprite", &QELMultiplayerManager::mediumPingSprite)
      .Field("badPingSprite", &QELMultiplayerManager::badPingSprite);
}

RoomOptions QELMultiplayerManager::PartyRoomOptions() {
  // The time to live is in milliseconds, hence the factor of 1000.
  return {.maxMembers = QELSessionManager::DEFAULT_MAX_PLAYER_COUNT,
          .memberTimeToLive = QELSessionManager::PLAYER_TIMEOUT_IN_SECONDS * 1000,
          .masterOnlyKeys = {QELSessionManager::ROOM_PROPERTY_PLAYER_LIST_DATA,
                             QELSessionManager::ROOM_PROPERTY_LEVEL_LOADING_DATA,
                             ROOM_PROPERTY_HOST_SAVE_KEY, ROOM_PROPERTY_PARTY_SETTINGS_KEY,
                             ROOM_PROPERTY_BLACKLIST_KEY, ROOM_PROPERTY_GAME_STARTED_KEY,
                             ROOM_PROPERTY_GAME_STARTED_AT_KEY}};
}

void QELMultiplayerManager::OnCreate() {
  instance = this;
  Net::AddListener(*this);
  LevelLoader::OnLevelLoaded.Subscribe(this,
                                       &QELMultiplayerManager::RequestDisconnectMessageDisplay);
  UpdateLocalPlayerName();
}

// Names and colours

std::string QELMultiplayerManager::GetLocalPlayerName() {
  const GamesServiceManager* service = GamesServiceManager::instance;
  return service && service->IsLoggedIn() ? service->GetDisplayName() : GetPlayerGuestName();
}

std::string QELMultiplayerManager::GetPlayerGuestName() {
  std::string name = Preferences::GetText(GUEST_NAME_PLAYER_PREF_KEY);
  // An empty stored name counts as none. A draw of 42 gives Bear#00042, stored at once so that
  // later calls return the same name.
  if (name.empty()) {
    name = fmt::format("{}{:05}", GUEST_NAME_PREFIX, Random().Range(1, 99'999));
    Preferences::SetText(GUEST_NAME_PLAYER_PREF_KEY, name);
  }
  return name;
}

void QELMultiplayerManager::UseInstallationIdentity() {
  // Sixteen random bytes become 32 hex digits. An existing key is never replaced, since a seat
  // held under it could not be taken back with a new one.
  if (!Preferences::Has(SEAT_KEY_PLAYER_PREF_KEY)) {
    std::string key;
    for (const uint8_t byte : Cipher::RandomBytes(16)) key += fmt::format("{:02x}", byte);
    Preferences::SetText(SEAT_KEY_PLAYER_PREF_KEY, key);
  }
  Net::SetUserId(SaveManager::GetSaveGuid(), Preferences::GetText(SEAT_KEY_PLAYER_PREF_KEY));
}

Color QELMultiplayerManager::GetPlayerColor(int slotIndex) {
  // Slots wrap round the list: with the four default colours, slot 5 takes index 1. A negative
  // slot, an empty list or a missing instance gives white.
  if (instance && slotIndex >= 0 && !instance->playersColors.empty())
    return instance->playersColors[slotIndex % Count(instance->playersColors)];
  Log::Warning("Invalid slot index: {}", slotIndex);
  return COLOR_WHITE;
}

const std::shared_ptr<Texture>& QELMultiplayerManager::GetPingIcon(int milliseconds) const {
  // The worst range is tested first: 150 and up is bad, 50 to 149 medium, anything lower good.
  if (milliseconds >= LEAST_BAD_PING) return badPingSprite;
  return milliseconds >= LEAST_MEDIUM_PING ? mediumPingSprite : goodPingSprite;
}

// What the party shares

void QELMultiplayerManager::OnJoinedRoom() {
  // Solo play has a room too, and must not load the multiplayer overlay or share a save.
  if (Net::IsOfflineMode()) return;
  QELUtils::Invoke(*this, KICK_CHECK_DELAY, [this] { LeaveIfKicked(); });
  MultiplayerUI::LoadMultiplayerUI();
  // Treats all that the room already holds as just changed, so a late joiner takes in the host's
  // save and settings too.
  OnRoomPropertiesChanged(Properties(Net::CurrentRoom()->GetProperties()));
  SetHostSavedData();
  SetPartySettings(PartySettings::GetDefaultSettings());
}

void QELMultiplayerManager::OnRoomPropertiesChanged(const Properties& changes) {
  if (const auto json = changes.Get<std::string>(ROOM_PROPERTY_HOST_SAVE_KEY))
    ReceiveHostSave(*json);
  if (const auto json = changes.Get<std::string>(ROOM_PROPERTY_PARTY_SETTINGS_KEY))
    ReceivePartySettings(*json);
  if (changes.contains(ROOM_PROPERTY_BLACKLIST_KEY)) {
    // The first call acts on the master and concerns the others; the second lets each client check
    // itself.
    EnforceBlacklistSoon();
    LeaveIfKicked();
  }
}

void QELMultiplayerManager::SetHostSavedData() {
  if (!Net::IsMaster()) return;
  Net::CurrentRoom()->SetProperties(
      {{ROOM_PROPERTY_HOST_SAVE_KEY, SaveManager::GetCurrentSave().ToJson()}});
}

void QELMultiplayerManager::ReceiveHostSave(const std::string& json) {
  // Empty text drops the host's save without raising the event, while text that does not parse
  // leaves the earlier save in place.
  if (json.empty()) return _hostSave.reset();
  std::optional<SaveGame> save = SaveGame::FromJson(json);
  if (!save) return;
  _hostSave = std::move(save);
  OnHostSaveUpdated.Raise();
}

SaveGame& QELMultiplayerManager::GetHostSavedData() {
  // Do not keep this reference: the next save received and OnLeftRoom both replace or destroy what
  // it may point to. A host save that is empty is passed over for the local one.
  return _hostSave && !_hostSave->IsSaveEmpty() ? *_hostSave : SaveManager::GetCurrentSave();
}

void QELMultiplayerManager::SetPartySettings(const PartySettings& newSettings) {
  // Unchanged settings are not sent again, so the call made on joining sends nothing while the
  // defaults still stand.
  if (!Net::IsMaster() || !newSettings.DidSettingsChange(partySettings)) return;
  partySettings = newSettings;
  Net::CurrentRoom()->SetProperties({{ROOM_PROPERTY_PARTY_SETTINGS_KEY, partySettings.ToJson()}});
}

void QELMultiplayerManager::ReceivePartySettings(const std::string& json) {
  if (json.empty()) {
    partySettings = PartySettings::GetDefaultSettings();
  } else if (const auto received = PartySettings::FromJson(json)) {
    partySettings = *received;
    OnPartySettingsUpdated.Raise(partySettings);
  }
}

void QELMultiplayerManager::OnMemberPropertiesChanged(RoomMember& member,
                                                      const Properties& changes) {
  if (const auto code = changes.Get<std::string>(PLAYER_PROPERTY_OUTFIT_KEY))
    ApplyOutfitChangeToRemotePlayer(member, *code);
}

void QELMultiplayerManager::ApplyOutfitChangeToRemotePlayer(const RoomMember& member,
                                                            const std::string& outfitCode) {
  if (member.IsLocal() || !session) return;
  if (auto* bear = session->playerListData.TryGetOwnedPlayerControllerFromRoomPlayer(&member))
    bear->UpdateOutfit(outfitCode);
}

// Kicks

void QELMultiplayerManager::KickPlayer(const RoomMember* member) {
  if (!Net::IsMaster() || !member || member->IsMaster()) return;
  // The property is written whole, so the earlier ids are read first and the new one is added to
  // them.
  std::vector<std::string> kicked = Blacklist();
  kicked.push_back(member->UserId());
  Net::CurrentRoom()->SetProperties({{ROOM_PROPERTY_BLACKLIST_KEY, NetValue::Of(kicked)}});
  Log::Info("You kicked {}", member->Nickname());
}

void QELMultiplayerManager::LeaveIfKicked() {
  const std::vector<std::string> kicked = Blacklist();
  for (const std::string& userId : kicked) Log::Info("{} is in blacklist", userId);
  // This may run from a delayed call after the room is gone. The list is then empty and the method
  // returns here, before CurrentRoom is used.
  if (!Contains(kicked, Net::LocalMember().UserId())) return;

  const std::string& room = Net::CurrentRoom()->Name();
  if (!IsBlacklistedFromRoom(room)) _blacklistedRooms.push_back(room);
  // Must be set before leaving, because OnLeftRoom reads it to decide whether to go on to a full
  // disconnect.
  _isDisconnectedBecauseOfKick = true;
  Net::LeaveRoom(Seat::GiveUp);
}

// A game that has been tampered with, or has dropped out, does not leave by itself.
void QELMultiplayerManager::EnforceBlacklistSoon() {
  if (!Net::IsMaster()) return;
  const std::vector<std::string> kicked = Blacklist();
  for (const Ref<RoomMember> member : Net::CurrentRoom()->Members()) {
    if (member->IsLocal() || !Contains(kicked, member->UserId())) continue;
    // Both conditions are tested when the grace ends, as the Ref may be empty by then and another
    // member may have become master.
    const auto remove = [member] {
      if (member && Net::IsMaster()) Net::CurrentRoom()->Remove(*member);
    };
    // Real time is used, so a paused or slowed game does not stretch the grace.
    QELUtils::Invoke(*this, KICK_GRACE, remove, /*useTimeScale=*/false);
  }
}

bool QELMultiplayerManager::IsBlacklistedFromRoom(const std::string& roomName) const {
  return Contains(_blacklistedRooms, roomName);
}

// Leaving

void QELMultiplayerManager::DisconnectFromParty() {
  if (Net::IsConnected()) Net::Disconnect();
}

void QELMultiplayerManager::OnJoinRoomFailed(int, const std::string&) {
  // Outside the lobby this can be the rejoin that OnDisconnected began; disconnecting brings
  // control back there, with the attempt already spent.
  if (!LobbyManager::IsInLobby() && !Net::IsOfflineMode()) Net::Disconnect();
}

void QELMultiplayerManager::OnMemberLeft(RoomMember&) {
  // The check for being alone comes first: if it disconnects, there is no party left to clean up
  // for.
  if (DisconnectIfAloneInRoom() || !Net::IsMaster()) return;
  QELUtils::InvokeAfterFrames(*this, 1, PlayerTrigger::CleanupNullPlayersInAllTriggers);
}

bool QELMultiplayerManager::DisconnectIfAloneInRoom() {
  if (LobbyManager::IsInLobby() || !Net::IsInRoom() || Net::CurrentRoom()->MemberCount() > 1)
    return false;
  Log::Warning("You're alone in the room! Disconnecting.");
  // Set here because the disconnect below is the client's own, and ChooseDisconnectMessage leaves
  // the message alone for an intended one.
  _disconnectMessage = "network_error_alone";
  Net::Disconnect();
  return true;
}

void QELMultiplayerManager::OnLeftRoom() {
  partySettings = PartySettings::GetDefaultSettings();
  _hostSave.reset();
  // Raised after the reset, so listeners that call GetHostSavedData get the local save.
  OnHostSaveUpdated.Raise();
  if (_isDisconnectedBecauseOfKick) Net::Disconnect();
}

void QELMultiplayerManager::OnDisconnected(DisconnectCause cause) {
  if (LobbyManager::IsInLobby()) {
    // The lobby has its own messages, and may not have heard of this yet.
    QELUtils::InvokeAfterFrames(*this, 1, [this] { _isDisconnectedBecauseOfKick = false; });
    return;
  }
  Log::Info("Disconnected from party: {}", NameOf(cause));
  // The call that reconnects stands last, so it runs only after a timeout with no attempt behind
  // it. A second timeout finds the flag set, clears it and goes on to load a level.
  _isTryingToRejoin = IsTimeout(cause) && !_isTryingToRejoin && Net::ReconnectAndRejoin();
  if (_isTryingToRejoin) return;

  ChooseDisconnectMessage(cause);
  LevelLoader::LoadLevel(goToTitleScreenOnDisconnect ? "save_select" : "hub", 0, true, true);
  // Both flags are cleared only now, since the message and the level chosen above depend on them.
  goToTitleScreenOnDisconnect = false;
  _isDisconnectedBecauseOfKick = false;
}

void QELMultiplayerManager::ChooseDisconnectMessage(DisconnectCause cause) {
  const bool wasIntended = cause == DisconnectCause::None || cause == DisconnectCause::OwnRequest ||
                           goToTitleScreenOnDisconnect;
  // The kick is tested first, because it ends in a disconnect of the client's own and would
  // otherwise count as intended and show nothing.
  if (_isDisconnectedBecauseOfKick) {
    _disconnectMessage = "network_error_kicked";
  } else if (wasIntended) {
    return;
  } else if (IsTimeout(cause)) {
    _disconnectMessage = "network_error_timeout";
  } else {
    _disconnectMessage = cause == DisconnectCause::UserLimit ? "network_error_ccu" : NameOf(cause);
  }
}

void QELMultiplayerManager::RequestDisconnectMessageDisplay(const std::string& loadedLevel) {
  // A message chosen on the way to another level stays pending until the hub loads.
  if (loadedLevel != "hub" || _disconnectMessage.empty()) return;
  QELUtils::InvokeAfterFrames(*this, 1, [this] {
    // The message is taken and emptied only when there is a window to show it; otherwise it waits
    // for the next hub load.
    if (HubManager::instance && HubManager::instance->disconnectUI)
      HubManager::instance->disconnectUI->ShowMessage(std::exchange(_disconnectMessage, ""));
  });
}

}  // namespace Qel
