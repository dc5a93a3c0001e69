/*
 * Plays one bear in two roles, chosen by who created its view. On the creator's client the bear's
 * own events fill a tick buffer and trigger remote calls; on the others a RemoteBear takes in what
 * arrives. OnNetworkStart settles the role, and from then on _copy tells it: set for a remote
 * bear, null for the local one. Each pre-tick may add to the buffer, and each send empties it and
 * starts the next one at the following tick. What comes in is checked against the creator of the
 * bear it speaks for.
 */
#include "game/online/sync/NetworkPlayerController.h"

#include "engine/net/Net.h"
#include "engine/world/Type.h"
#include "game/core/GameLayers.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/catalogue/OutfitCodeGenerator.h"
#include "game/online/lobby/LobbyManager.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/sync/NetworkBandwidthController.h"
#include "game/online/sync/NetworkCompressor.h"
#include "game/online/sync/PlayerNametag.h"
#include "game/online/sync/RemoteBear.h"
#include "game/player/PlayerAttackController.h"

namespace Qel {
namespace {

constexpr const char* OUTFIT_KEY = QELMultiplayerManager::PLAYER_PROPERTY_OUTFIT_KEY;

// Read afresh at each use, so a change of the party settings already counts for the next hit.
PlayerAttackMode AttackMode() { return QELMultiplayerManager::GetPartySettings().playerAttackMode; }

}  // namespace

NetworkPlayerController::NetworkPlayerController() = default;
NetworkPlayerController::~NetworkPlayerController() = default;

void NetworkPlayerController::Describe(Type<NetworkPlayerController>& type) {
  using Self = NetworkPlayerController;
  type.Extends<QelNetBehaviour>()
      .Field("playerController", &Self::playerController, Required)
      .Field("nametagDisplay", &Self::nametagDisplay)
      .Field("playerRenderer", &Self::playerRenderer)
      .With(RemoteCall("RpcUpdatePlayerHealth", &Self::RpcUpdatePlayerHealth))
      .With(RemoteCall("RpcPlayEmote", &Self::RpcPlayEmote))
      .With(RemoteCall("RpcSetSpawn", &Self::RpcSetSpawn))
      .With(RemoteCall("SendAttackedByOtherPlayer", &Self::SendAttackedByOtherPlayer));
}

Bytes NetworkPlayerController::Serialize(const NetworkPlayerController* controller) {
  return ByteWriter().I32(controller ? controller->View().Id() : 0).Take();
}

// The id is looked up on the receiving client, so a bear that is already gone there arrives as
// null. SendAttackedByOtherPlayer tests for that.
NetworkPlayerController* NetworkPlayerController::Deserialize(ByteView bytes) {
  const NetView* view = Net::FindView(ByteReader(bytes).I32());
  return view ? view->Get<NetworkPlayerController>() : nullptr;
}

// Life

// By creator: the view's control passes to the master when its owner drops, and anyone can take it.
bool NetworkPlayerController::IsOwnedBy(const RoomMember& member) const {
  return View().CreatorActorNumber() == member.ActorNumber();
}

// The role must be settled before the nametag is shown, since _copy decides that.
// OnNewPlayerLoaded is raised before the slot is looked up here, so its listeners cannot count on
// playerId yet.
void NetworkPlayerController::OnNetworkStart() {
  const RoomMember* owner = View().Owner();
  if (owner) {
    if (session) session->RegisterPlayerObject(*owner, *this);
    GetObject().SetName("NetworkPlayer_" + owner->Nickname());
  }
  GetObject().KeepAcrossLoads();
  IsOwnedBy(Net::LocalMember()) ? StartAsOwner() : StartAsCopy(owner);

  // Applied once by hand, because the subscription only reports later changes.
  UpdatePlayersCollisions(QELMultiplayerManager::GetPartySettings());
  QELMultiplayerManager::OnPartySettingsUpdated.Subscribe(
      this, &NetworkPlayerController::UpdatePlayersCollisions);
  OnNewPlayerLoaded.Raise(*this);
  UpdatePlayerId();
  if (nametagDisplay) nametagDisplay->ShowNametag(_copy != nullptr);
}

void NetworkPlayerController::StartAsOwner() {
  PlayerBearController& bear = *playerController;
  // A local bear left from before gives way to this one. The comparison keeps a bear that already
  // is the local player from destroying itself.
  if (localPlayer && localPlayer != playerController) Destroy(localPlayer->GetObject());
  bear.SetLocalPlayer();

  if (bear.cosmeticsController) {
    // The outfit is published from the equipped items, so the setup has to come first. Subscribing
    // last means that changes raised during the setup ask for no second send.
    bear.cosmeticsController->SetupPlayer();
    SyncLocalPlayerOutfit();
    // A change of outfit is many changes of items, and goes out once.
    bear.cosmeticsController->onEquipmentChanged.Subscribe(
        this, [this] { _shouldUpdateOutfitOnSerialization = true; });
  }
  bear.OnPreTick.Subscribe(this, &NetworkPlayerController::OnLocalPlayerPreTick);
  bear.OnPlayerHealthUpdated.Subscribe(this, &NetworkPlayerController::SendHealth);
  bear.OnPlayEmote.Subscribe(this, &NetworkPlayerController::SendEmote);
  bear.OnSpawnSet.Subscribe(this, &NetworkPlayerController::SendSpawn);
}

void NetworkPlayerController::StartAsCopy(const RoomMember* owner) {
  if (owner) {
    // Read from the member's properties, so a client that comes in later can dress the bear
    // without a call being repeated. With no published outfit the bear stays as it is.
    if (const auto code = owner->GetProperties().Get<std::string>(OUTFIT_KEY)) UpdateOutfit(*code);
  }
  _copy = std::make_unique<RemoteBear>(*playerController, playerRenderer);
}

void NetworkPlayerController::OnNetworkStop() {
  if (!playerController) return;
  // Handlers are removed by the subscriber's address, so the copy's needs a call of its own. The
  // copy itself stays alive, because OnDestroy still needs it to remove the model.
  playerController->OnPreTick.Unsubscribe(this);
  if (!_copy) return;
  playerController->OnPreTick.Unsubscribe(_copy.get());
}

void NetworkPlayerController::OnMemberLeft(RoomMember& member) {
  if (IsOwnedBy(member)) OnPlayerLeaveGame.Raise(*this);
  QelNetBehaviour::OnMemberLeft(member);
}

void NetworkPlayerController::OnDestroy() {
  // The model of a remote bear is no child of it and would outlive it.
  if (_copy) _copy->DestroyModel();
}

void NetworkPlayerController::OnLateFrame() {
  if (_copy) _copy->PlaceModel();
}

// Looks

void NetworkPlayerController::UpdatePlayerId() {
  const RoomMember* owner = View().Owner();
  const QELPlayerSessionData* entry =
      session ? session->playerListData.GetPlayerData(owner) : nullptr;
  // Without an entry in the player list the slot keeps its last value and no event is raised, but
  // the name is still refreshed.
  if (entry) playerId = entry->GetSlot();
  if (owner && nametagDisplay) nametagDisplay->SetPlayerName(owner->Nickname(), playerId);
  if (entry) OnPlayerIdUpdated.Raise(playerId);
}

void NetworkPlayerController::SyncLocalPlayerOutfit() {
  const BearCosmetics* cosmetics = playerController->cosmeticsController;
  // The outfit goes into the local member's properties, so a remote bear must stop here, or its
  // clothes would be published as the local player's.
  if (_copy || !cosmetics) return;
  Net::LocalMember().SetProperties(
      {{OUTFIT_KEY, OutfitCodeGenerator::EncodeOutfitStringV2(cosmetics->GetAllEquippedItems())}});
}

void NetworkPlayerController::UpdateOutfit(const std::string& outfitCode) {
  if (BearCosmetics* cosmetics = playerController->cosmeticsController)
    cosmetics->SetOutfit(OutfitCodeGenerator::DecodeOutfitString(outfitCode));
}

void NetworkPlayerController::UpdatePlayersCollisions(const PartySettings& partySettings) {
  playerController->IgnoreLayer(LAYER_PLAYER, !partySettings.playerCollisions);
}

// The stream

void NetworkPlayerController::OnLaunchedByCall() {
  if (_copy) _copy->OnLaunched();
}

void NetworkPlayerController::OnPlacedByCall() {
  if (_copy) _copy->OnPlaced();
}

uint32_t NetworkPlayerController::GetRemotePlayerRendererTickNumber() const {
  return _copy ? _copy->ReplayedTick() : 0;
}

void NetworkPlayerController::OnLocalPlayerPreTick() {
  // Offline the tick number stands still and nothing is gathered, as only a send empties the
  // buffer.
  if (Net::IsOfflineMode()) return;
  localSerializationBuffer.InsertLocalTickInputChanges(playerController->inputController,
                                                       ++_playerTickNumber);
  // The number only moves at a send, so this is always the first tick of a buffer.
  if (_serializationNumber < _nextReconciliationSerialization) return;
  localSerializationBuffer.InsertReconciliationData(*playerController);
  // The first buffer has a snapshot at send number 0 and sets the next to 6, so the buffers of
  // sends 1 to 5 go without.
  _nextReconciliationSerialization =
      _serializationNumber + NUMBER_OF_SERIALIZATION_BETWEEN_RECONCILIATION;
}

void NetworkPlayerController::OnSerializeNetworkView(NetStream& stream, const MessageInfo& info) {
  // A skipped write leaves the buffer as it is, and its ticks go out with the next one.
  if (LobbyManager::IsInLobby() || NetworkBandwidthController::IsBandwidthLimitReached()) return;
  // Data from a client that merely controls the view is dropped here.
  if (!isNetworkStarted || !IsOwnedBy(info.sender)) return;
  if (stream.IsWriting()) {
    SendTicks(stream);
  } else if (_copy) {
    _copy->Receive(stream.Read<PlayerStateSerializationBuffer>());
  }
}

void NetworkPlayerController::SendTicks(NetStream& stream) {
  if (!localSerializationBuffer.IsEmpty()) stream.Write(localSerializationBuffer);
  // If tick 120 was the last one recorded, the new buffer starts at 121, the number the next
  // pre-tick will take. The snapshot is matched to its record by this number. It moves on even
  // when the buffer was empty and nothing was written.
  localSerializationBuffer = {.startTickNumber = _playerTickNumber + 1};
  ++_serializationNumber;
  if (std::exchange(_shouldUpdateOutfitOnSerialization, false)) SyncLocalPlayerOutfit();
}

// Remote calls

void NetworkPlayerController::SendHealth(int health) {
  // One byte carries the health, so it has to lie within 0..255.
  Rpc(RpcTarget::Others, &NetworkPlayerController::RpcUpdatePlayerHealth,
      static_cast<uint8_t>(health));
}

void NetworkPlayerController::RpcUpdatePlayerHealth(uint8_t health, const MessageInfo& info) {
  // A call that arrives before this bear has started finds no copy and is dropped.
  if (IsOwnedBy(info.sender) && _copy) _copy->ReceiveHealth(health);
}

void NetworkPlayerController::SendEmote(EmoteName emote, uint8_t randomSeed) {
  Rpc(RpcTarget::Others, &NetworkPlayerController::RpcPlayEmote, static_cast<uint8_t>(emote),
      randomSeed);
}

void NetworkPlayerController::RpcPlayEmote(uint8_t emote, uint8_t randomSeed,
                                           const MessageInfo& info) {
  if (IsOwnedBy(info.sender) && emote <= EMOTE_COUNT)
    playerController->PlayEmote(static_cast<EmoteName>(emote), randomSeed);
}

void NetworkPlayerController::SendSpawn() {
  // Only the turn about the vertical axis is sent, and the receiver sets the other two angles to
  // zero.
  Rpc(RpcTarget::Others, &NetworkPlayerController::RpcSetSpawn, GetObject().Position(),
      AngleToByte(EulerAngles(GetObject().Rotation()).y));
}

void NetworkPlayerController::RpcSetSpawn(Vec3 position, uint8_t yaw, const MessageInfo& info) {
  if (!IsOwnedBy(info.sender)) return;
  playerController->SetPositionAndRotation(position, Euler(0, ByteToAngle(yaw), 0));
  // The spawn point is given as the bear's own object, so the bear has to be moved first. Copies
  // do not subscribe to OnSpawnSet, so this sends nothing back.
  playerController->SetSpawnPoint(GetObject());
}

void NetworkPlayerController::OnAttackHit(PlayerAttackController& attackOrigin) {
  const PlayerControllerBase& attackingBear = attackOrigin.GetOwner();
  // Each client simulates the blow, but only the one whose local bear struck reports it, so that
  // one hit makes one call. It goes through the victim's view to all, the sender included.
  if (AttackMode() == PlayerAttackMode::NoAttack || !attackingBear.IsLocalPlayer()) return;
  auto* attacker = attackingBear.Get<NetworkPlayerController>();
  if (attacker && attacker != this)
    Rpc(RpcTarget::All, &NetworkPlayerController::SendAttackedByOtherPlayer, attacker);
}

void NetworkPlayerController::SendAttackedByOtherPlayer(NetworkPlayerController* attacker,
                                                        const MessageInfo& info) {
  if (AttackMode() == PlayerAttackMode::NoAttack) return;
  // A member can report only the blows of its own bear.
  if (!attacker || !attacker->IsOwnedBy(info.sender)) return;
  PlayerBearController& victim = *playerController;
  if (victim.IsPlayerDead() || !victim.IsActive()) return;

  // An invulnerable bear takes no damage in Damage mode but is still knocked away by the other
  // branch.
  if (AttackMode() == PlayerAttackMode::Damage && !victim.IsInvulnerable()) {
    victim.DamagePlayer(&attacker->GetObject());
  } else {
    victim.ForceKnockPlayer(attacker->GetObject().Position());
  }
  if (_copy) _copy->OnStruck();
}

}  // namespace Qel
