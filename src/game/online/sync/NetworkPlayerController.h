// Keeps a bear in step across the room. Every client simulates every bear: the owner streams its
// inputs and occasional snapshots, and the others hand them to a RemoteBear. Health, emotes, spawn
// points and attacks between bears travel as remote calls, and the outfit as a member property.
#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/net/NetStream.h"
#include "game/online/session/QelNetBehaviour.h"
#include "game/online/sync/PlayerTickRecords.h"
#include "game/player/PlayerBearController.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {

class PlayerNametag;
class RemoteBear;
struct PartySettings;

class NetworkPlayerController : public QelNetBehaviour,
                                public INetObservable,
                                public IPlayerAttackDetector {
 public:
  static constexpr uint32_t NUMBER_OF_SERIALIZATION_BETWEEN_RECONCILIATION = 6;

  NetworkPlayerController();
  ~NetworkPlayerController() override;
  static void Describe(Type<NetworkPlayerController>& type);

  /// Ignores anyone but the owner, and numbers that are no emote.
  void RpcPlayEmote(uint8_t emote, uint8_t randomSeed, const MessageInfo& info);

  /// A `NetworkPlayerController*` travels as its view's id, and arrives null when there is no such
  /// bear.
  static Bytes Serialize(const NetworkPlayerController* controller);
  static NetworkPlayerController* Deserialize(ByteView bytes);

  /// Takes the owner's slot from the player list.
  void UpdatePlayerId();
  /// Publishes what the owner's bear wears.
  void SyncLocalPlayerOutfit();
  void UpdateOutfit(const std::string& outfitCode);
  void UpdatePlayersCollisions(const PartySettings& partySettings);
  /// A call has thrown the bear into the air on every client at once.
  void OnLaunchedByCall();
  void OnPlacedByCall();
  /// The owner's tick that a remote copy is showing; 0 for the local bear.
  uint32_t GetRemotePlayerRendererTickNumber() const;

  void OnLateFrame() override;
  void OnDestroy() override;
  void OnMemberLeft(RoomMember& member) override;
  void OnSerializeNetworkView(NetStream& stream, const MessageInfo& info) override;
  void OnAttackHit(PlayerAttackController& attackOrigin) override;

  static inline Event<NetworkPlayerController&> OnNewPlayerLoaded;
  static inline Event<NetworkPlayerController&> OnPlayerLeaveGame;
  Event<int> OnPlayerIdUpdated;

  bool IsOwnedBy(const RoomMember& member) const;

  Ref<PlayerBearController> playerController;
  int playerId = 0;  // the owner's slot
  Ref<PlayerNametag> nametagDisplay;
  /// What is seen of the bear. On a remote copy it is no child of the bear.
  Ref<Object> playerRenderer;

 private:
  void OnNetworkStart() override;
  void OnNetworkStop() override;
  void StartAsOwner();
  void StartAsCopy(const RoomMember* owner);

  void OnLocalPlayerPreTick();
  void SendTicks(NetStream& stream);
  void SendHealth(int health);
  void SendEmote(EmoteName emote, uint8_t randomSeed);
  void SendSpawn();

  void RpcUpdatePlayerHealth(uint8_t health, const MessageInfo& info);
  void RpcSetSpawn(Vec3 position, uint8_t yaw, const MessageInfo& info);
  void SendAttackedByOtherPlayer(NetworkPlayerController* attacker, const MessageInfo& info);

  std::unique_ptr<RemoteBear> _copy;  // for everyone but the owner

  // For the owner
  PlayerStateSerializationBuffer localSerializationBuffer;
  uint32_t _playerTickNumber = 0;
  uint32_t _serializationNumber = 0;
  uint32_t _nextReconciliationSerialization = 0;
  bool _shouldUpdateOutfitOnSerialization = false;
};

}  // namespace Qel
