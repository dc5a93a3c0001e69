// What a bear's owner streams: the inputs that changed in each tick, and now and then a snapshot.
// Every Deserialize throws MalformedData when the bytes run out.
#pragma once

#include <optional>

#include "engine/base/Bounds.h"
#include "engine/base/Bytes.h"
#include "game/player/input/PlayerInputController.h"

namespace Qel {

class PlayerControllerBase;

/// On the wire: a header of flags, the stick (2 bytes), the camera (1) and the buttons (1) as
/// flagged, and the tick as an offset (1) from the buffer's first.
struct PlayerInputChanges {
  /// Both travel whenever either changes, since one byte holds the two.
  struct Buttons {
    bool jump = false;
    bool attack = false;
    bool operator==(const Buttons&) const = default;
  };

  static PlayerInputChanges AllOf(const PlayerTickInputs& inputs, uint32_t tick);
  static PlayerInputChanges Between(const PlayerTickInputs& inputs,
                                    const PlayerTickInputs& previous, uint32_t tick);
  static PlayerInputChanges Deserialize(ByteReader& reader, uint32_t startTick);

  void Serialize(ByteWriter& writer, uint32_t startTick) const;
  uint8_t GetSerializedInputsHeader() const;
  bool HasAnyChange() const { return moveDirection || cameraAngle || buttons; }
  PlayerTickInputs CreateTickInputsFromChanges(const PlayerTickInputs& latest) const;
  /// For logs: the fields that are there.
  std::string ToString() const;

  std::optional<Vec2> moveDirection;
  std::optional<float> cameraAngle;
  std::optional<Buttons> buttons;
  uint32_t tickNumber = 0;
};

/// On the wire: position (6 bytes), yaw (1), velocity (6), parent (1) and state (1).
struct PlayerReconciliationState {
  static constexpr Bounds VELOCITY_BOUNDS{VEC_ZERO, {50, 50, 50}};
  static constexpr int SEATS_PER_VEHICLE = 4;

  static PlayerReconciliationState Of(const PlayerControllerBase& player);
  /// Vehicle and seat in one number; 0 without a seat.
  static int GenerateVehicleData(const PlayerControllerBase& player);
  static PlayerReconciliationState Deserialize(ByteReader& reader);

  void Serialize(ByteWriter& writer) const;
  std::string ToString() const;
  int VehicleId() const { return parentId / SEATS_PER_VEHICLE; }
  int SeatIndex() const { return parentId % SEATS_PER_VEHICLE; }

  Vec3 position;  // in a platform's own space when it stands on one
  float yRotation = 0;
  Vec3 velocity;
  int parentId = 0;  // the vehicle data, else the platform's id, else 0
  int state = 0;     // a PlayerStateType, unless the sender lies
};

struct PlayerTickState {
  PlayerInputChanges inputChanges;
  std::optional<PlayerReconciliationState> reconciliationData;
};

/// One send. On the wire: the first tick (4 bytes), a count (4), the records, and the snapshot if
/// there is one.
struct PlayerStateSerializationBuffer {
  static Bytes Serialize(const PlayerStateSerializationBuffer& buffer);
  static PlayerStateSerializationBuffer Deserialize(ByteView bytes);

  bool IsEmpty() const { return inputChanges.empty(); }
  /// Adds nothing when nothing has changed.
  void InsertLocalTickInputChanges(const PlayerInputController& input, uint32_t tick);
  void InsertReconciliationData(const PlayerControllerBase& player);
  /// The snapshot rides on the record of the first tick.
  std::vector<PlayerTickState> ExtractPlayerTickStates() const;
  std::string ToString() const;

  std::vector<PlayerInputChanges> inputChanges;
  std::optional<PlayerReconciliationState> reconciliationState;
  uint32_t startTickNumber = 0;
};

}  // namespace Qel
