// A pedestal of the lobby: one party member's bear in its outfit, lit while someone stands there,
// with a name panel that floats over it on the screen.
#pragma once

#include "engine/audio/Audio.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class BearCosmetics;
class LobbyBearPlatformUI;
class LobbyManager;
class RoomMember;

class LobbyBearPlatform : public QelBehaviour {
 public:
  enum class LobbyBearReadyStatus { Hidden, NotReady, Ready };

  /// What a pedestal shows. A copy: the member is the only thing it refers to.
  struct LobbyBearData {
    bool isEnabled = false;
    std::string playerName;
    std::string outfitCode;
    bool isHost = false;
    bool isRemotePlayer = false;
    LobbyBearReadyStatus readyStatus = LobbyBearReadyStatus::Hidden;
    Ref<RoomMember> roomPlayer;
  };

  static void Describe(Type<LobbyBearPlatform>& type);
  void OnCreate() override;
  void OnLateFrame() override;

  /// Without `forceOverride`, the bear and its outfit are only touched when they change.
  void UpdateBearData(const LobbyBearData& newData, bool forceOverride);
  void EnableBear(bool enable);
  void SetBearOutfit(const std::string& outfitCode);

  const LobbyBearData& GetBearData() const { return _currentBearData; }
  bool IsShowingBear() const { return _currentBearData.isEnabled; }
  BearCosmetics& GetBearCosmetics() const { return *bearCosmetics; }

 private:
  LobbyBearData _currentBearData;
  Ref<LobbyManager> lobbyManager;
  Ref<BearCosmetics> bearCosmetics;
  Ref<Object> platformLight;
  Ref<LobbyBearPlatformUI> platformUI;
  Ref<Object> uiAnchor;
  AudioEvent joinSoundEvent;
};

}  // namespace Qel
