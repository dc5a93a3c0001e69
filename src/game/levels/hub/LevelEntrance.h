// A platform in the hub from which one player starts a level for the whole room. The client that
// decides for its view seats the first bear to step on, whose owner gets the level card; once the
// start is agreed, every bear is put on an anchor and sent off.
#pragma once

#include <cstdint>

#include "engine/audio/Audio.h"
#include "game/levels/hub/LevelID.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class Animator;
class BearTrophy;
class NetView;
class NetworkPlayerController;
class RoomMember;
class VirtualCamera;
struct MessageInfo;

class LevelEntrance : public PlayerTrigger {
 public:
  using LevelID = Qel::LevelID;

  static void Describe(Type<LevelEntrance>& type);
  void OnStart() override;

  // Of the entrance's animator: a bear sits ready, and the party is sent off.
  static constexpr const char* ReadyAnimParam = "ready";
  static constexpr const char* FireAnimParam = "fire";

  void OnFrame() override;

  /// By the host's save.
  bool IsUnlocked() const;
  bool IsSelectingLevel() const { return _activePlayer && !_isStartingLevel; }
  bool IsStartingLevel() const { return _isStartingLevel; }

  /// The card's start button. In a party it calls a vote.
  void TryStartPlatform();
  /// Every client may call this; only the one that decides is heard.
  void ApplyStartPlatform();
  /// Does nothing unless it is the local player who is seated.
  void ForceLocalPlayerToExitPlatform();

  const Object& GetPlayerAnchor(int playerIndex) const;
  void EnableTrigger(bool state);

 protected:
  /// Runs on every client, with the bears on their anchors.
  virtual void OnStartAnim() = 0;
  /// Since the deciding client sent the start: in a room on the relay's clock, so that every
  /// screen reaches each step of it at one moment, however late the call came and however slowly
  /// the game runs there; alone, in game time.
  float SecondsSinceStart() const;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;

  void RpcHandleActivePlayerRequest(NetworkPlayerController* requester, const MessageInfo& info);
  void RpcSetNewActivePlayer(NetworkPlayerController* newPlayer, const MessageInfo& info);
  void RpcEjectActivePlayer(const MessageInfo& info);
  void RpcApplyStartPlatform(const MessageInfo& info);
  bool MayDecide(const RoomMember& sender) const;

  bool IsLevelBuilt() const;
  void Seat(NetworkPlayerController& player);
  void RemoveActivePlayer();
  void GatherBears() const;
  Routine LoadLevelWhenDue();
  void SetPlatformCameraActive(bool active);
  void PlaceTrophies() const;
  void PlaceTrophyIfEarned(int bearId, float angle) const;

  Ref<NetView> networkView;
  LevelID targetLevel = LevelID::None;
  int unlockCondition = 0;  // freed bears
  Ref<Animator> entranceAnimator;
  Ref<VirtualCamera> platformCamera;
  std::vector<Ref<Object>> playerAnchors;  // by slot
  Ref<BearTrophy> trophyTemplate;
  float trophySpawnRadius = 2;
  AudioEvent readySoundEvent;
  AudioEvent cancelSoundEvent;

  Ref<NetworkPlayerController> _activePlayer;
  bool _isStartingLevel = false;
  int32_t _startTimestamp = 0;  // on the relay's clock
  float _startTime = 0;         // game time
};

}  // namespace Qel
