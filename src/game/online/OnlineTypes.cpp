/*
 * Adds the online behaviours to the type registry that the caller passes in, with one call per
 * class. The calls stand in groups for session, sync, vote, overlay and lobby. Each class is named
 * as a template argument, so its definition has to come from one of the headers included here.
 */
#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/online/lobby/KickConfirmUI.h"
#include "game/online/lobby/LobbyBearPlatform.h"
#include "game/online/lobby/LobbyBearPlatformUI.h"
#include "game/online/lobby/LobbyManager.h"
#include "game/online/lobby/LobbyUIManager.h"
#include "game/online/lobby/NetworkMachineController.h"
#include "game/online/lobby/PartySettingsUI.h"
#include "game/online/overlay/MultiplayerEventCallback.h"
#include "game/online/overlay/MultiplayerUI.h"
#include "game/online/overlay/NetworkGameManager.h"
#include "game/online/overlay/NetworkVehicleController.h"
#include "game/online/overlay/PlayersProximityBarrier.h"
#include "game/online/overlay/PlayersProximityController.h"
#include "game/online/session/NetworkQuickLauncher.h"
#include "game/online/session/OfflineModeManager.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/sync/NetworkBandwidthController.h"
#include "game/online/sync/NetworkClock.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/online/sync/NetworkRigidbody.h"
#include "game/online/sync/PlayerNametag.h"
#include "game/online/vote/VoteTrigger.h"
#include "game/online/vote/VoteUI.h"

namespace Qel {

void RegisterOnlineTypes(TypeRegistry& types) {
  types.Add<QELSessionManager>();
  types.Add<OfflineModeManager>();
  types.Add<QELMultiplayerManager>();
  types.Add<NetworkQuickLauncher>();

  types.Add<NetworkClock>();
  types.Add<NetworkBandwidthController>();
  types.Add<NetworkPlayerController>();
  types.Add<PlayerNametag>();
  types.Add<NetworkRigidbody>();

  // VoteManager and BossVoteTeleporter have no include of their own name above and come in through
  // another header, so dropping an include that looks unneeded can break these lines.
  types.Add<VoteManager>();
  types.Add<VoteTrigger>();
  types.Add<BossVoteTeleporter>();
  types.Add<VoteUI>();

  types.Add<MultiplayerUI>();
  types.Add<NetworkGameManager>();
  types.Add<MultiplayerEventCallback>();
  types.Add<NetworkVehicleController>();
  types.Add<PlayersProximityController>();
  types.Add<PlayersProximityBarrier>();
  // Stands with the overlay types although its header is in the lobby folder; look here before
  // adding it to the lobby group a second time.
  types.Add<KickConfirmUI>();

  types.Add<LobbyManager>();
  types.Add<LobbyUIManager>();
  types.Add<LobbyBearPlatform>();
  types.Add<LobbyBearPlatformUI>();
  types.Add<PartySettingsUI>();
  types.Add<NetworkMachineController>();
}

}  // namespace Qel
