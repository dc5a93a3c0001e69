/*
 * Lets one bear at a time sit at an entrance and sends the whole party into its level. The local
 * bear's touch becomes a request to the controlling machine, which answers with a call to all, so
 * that each machine keeps the same _activePlayer. TryStartPlatform then ejects the bear, asks for
 * a vote or starts at once. The start is broadcast too, and each machine plays OnStartAnim and
 * loads the level when the time since the shared start is up.
 */
#include "game/levels/hub/LevelEntrance.h"

#include "engine/animation/Animator.h"
#include "engine/base/Lists.h"
#include "engine/content/Scenes.h"
#include "engine/net/Net.h"
#include "engine/net/RoomMember.h"
#include "engine/physics/Collider.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/helpers/FastMath.h"
#include "game/core/helpers/VectorExtensions.h"
#include "game/core/progression/BearsData.h"
#include "game/core/save/SaveManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/menus/windows/LevelStartUI.h"
#include "game/online/session/QELNetUtils.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/online/vote/VoteManager.h"
#include "game/world/cages/BearTrophy.h"
#include "game/world/cages/RescueUnlocks.h"

namespace Qel {
namespace {

constexpr float TROPHY_ARC_ANGLE_IN_RAD = 1.2f;  // to either side
constexpr int CAMERA_PRIORITY = 200;
constexpr float EJECT_FORCE = 6;

// Seconds
constexpr float EJECT_DURATION = 0.5f, REARM_DELAY = 1;
// The opening shot is longer than the load delay, so it still holds the camera when loading
// begins.
constexpr float START_SHOT_DURATION = 10, START_BLEND = 0.1f, LOAD_DELAY = 4;

// Set in Seat and lifted in RemoveActivePlayer, by the same key.
constexpr const char* HUD_RULE = "start";

void CloseLevelCard() {
  if (HubManager::instance && HubManager::instance->levelStartUI)
    HubManager::instance->levelStartUI->CloseMenu();
}

}  // namespace

void LevelEntrance::Describe(Type<LevelEntrance>& type) {
  using Self = LevelEntrance;
  // The network view is required because the code uses it without a test; the animator, the camera
  // and the trophy template may be left empty.
  type.Extends<PlayerTrigger>()
      .Field("networkView", &Self::networkView, Required)
      .Field("targetLevel", &Self::targetLevel)
      .Field("unlockCondition", &Self::unlockCondition)
      .Field("entranceAnimator", &Self::entranceAnimator)
      .Field("platformCamera", &Self::platformCamera)
      .Field("playerAnchors", &Self::playerAnchors)
      .Field("trophyTemplate", &Self::trophyTemplate)
      .Field("trophySpawnRadius", &Self::trophySpawnRadius)
      .Field("readySoundEvent", &Self::readySoundEvent)
      .Field("cancelSoundEvent", &Self::cancelSoundEvent)
      .Operation("EnableTrigger", &Self::EnableTrigger)
      .With(RemoteCall("RpcHandleActivePlayerRequest", &Self::RpcHandleActivePlayerRequest))
      .With(RemoteCall("RpcSetNewActivePlayer", &Self::RpcSetNewActivePlayer))
      .With(RemoteCall("RpcEjectActivePlayer", &Self::RpcEjectActivePlayer))
      .With(RemoteCall("RpcApplyStartPlatform", &Self::RpcApplyStartPlatform));
}

void LevelEntrance::OnStart() {
  PlaceTrophies();
  SetPlatformCameraActive(false);
  EnableTrigger(true);
}

void LevelEntrance::OnFrame() {
  // Something else, such as a respawn, has set the seated bear free.
  if (IsSelectingLevel() && _activePlayer->playerController->IsActive())
    ForceLocalPlayerToExitPlatform();
}

// The condition is inclusive: with a value of 5, four saved bears keep the entrance shut and the
// fifth opens it.
bool LevelEntrance::IsUnlocked() const {
  return LevelBlocker::GetSavedBearsCountForUnlocks() >= unlockCondition;
}

bool LevelEntrance::IsLevelBuilt() const { return Scenes::IsListed(SceneNameOf(targetLevel)); }

// More players than anchors wrap round: with 4 anchors, player 5 gets anchor 1. A negative index
// or an empty list gives the entrance itself.
const Object& LevelEntrance::GetPlayerAnchor(int playerIndex) const {
  if (playerIndex < 0 || playerAnchors.empty()) return GetObject();
  return *playerAnchors[playerIndex % Count(playerAnchors)];
}

void LevelEntrance::EnableTrigger(bool state) { GetTrigger().SetEnabled(state); }

void LevelEntrance::SetPlatformCameraActive(bool active) {
  if (!platformCamera) return;
  platformCamera->priority = active ? CAMERA_PRIORITY : 0;
  platformCamera->GetObject().SetActive(active);
}

// Taking and leaving the seat

void LevelEntrance::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  // Each machine reacts to its own bear only, so one entry sends one request and not one per
  // player.
  if (_isStartingLevel || !IsUnlocked() || !enteringPlayer.IsLocalPlayer()) return;
  auto* player = enteringPlayer.Get<NetworkPlayerController>();
  if (!player || player == _activePlayer) return;
  QELNetUtils::SendRpcToFirstReachableController(
      *networkView, &LevelEntrance::RpcHandleActivePlayerRequest, player);
}

void LevelEntrance::RpcHandleActivePlayerRequest(NetworkPlayerController* requester,
                                                 const MessageInfo& info) {
  // A player can ask only for a bear of their own. A request that finds the seat taken or a vote
  // running is dropped without an answer, so the first to arrive keeps the seat.
  if (!requester || !requester->IsOwnedBy(info.sender)) return;
  if (_activePlayer || VoteManager::IsVoting()) return;
  networkView->Rpc(RpcTarget::All, &LevelEntrance::RpcSetNewActivePlayer, requester);
}

// The controller's word counts, but if there is none, or it cannot be reached, another sender is
// accepted. Without that the entrance would be stuck until a new controller took over.
bool LevelEntrance::MayDecide(const RoomMember& sender) const {
  const RoomMember* controller = networkView->Controller();
  return !controller || controller == &sender || !controller->IsReachable();
}

void LevelEntrance::RpcSetNewActivePlayer(NetworkPlayerController* newPlayer,
                                          const MessageInfo& info) {
  if (!MayDecide(info.sender)) return;
  // The old bear is let go first, so two are never seated at once. A null newPlayer just empties
  // the seat.
  RemoveActivePlayer();
  if (newPlayer) Seat(*newPlayer);
}

void LevelEntrance::Seat(NetworkPlayerController& player) {
  _activePlayer = player;
  PlayerBearController& bear = *player.playerController;
  const Object& anchor = GetPlayerAnchor(0);
  bear.SetPositionAndRotation(anchor.Position(), anchor.Rotation());
  // An inactive bear is the mark of a seated one: OnFrame takes an active bear in the seat as set
  // free and ejects it.
  bear.SetActive(false);
  // What follows, the card, the camera and the HUD, concerns only the player who sits here.
  if (!bear.IsLocalPlayer()) return;

  if (HubManager::instance) HubManager::instance->InitLevelUI(targetLevel);
  if (entranceAnimator) {
    entranceAnimator->SetBool(ReadyAnimParam, true);
    Audio::Post(readySoundEvent, GetObject());
  }
  SetPlatformCameraActive(true);
  game->SetRemovedPlayerUiRule(HUD_RULE, true);
  HubManager::lastPlatform = this;
  // Away from the hub there is no level card to ask first, as on the playground.
  if (!HubManager::instance) TryStartPlatform();
}

// Does nothing unless the local player has the seat. The seat is emptied by the call to all, while
// the card is closed on this machine only.
void LevelEntrance::ForceLocalPlayerToExitPlatform() {
  if (!_activePlayer || !_activePlayer->playerController->IsLocalPlayer()) return;
  networkView->Rpc(RpcTarget::All, &LevelEntrance::RpcEjectActivePlayer);
  CloseLevelCard();
}

void LevelEntrance::RpcEjectActivePlayer(const MessageInfo& info) {
  // The sender must own the bear in the seat, so a late message from the previous one does not
  // throw out its successor.
  if (_activePlayer && _activePlayer->IsOwnedBy(info.sender)) RemoveActivePlayer();
}

void LevelEntrance::RemoveActivePlayer() {
  if (!_activePlayer) return;
  // The seat is emptied before the bear is made active, and a repeated call finds nobody and
  // returns.
  PlayerBearController& bear = *std::exchange(_activePlayer, nullptr)->playerController;
  if (entranceAnimator) {
    entranceAnimator->SetBool(ReadyAnimParam, false);
    Audio::Post(cancelSoundEvent, GetObject());
  }

  bear.SetActive(true);
  bear.StopVelocity();
  // Pushes up and backwards: for an entrance facing +z the force is (0, 6, -6), for half a second.
  // The trigger comes back only after a full second, so the bear is not caught again on its way
  // out.
  bear.SetAdditionalForce((VEC_UP - GetObject().Forward()) * EJECT_FORCE, EJECT_DURATION);
  if (bear.IsLocalPlayer()) {
    game->SetRemovedPlayerUiRule(HUD_RULE, false);
    SetPlatformCameraActive(false);
  }

  // A collider that is switched off reports no exit, so the bear is struck off by hand.
  EnableTrigger(false);
  RemovePlayer(bear);
  QELUtils::Invoke(*this, REARM_DELAY, [this] { EnableTrigger(true); });
}

// Starting the level

void LevelEntrance::TryStartPlatform() {
  // The order of the cases matters: a level that is not listed is turned away before any vote is
  // asked for, and a running vote ends the attempt before a second one can be requested.
  if (!IsSelectingLevel()) return;
  if (!IsLevelBuilt()) {
    ForceLocalPlayerToExitPlatform();
    HubManager::ShowNotBuiltNotice();
  } else if (VoteManager::IsVoting() || !VoteManager::IsLocalPlayerAllowedToVote()) {
    ForceLocalPlayerToExitPlatform();
  } else if (VoteManager::IsVotingRequired()) {
    VoteManager::RequestNewVote(VoteManager::VoteType::StartLevel,
                                static_cast<uint8_t>(targetLevel));
  } else {
    ApplyStartPlatform();
  }
}

void LevelEntrance::ApplyStartPlatform() {
  // On machines other than the first reachable controller this does nothing, so the start is
  // broadcast once.
  if (QELNetUtils::IsFirstReachableController(networkView))
    networkView->Rpc(RpcTarget::All, &LevelEntrance::RpcApplyStartPlatform);
}

void LevelEntrance::RpcApplyStartPlatform(const MessageInfo& info) {
  if (!MayDecide(info.sender) || !IsLevelBuilt()) return;
  // From here on OnPlayerEnter turns new bears away.
  _isStartingLevel = true;
  // The time of sending, not of arrival, is kept, so machines that get the message at different
  // moments still count from the same one.
  _startTimestamp = info.sentTimestamp;
  _startTime = Time::Now();
  // Must come before OnStartAnim, whose launch or shrinking begins from the anchors.
  GatherBears();
  if (platformCamera) {
    const Object& lens = platformCamera->GetObject();
    cinematicManager->StartCinematic({.position = lens.Position(),
                                      .rotation = EulerAngles(lens.Rotation()),
                                      .cameraMode = CameraMode::Fixed,
                                      .duration = START_SHOT_DURATION});
  }
  OnStartAnim();
  CloseLevelCard();
  if (entranceAnimator) entranceAnimator->SetTrigger(FireAnimParam);
  cameraManager->SetTransitionSmoothing(START_BLEND);
  SetPlatformCameraActive(true);
  StartRoutine(LoadLevelWhenDue());
}

float LevelEntrance::SecondsSinceStart() const {
  if (Net::IsOfflineMode()) return Time::Now() - _startTime;
  // The conversion comes before the division to keep the fraction: 2500 milliseconds give 2.5
  // seconds, not 2.
  return static_cast<float>(Net::MillisecondsSince(_startTimestamp)) / 1000;
}

Routine LevelEntrance::LoadLevelWhenDue() {
  co_await Until([this] { return SecondsSinceStart() >= LOAD_DELAY; });
  LevelLoader::LoadLevel(SceneNameOf(targetLevel), 0, true, true);
}

void LevelEntrance::GatherBears() const {
  for (PlayerBearController* bear : game->GetAllPlayerCharacters()) {
    const Object& anchor = GetPlayerAnchor(bear->networkPlayerController->playerId);
    // Speed left from running would carry the bear off its anchor.
    bear->StopVelocity();
    bear->SetPositionAndRotation(anchor.Position(), anchor.Rotation());
    if (bear->networkPlayerController) bear->networkPlayerController->OnPlacedByCall();
  }
}

// Trophies

void LevelEntrance::PlaceTrophies() const {
  if (!trophyTemplate || targetLevel == LevelID::None) return;
  // The hive has a single bear, whose trophy stands straight ahead.
  if (targetLevel == LevelID::Hive) return PlaceTrophyIfEarned(BearsData::HIVE_BEAR_ID, 0);
  constexpr int BEARS = SaveManager::BEAR_PER_LEVEL;
  // Bear ids run on from level to level: level 1 starts at 0 and level 3 at twice BEARS.
  const int firstBear = (static_cast<int>(targetLevel) - 1) * BEARS;
  for (int i = 0; i < BEARS; ++i) {
    // Spreads the trophies evenly over the arc: the first at -1.2 radians, about 69 degrees to one
    // side, the last at 1.2. A bear without a medal leaves its gap, as the angle depends on the id
    // alone.
    PlaceTrophyIfEarned(firstBear + i, QELUtils::Remap(i, 0, BEARS - 1, -TROPHY_ARC_ANGLE_IN_RAD,
                                                       TROPHY_ARC_ANGLE_IN_RAD));
  }
}

void LevelEntrance::PlaceTrophyIfEarned(int bearId, float angle) const {
  if (!BearsData::GetBearData(bearId).HasGoldOrDiamondMedal()) return;
  // Angle 0 points along the entrance's own forward axis; 1.2 gives about (0.93, 0, 0.36) before
  // it is turned into world space.
  const Vec3 outward =
      GetObject().TransformDirection({FastMath::Sin(angle), 0, FastMath::Cos(angle)});
  Instantiate(*trophyTemplate, GetObject().Position() + outward * trophySpawnRadius,
              LookRotation(ToFlattened(outward)))
      .Setup(bearId);
}

}  // namespace Qel
