// Drives the copy of another player's bear. It replays the owner's inputs a few ticks late,
// corrects the copy when a snapshot shows that it has drifted, and lets the model glide after the
// correction.
#pragma once

#include <deque>

#include "engine/base/Ref.h"
#include "game/online/sync/CircularArray.h"
#include "game/online/sync/PlayerTickRecords.h"
#include "game/player/PlayerStateType.h"

namespace Qel {

class Object;
class PlayerBearController;

class RemoteBear : public Referable {
 public:
  // Drift up to these is left alone.
  static constexpr float RECONCILIATION_POSITION_THRESHOLD = 0.4f;  // squared
  static constexpr float RECONCILIATION_ROTATION_THRESHOLD = 20;    // degrees
  static constexpr float RECONCILIATION_VELOCITY_THRESHOLD = 1;     // squared
  static constexpr int LOCAL_TICK_RESYNC_THRESHOLD = 2;

  /// How far the replay runs behind the counter, so that late inputs are still in time.
  static constexpr uint32_t TICK_BUFFER_OFFSET = 3;
  static constexpr float RECONCILIATION_SMOOTHING_DURATION = 0.4f;  // seconds

  // A copy at rest, or all but, where its owner is too, is moved onto the owner's pose when it is
  // further off than the rounding of a snapshot. A bear slides to a halt on ice.
  static constexpr float SETTLED_SQR_SPEED = 0.25f;  // (m/s)², both bears
  static constexpr float SETTLED_SQR_GAP = 0.0004f;  // m²
  static constexpr float SETTLED_YAW_GAP = 2;        // degrees

  /// Takes the model, if there is one, off the bear.
  RemoteBear(PlayerBearController& bear, Object* model);

  void Receive(const PlayerStateSerializationBuffer& buffer);
  /// The owner's health, as its call brings it. A call that kills the copy or gets it up again
  /// waits for the replay, like the owner's inputs.
  void ReceiveHealth(int health);
  /// After another player's attack has knocked or hurt the copy, as it does on every client.
  void OnStruck();
  /// After a call has thrown the copy into the air, as it does its owner and every other copy.
  void OnLaunched();
  /// After a call has put the copy somewhere, as it does its owner and every other copy.
  void OnPlaced();
  /// The owner's tick that is being replayed.
  uint32_t ReplayedTick() const;
  /// Once a frame, after the bear has moved.
  void PlaceModel();
  void DestroyModel();

 private:
  static constexpr int RING_SIZE = 250;  // ticks

  void OnRemotePlayerPreTick();
  void ReconcileAt(uint32_t tick);
  void TakeHealth(int health);
  void ReconcilePosition(const PlayerReconciliationState& snapshot);
  bool IsAheadWithABlow(const PlayerReconciliationState& snapshot);
  bool IsAheadInPlace(const PlayerReconciliationState& snapshot);
  bool IsAheadInLife(const PlayerReconciliationState& snapshot);
  bool IsSettledWithItsOwner(const PlayerReconciliationState& snapshot) const;
  void SettleOnto(const PlayerReconciliationState& snapshot, Vec3 target);
  /// The model goes on from where the bear was, and, with `withRotation`, from where it faced.
  void StartGlide(bool withRotation);
  void ReconcileState(const PlayerReconciliationState& snapshot);
  void ReconcileSeat(const PlayerReconciliationState& snapshot);

  Ref<PlayerBearController> _bear;
  CircularArray<PlayerTickState> _playerTickStateBuffer{RING_SIZE};
  uint32_t _playerTickNumber = 0;
  bool _isFirstReconciliationDone = false;
  std::optional<uint32_t> _reconciledTick;
  bool _wasOutOfStep = false;  // at the last snapshot, with both bears in play

  /// Where a call put the copy, until a snapshot shows its owner there too.
  struct Placement {
    Vec3 position;
    uint32_t tick;  // replayed when it came
  };
  std::optional<Placement> _placedAhead;
  /// A blow that the copy has taken and its owner's snapshots have not shown yet.
  struct Blow {
    PlayerStateType state;
    uint32_t tick;  // replayed when it came
  };
  std::optional<Blow> _blowAhead;

  struct HealthCall {
    int health;
    uint32_t ticksLeft;  // until the replay reaches the tick at which it came
  };
  std::deque<HealthCall> _healthCalls;
  /// A death or revival that the copy has taken and its owner's snapshots have not shown yet.
  struct Life {
    bool isDead;
    uint32_t tick;  // replayed when it was taken
  };
  std::optional<Life> _lifeAhead;

  Ref<Object> _playerRendererAnchor;
  float _rendererLerpTime = RECONCILIATION_SMOOTHING_DURATION;
  Vec3 _rendererLerpStartPosition;
  std::optional<Quat> _rendererLerpStartRotation;
};

}  // namespace Qel
