#include "game/online/sync/RemoteBear.h"

#include "engine/base/Enum.h"
#include "engine/base/Lists.h"
#include "engine/base/Log.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/player/PlayerBearController.h"
#include "game/world/platforms/MovingPlatformBase.h"
#include "game/world/platforms/MovingPlatformManager.h"
#include "game/world/vehicles/VehicleBase.h"

namespace Qel {
namespace {

/// Out of everyone's way, until the first snapshot says where it is.
constexpr Vec3 WAITING_PLACE{0, 1000, 0};
/// Long enough for a blow to reach the owner, and for its snapshots of it to come back, with room
/// to spare; a blow that no snapshot happened to catch is forgotten then.
constexpr int64_t BLOW_LEAD_TICKS = 100;

Vec3 WorldPositionOf(const PlayerReconciliationState& snapshot) {
  const MovingPlatformManager* platforms = MovingPlatformManager::Instance();
  const MovingPlatformBase* platform = snapshot.parentId != 0 && platforms
                                           ? platforms->GetMovingPlatformById(snapshot.parentId)
                                           : nullptr;
  return platform ? platform->GetObject().TransformPoint(snapshot.position) : snapshot.position;
}

}  // namespace

RemoteBear::RemoteBear(PlayerBearController& bear, Object* model) : _bear(bear) {
  bear.OnPreTick.Subscribe(this, &RemoteBear::OnRemotePlayerPreTick);
  if (!model) return;

  _playerRendererAnchor = Object::Create("RemotePlayerRenderer");
  QELUtils::CopyValues(*_playerRendererAnchor, bear.GetObject());
  _playerRendererAnchor->KeepAcrossLoads();
  model->SetParent(_playerRendererAnchor);
  bear.SetPosition(WAITING_PLACE);
}

void RemoteBear::DestroyModel() {
  if (_playerRendererAnchor) Destroy(*_playerRendererAnchor);
}

void RemoteBear::Receive(const PlayerStateSerializationBuffer& buffer) {
  if (buffer.IsEmpty()) return;
  if (std::abs(int64_t{buffer.startTickNumber} - _playerTickNumber) > LOCAL_TICK_RESYNC_THRESHOLD)
    _playerTickNumber = buffer.startTickNumber - 1;
  for (const PlayerTickState& tick : buffer.ExtractPlayerTickStates())
    _playerTickStateBuffer[tick.inputChanges.tickNumber] = tick;
}

// The owner's health changes in the middle of its ticks, and the call comes at about the tick
// that the counter stands at, some ticks before the replay gets there. A copy that died or got up
// at once would lie dead in the snapshots that still show its owner up, or be taken down again by
// those that still show it dead, and would act on the owner's last inputs before its revival.
void RemoteBear::ReceiveHealth(int health) {
  const bool changesLife = _bear->IsPlayerDead() ? health != 0 : health == 0;
  if (_healthCalls.empty() && !changesLife) return TakeHealth(health);
  _healthCalls.push_back({health, TICK_BUFFER_OFFSET});
}

void RemoteBear::TakeHealth(int health) {
  if (!_bear->IsPlayerDead()) {
    _bear->SetHealth(health);
  } else if (health != 0) {
    _bear->HandlePlayerRevive();
  } else {
    return;
  }
  if (_bear->IsInState(PlayerStateType::Dead) == (health == 0))
    _lifeAhead = Life{health == 0, ReplayedTick()};
}

void RemoteBear::OnStruck() {
  for (const PlayerStateType state : {PlayerStateType::Knock, PlayerStateType::Damage}) {
    if (_bear->IsInState(state)) _blowAhead = Blow{state, ReplayedTick()};
  }
}

// The snapshots taken before the owner was thrown still show it on the ground: like a blow's, they
// would pull the copy back down until the next one showed it flying.
void RemoteBear::OnLaunched() {
  if (_bear->IsInState(PlayerStateType::InAir))
    _blowAhead = Blow{PlayerStateType::InAir, ReplayedTick()};
}

// The snapshots taken before the call still show the owner where it stood: they would pull the copy
// back there until the first one taken after the call came round.
void RemoteBear::OnPlaced() { _placedAhead = Placement{_bear->GetMotorPosition(), ReplayedTick()}; }

uint32_t RemoteBear::ReplayedTick() const {
  return std::max(_playerTickNumber, TICK_BUFFER_OFFSET) - TICK_BUFFER_OFFSET;
}

void RemoteBear::OnRemotePlayerPreTick() {
  ++_playerTickNumber;
  const uint32_t tick = ReplayedTick();
  PlayerInputChanges changes = _playerTickStateBuffer[tick].inputChanges;
  // A slot that holds another tick means that nothing changed, or that the news is late.
  if (changes.tickNumber != tick) changes = {.tickNumber = tick};
  PlayerInputController& input = _bear->inputController;
  input.SetTickInputs(changes.CreateTickInputsFromChanges(input.GetTickInputs()));
  ReconcileAt(tick);

  // The tick's snapshot was taken before any call that came at it.
  for (HealthCall& call : _healthCalls) --call.ticksLeft;
  while (!_healthCalls.empty() && _healthCalls.front().ticksLeft == 0) {
    TakeHealth(_healthCalls.front().health);
    _healthCalls.pop_front();
  }
}

void RemoteBear::ReconcileAt(uint32_t tick) {
  // The owner took the snapshot as the tick began, before it moved, so it is weighed now too. The
  // first ticks all replay the first one, whose snapshot counts once.
  const auto& [recorded, snapshot] = _playerTickStateBuffer[tick];
  if (!snapshot || recorded.tickNumber != tick || std::exchange(_reconciledTick, tick) == tick)
    return;
  if (IsAheadWithABlow(*snapshot) || IsAheadInPlace(*snapshot)) return;
  // A copy out of play, before its first snapshot or after a load, comes in where its owner is.
  const bool isOwnerInPlay = snapshot->state != static_cast<int>(PlayerStateType::Inactive);
  if (isOwnerInPlay && !_bear->IsInVehicle()) ReconcilePosition(*snapshot);
  if (!IsAheadInLife(*snapshot)) ReconcileState(*snapshot);
}

// The owner's death or revival comes before the snapshots that show it, and the last ones taken
// before it can reach the copy after the copy has taken it. Until a snapshot agrees, one that shows
// the owner the other way round is older than the call, and its state is not the owner's.
bool RemoteBear::IsAheadInLife(const PlayerReconciliationState& snapshot) {
  if (!_lifeAhead) return false;
  const bool isDead = _bear->IsInState(PlayerStateType::Dead);
  const bool showsDead = snapshot.state == static_cast<int>(PlayerStateType::Dead);
  if (int64_t{ReplayedTick()} - _lifeAhead->tick > BLOW_LEAD_TICKS ||
      _lifeAhead->isDead != isDead || showsDead == isDead) {
    _lifeAhead.reset();
    return false;
  }
  _wasOutOfStep = false;
  return true;
}

// An attack between players is a call to every client, and the copy takes its blow as the call
// comes. The snapshots that it weighs then still show the owner before the call had reached it:
// they would stop the copy's blow short, and the first one taken during the owner's own blow would
// deal it a second time. So while the copy is in its blow no snapshot touches it, and the first
// one that shows the blow only confirms it.
bool RemoteBear::IsAheadWithABlow(const PlayerReconciliationState& snapshot) {
  if (!_blowAhead) return false;
  const Blow blow = *_blowAhead;
  if (int64_t{ReplayedTick()} - blow.tick > BLOW_LEAD_TICKS) {
    _blowAhead.reset();
    return false;
  }
  if (snapshot.state == static_cast<int>(blow.state)) {
    _blowAhead.reset();
  } else if (!_bear->IsInState(blow.state)) {
    return false;
  }
  _wasOutOfStep = false;
  return true;
}

bool RemoteBear::IsAheadInPlace(const PlayerReconciliationState& snapshot) {
  if (!_placedAhead) return false;
  const bool isAgreed = SqrDistance(WorldPositionOf(snapshot), _placedAhead->position) <=
                        RECONCILIATION_POSITION_THRESHOLD;
  if (isAgreed || int64_t{ReplayedTick()} - _placedAhead->tick > BLOW_LEAD_TICKS) {
    _placedAhead.reset();
    return false;
  }
  return true;
}

void RemoteBear::ReconcilePosition(const PlayerReconciliationState& snapshot) {
  PlayerBearController& bear = *_bear;
  const Vec3 target = WorldPositionOf(snapshot);
  if (SqrDistance(bear.GetMotorPosition(), target) > RECONCILIATION_POSITION_THRESHOLD) {
    if (_isFirstReconciliationDone) StartGlide(/*withRotation=*/false);
    bear.SetPosition(target);
  } else if (IsSettledWithItsOwner(snapshot)) {
    return SettleOnto(snapshot, target);
  }
  if (SqrDistance(bear.GetCurrentVelocity(), snapshot.velocity) > RECONCILIATION_VELOCITY_THRESHOLD)
    bear.SetVelocity(snapshot.velocity);

  const float yaw = EulerAngles(bear.GetObject().Rotation()).y;
  if (std::abs(yaw - snapshot.yRotation) > RECONCILIATION_ROTATION_THRESHOLD)
    bear.SetRotation(snapshot.yRotation);

  if (!std::exchange(_isFirstReconciliationDone, true)) bear.SetSpawnPoint(bear.GetObject());
}

// Replayed inputs arrive rounded, so a copy that has stopped where its owner did can still stand a
// little apart, too little for a correction: there it would stay for good. With both all but still
// in the same state, nothing the copy does next can bring it closer, and the snapshot shows the
// owner at the very tick that the copy is at, so moving it there costs nothing.
bool RemoteBear::IsSettledWithItsOwner(const PlayerReconciliationState& snapshot) const {
  return _isFirstReconciliationDone &&
         snapshot.state == static_cast<int>(_bear->GetPlayerState()) &&
         SqrLength(snapshot.velocity) < SETTLED_SQR_SPEED &&
         SqrLength(_bear->GetCurrentVelocity()) < SETTLED_SQR_SPEED;
}

void RemoteBear::SettleOnto(const PlayerReconciliationState& snapshot, Vec3 target) {
  PlayerBearController& bear = *_bear;
  const float yawGap =
      std::abs(DeltaAngle(EulerAngles(bear.GetObject().Rotation()).y, snapshot.yRotation));
  const bool isOff = SqrDistance(bear.GetMotorPosition(), target) > SETTLED_SQR_GAP;
  if (!isOff && yawGap <= SETTLED_YAW_GAP) return;
  StartGlide(/*withRotation=*/true);
  if (isOff) bear.SetPosition(target);
  if (yawGap > SETTLED_YAW_GAP) bear.SetRotation(snapshot.yRotation);
}

void RemoteBear::StartGlide(bool withRotation) {
  _rendererLerpStartPosition = _bear->GetMotorPosition();
  _rendererLerpStartRotation =
      withRotation ? std::optional(_bear->GetObject().Rotation()) : std::nullopt;
  _rendererLerpTime = 0;
}

void RemoteBear::ReconcileState(const PlayerReconciliationState& snapshot) {
  if (snapshot.state >= PLAYER_STATE_COUNT) return;
  const auto state = static_cast<PlayerStateType>(snapshot.state);
  const bool isRiding = state == PlayerStateType::Vehicle;
  const bool hasWrongSeat =
      isRiding && snapshot.parentId != PlayerReconciliationState::GenerateVehicleData(*_bear);
  // Loads, spawns and cutscenes change a bear's state outside its inputs, at moments that no two
  // clients share, and the copy follows only at the next snapshot: going out of play (Inactive)
  // and back always comes this way. It is really out of step when two snapshots in a row disagree
  // with both bears in play.
  const bool isInStep = _bear->IsInState(state) && !hasWrongSeat;
  const bool isInPlay = state != PlayerStateType::Inactive && _bear->IsActive();
  const bool wasOutOfStep = std::exchange(_wasOutOfStep, !isInStep && isInPlay);
  if (isInStep) return;

  if (wasOutOfStep && _wasOutOfStep) {
    Log::Warning("Player state is out of sync! Remote state is {0} but local state is {1}",
                 NameOf(state), NameOf(_bear->GetPlayerState()));
  }
  if (isRiding && QelBehaviour::game && !QelBehaviour::game->vehicleList.empty()) {
    ReconcileSeat(snapshot);
  } else {
    _bear->ForceNewState(state);
  }
}

void RemoteBear::ReconcileSeat(const PlayerReconciliationState& snapshot) {
  const int seat = snapshot.SeatIndex();
  Log::Info("Local seat index is {} but remote is {}", _bear->GetVehicleSeatIndex(), seat);
  const auto& vehicles = QelBehaviour::game->vehicleList;
  VehicleBase* vehicle = vehicles[Clamp(snapshot.VehicleId(), 1, Count(vehicles)) - 1];
  if (vehicle && seat < vehicle->GetSeatCount()) _bear->SetVehicle(vehicle, seat);
}

void RemoteBear::PlaceModel() {
  if (!_playerRendererAnchor) return;
  const Object& body = _bear->GetObject();
  if (_bear->IsInVehicle()) return QELUtils::CopyValues(*_playerRendererAnchor, body);
  if (!_isFirstReconciliationDone) return;

  Vec3 position = body.Position();
  Quat rotation = body.Rotation();
  if (_rendererLerpTime < RECONCILIATION_SMOOTHING_DURATION) {
    _rendererLerpTime += Time::RealDelta();
    const float progress =
        QELUtils::OutCubic(_rendererLerpTime / RECONCILIATION_SMOOTHING_DURATION);
    position = Lerp(_rendererLerpStartPosition, position, progress);
    if (_rendererLerpStartRotation)
      rotation = Slerp(*_rendererLerpStartRotation, rotation, progress);
  }
  _playerRendererAnchor->SetLocalScale(body.LocalScale());
  _playerRendererAnchor->SetPose(position, rotation);
}

}  // namespace Qel
