// What a party shares beyond its player list: names and colours, the host's save and settings, and
// the kick list. It lasts the whole run, and also sees a player home when the connection is lost.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/net/RoomListener.h"
#include "game/core/QelBehaviour.h"
#include "game/core/save/SaveGame.h"
#include "game/online/session/PartySettings.h"

namespace Qel {

class Texture;

class QELMultiplayerManager : public QelBehaviour, public IRoomListener {
 public:
  static constexpr const char* PLAYER_PROPERTY_OUTFIT_KEY = "Outfit";
  static constexpr const char* PLAYER_PROPERTY_READY_KEY = "Ready";
  static constexpr const char* PLAYER_PROPERTY_VOTE_ANSWER_KEY = "VoteAnswer";
  static constexpr const char* PLAYER_PROPERTY_BOSS_READY = "BossReady";
  static constexpr const char* ROOM_PROPERTY_GAME_STARTED_KEY = "GameStarted";
  /// When the host set the party off, on the relay's clock.
  static constexpr const char* ROOM_PROPERTY_GAME_STARTED_AT_KEY = "GameStartedAt";
  static constexpr const char* ROOM_PROPERTY_VOTE_TYPE_KEY = "VoteType";
  static constexpr const char* ROOM_PROPERTY_VOTE_DATA_KEY = "VoteData";
  static constexpr const char* ROOM_PROPERTY_VOTE_CALLER_KEY = "VoteCaller";
  static constexpr const char* ROOM_PROPERTY_VOTE_TIME_KEY = "VoteTime";
  static constexpr const char* ROOM_PROPERTY_HOST_SAVE_KEY = "HostSave";
  static constexpr const char* ROOM_PROPERTY_PARTY_SETTINGS_KEY = "PartySettings";
  static constexpr const char* ROOM_PROPERTY_BLACKLIST_KEY = "Blacklist";
  static constexpr const char* GUEST_NAME_PLAYER_PREF_KEY = "guestName";
  static constexpr const char* GUEST_NAME_PREFIX = "Bear#";
  static constexpr const char* SEAT_KEY_PLAYER_PREF_KEY = "seatKey";

  static void Describe(Type<QELMultiplayerManager>& type);
  /// What a party's room is created with: held seats, and the keys that only its host may write.
  static RoomOptions PartyRoomOptions();

  // Names and colours

  static void UpdateLocalPlayerName() { localPlayerName = GetLocalPlayerName(); }
  /// The games service's name when signed in, else the guest name.
  static std::string GetLocalPlayerName();
  /// Made up once for each installation.
  static std::string GetPlayerGuestName();
  static Color GetPlayerColor(int slotIndex);
  /// The relay knows the player by this installation's id, run after run, and so does a party's
  /// kick list. The key that takes back a held seat is made once too, and kept beside it.
  static void UseInstallationIdentity();
  const std::shared_ptr<Texture>& GetPingIcon(int milliseconds) const;

  // What the host decides. For anyone else the setters do nothing.

  void SetHostSavedData();
  /// The local save until the host's has come.
  SaveGame& GetHostSavedData();
  static const PartySettings& GetPartySettings() { return partySettings; }
  static void SetPartySettings(const PartySettings& newSettings);
  void KickPlayer(const RoomMember* member);

  // Leaving

  void DisconnectFromParty();
  /// From the kick until the disconnect that follows it has been reported to every listener.
  bool HasBeenKickedFromParty() const { return _isDisconnectedBecauseOfKick; }
  bool IsBlacklistedFromRoom(const std::string& roomName) const;

  void OnCreate() override;
  void OnJoinedRoom() override;
  void OnJoinRoomFailed(int code, const std::string& message) override;
  void OnLeftRoom() override;
  void OnDisconnected(DisconnectCause cause) override;
  void OnMemberEntered(RoomMember&) override { EnforceBlacklistSoon(); }
  void OnMasterSwitched(RoomMember&) override { EnforceBlacklistSoon(); }
  void OnMemberLeft(RoomMember& member) override;
  void OnRoomPropertiesChanged(const Properties& changes) override;
  void OnMemberPropertiesChanged(RoomMember& member, const Properties& changes) override;

  static inline Ref<QELMultiplayerManager> instance;
  static inline std::string localPlayerName;
  static inline Event<> OnHostSaveUpdated;
  static inline Event<const PartySettings&> OnPartySettingsUpdated;

  bool goToTitleScreenOnDisconnect = false;

 private:
  void ReceiveHostSave(const std::string& json);
  static void ReceivePartySettings(const std::string& json);
  static void ApplyOutfitChangeToRemotePlayer(const RoomMember& member,
                                              const std::string& outfitCode);
  void LeaveIfKicked();
  void EnforceBlacklistSoon();
  bool DisconnectIfAloneInRoom();
  void ChooseDisconnectMessage(DisconnectCause cause);
  void RequestDisconnectMessageDisplay(const std::string& loadedLevel);

  static inline PartySettings partySettings;

  std::vector<Color> playersColors{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 235 / 255.0f, 4 / 255.0f}};
  std::shared_ptr<Texture> goodPingSprite;
  std::shared_ptr<Texture> mediumPingSprite;
  std::shared_ptr<Texture> badPingSprite;

  std::optional<SaveGame> _hostSave;
  std::string _disconnectMessage;  // a text key, waiting to be shown in the hub
  bool _isTryingToRejoin = false;  // stays set after a rejoin: a room gets one attempt
  bool _isDisconnectedBecauseOfKick = false;
  std::vector<std::string> _blacklistedRooms;
};

}  // namespace Qel
