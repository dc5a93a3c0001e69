/*
 * Turns the ticks of a bear into bytes and back. An input record holds only what differs from the
 * tick before, and the receiver lays it over the latest inputs it knows to get the full ones. A
 * buffer gathers the records between two sends and may carry one snapshot of the bear. Its
 * startTickNumber is the base for the tick offsets in the records and also marks the record that
 * the snapshot belongs to. The bytes do not name their fields, so each Serialize and its
 * Deserialize must keep the same order.
 */
#include "game/online/sync/PlayerTickRecords.h"

#include <fmt/core.h>

#include "game/core/QELUtils.h"
#include "game/online/sync/NetworkCompressor.h"
#include "game/player/PlayerControllerBase.h"
#include "game/world/platforms/MovingPlatformBase.h"
#include "game/world/vehicles/VehicleBase.h"

namespace Qel {
namespace {

constexpr float SMALLEST_STICK_CHANGE = 0.01f;
constexpr float SMALLEST_CAMERA_CHANGE = 1;  // degrees

enum HeaderFlag { ALWAYS = 1, HAS_BUTTONS = 2, HAS_CAMERA = 4, HAS_STICK = 8 };
enum ButtonFlag { JUMP = 1, ATTACK = 2 };

}  // namespace

// Inputs

PlayerInputChanges PlayerInputChanges::AllOf(const PlayerTickInputs& inputs, uint32_t tick) {
  return {inputs.moveDirection, inputs.cameraAngle, Buttons{inputs.jump, inputs.attack}, tick};
}

PlayerInputChanges PlayerInputChanges::Between(const PlayerTickInputs& inputs,
                                               const PlayerTickInputs& previous, uint32_t tick) {
  // Starts with everything and then drops what has stayed the same.
  PlayerInputChanges changes = AllOf(inputs, tick);
  if (QELUtils::IsNearZero(inputs.moveDirection - previous.moveDirection, SMALLEST_STICK_CHANGE))
    changes.moveDirection.reset();
  if (QELUtils::IsNearZero(inputs.cameraAngle - previous.cameraAngle, SMALLEST_CAMERA_CHANGE))
    changes.cameraAngle.reset();
  // Both buttons travel as one value, so a change of jump sends attack as well.
  if (changes.buttons == Buttons{previous.jump, previous.attack}) changes.buttons.reset();
  return changes;
}

// A field that is not in the record keeps its latest value. The time is worked out from the tick
// number and does not travel.
PlayerTickInputs PlayerInputChanges::CreateTickInputsFromChanges(
    const PlayerTickInputs& latest) const {
  const Buttons held = buttons.value_or(Buttons{latest.jump, latest.attack});
  return {.moveDirection = moveDirection.value_or(latest.moveDirection),
          .cameraAngle = cameraAngle.value_or(latest.cameraAngle),
          .jump = held.jump,
          .attack = held.attack,
          .tickTime = Time::STEP * static_cast<float>(tickNumber)};
}

uint8_t PlayerInputChanges::GetSerializedInputsHeader() const {
  // A record with stick and buttons gets 1 + 2 + 8 = 11.
  return ALWAYS | (buttons ? HAS_BUTTONS : 0) | (cameraAngle ? HAS_CAMERA : 0) |
         (moveDirection ? HAS_STICK : 0);
}

void PlayerInputChanges::Serialize(ByteWriter& writer, uint32_t startTick) const {
  // The header comes first, as it tells the reader which of the following fields are there. A full
  // record takes 6 bytes, one with only the camera 3.
  writer.U8(GetSerializedInputsHeader());
  if (moveDirection) {
    writer.U8(QELUtils::NormalFloatToByte(moveDirection->x));
    writer.U8(QELUtils::NormalFloatToByte(moveDirection->y));
  }
  if (cameraAngle) writer.U8(AngleToByte(*cameraAngle));
  if (buttons) writer.U8((buttons->jump ? JUMP : 0) | (buttons->attack ? ATTACK : 0));
  // Tick 130 in a buffer that starts at 121 is written as 9. One byte spans 255 ticks past the
  // start.
  writer.U8(static_cast<uint8_t>(tickNumber - startTick));
}

PlayerInputChanges PlayerInputChanges::Deserialize(ByteReader& reader, uint32_t startTick) {
  PlayerInputChanges changes;
  const uint8_t header = reader.U8();
  if (header & HAS_STICK) {
    // The braces matter: they guarantee that x is read before y, which the arguments of an
    // ordinary call would not.
    changes.moveDirection =
        Vec2{QELUtils::ByteToNormalFloat(reader.U8()), QELUtils::ByteToNormalFloat(reader.U8())};
  }
  if (header & HAS_CAMERA) changes.cameraAngle = ByteToAngle(reader.U8());
  if (header & HAS_BUTTONS) {
    const uint8_t held = reader.U8();
    changes.buttons = Buttons{(held & JUMP) != 0, (held & ATTACK) != 0};
  }
  changes.tickNumber = startTick + reader.U8();
  return changes;
}

// Snapshots

PlayerReconciliationState PlayerReconciliationState::Of(const PlayerControllerBase& player) {
  PlayerReconciliationState snapshot{.position = player.GetMotorPosition(),
                                     .yRotation = EulerAngles(player.GetObject().Rotation()).y,
                                     .velocity = player.GetCurrentVelocity(),
                                     .state = static_cast<int>(player.GetPlayerState())};
  // A bear has one parent at most in a snapshot, and the vehicle comes before the platform. On a
  // platform the position becomes local to it, so it still fits where the receiver's platform
  // stands at a slightly different point. In a vehicle it stays in world space.
  if (player.GetVehicle()) {
    snapshot.parentId = GenerateVehicleData(player);
  } else if (const MovingPlatformBase* platform = player.GetMovingPlatform()) {
    snapshot.parentId = platform->GetUniqueId();
    snapshot.position = platform->GetObject().InverseTransformPoint(snapshot.position);
  }
  return snapshot;
}

int PlayerReconciliationState::GenerateVehicleData(const PlayerControllerBase& player) {
  const VehicleBase* vehicle = player.GetVehicle();
  const int seat = player.GetVehicleSeatIndex();
  // Vehicle and seat share one number: with 4 seats to a vehicle, seat 1 of vehicle 3 would be 3 *
  // 4 + 1 = 13. Without a vehicle or a seat it is 0.
  return vehicle && seat >= 0 ? vehicle->uniqueVehicleId * SEATS_PER_VEHICLE + seat : 0;
}

void PlayerReconciliationState::Serialize(ByteWriter& writer) const {
  // A snapshot takes 6 + 1 + 6 + 1 + 1 = 15 bytes. Only the low eight bits of the parent and the
  // state are kept, so both have to lie within 0..255.
  writer.Raw(NetworkCompressor::CompressVector3InLevelBounds(position))
      .U8(AngleToByte(yRotation))
      .Raw(NetworkCompressor::CompressVector3InCustomBounds(
          velocity, NetworkCompressor::BYTES_PER_AXIS, VELOCITY_BOUNDS))
      .U8(static_cast<uint8_t>(parentId))
      .U8(static_cast<uint8_t>(state));
}

PlayerReconciliationState PlayerReconciliationState::Deserialize(ByteReader& reader) {
  constexpr int SIZE = NetworkCompressor::VECTOR3_SIZE;
  // Initialisers in braces run from left to right, so these reads follow the order in which
  // Serialize wrote.
  return {.position = NetworkCompressor::DecompressVector3InLevelBounds(reader.Raw(SIZE)),
          .yRotation = ByteToAngle(reader.U8()),
          .velocity =
              NetworkCompressor::DecompressVector3InCustomBounds(reader.Raw(SIZE), VELOCITY_BOUNDS),
          .parentId = reader.U8(),
          .state = reader.U8()};
}

// Sends

void PlayerStateSerializationBuffer::InsertLocalTickInputChanges(const PlayerInputController& input,
                                                                 uint32_t tick) {
  const auto changes =
      PlayerInputChanges::Between(input.GetTickInputs(), input.GetPreviousTickInputs(), tick);
  // A tick without changes leaves no record, so tick numbers in a buffer may have gaps.
  if (changes.HasAnyChange()) inputChanges.push_back(changes);
}

void PlayerStateSerializationBuffer::InsertReconciliationData(const PlayerControllerBase& player) {
  // The snapshot needs a record at startTickNumber to hang on. When the first tick changed nothing
  // there is none, so one with the full inputs is made. Call this only on the first tick of a
  // buffer, after that tick's inputs are in; later on the snapshot would be tied to a tick that
  // has passed.
  if (IsEmpty()) {
    inputChanges.push_back(
        PlayerInputChanges::AllOf(player.inputController.GetTickInputs(), startTickNumber));
  }
  reconciliationState = PlayerReconciliationState::Of(player);
}

std::vector<PlayerTickState> PlayerStateSerializationBuffer::ExtractPlayerTickStates() const {
  std::vector<PlayerTickState> states;
  for (const PlayerInputChanges& record : inputChanges)
    states.push_back(
        {record, record.tickNumber == startTickNumber ? reconciliationState : std::nullopt});
  return states;
}

Bytes PlayerStateSerializationBuffer::Serialize(const PlayerStateSerializationBuffer& buffer) {
  ByteWriter writer;
  writer.U32(buffer.startTickNumber).U32(buffer.inputChanges.size());
  for (const PlayerInputChanges& record : buffer.inputChanges)
    record.Serialize(writer, buffer.startTickNumber);
  // No flag tells of the snapshot: the reader takes any bytes left after the records for one.
  // Nothing else can be added behind the records without changing that.
  if (buffer.reconciliationState) buffer.reconciliationState->Serialize(writer);
  return writer.Take();
}

PlayerStateSerializationBuffer PlayerStateSerializationBuffer::Deserialize(ByteView bytes) {
  ByteReader reader(bytes);
  PlayerStateSerializationBuffer buffer{.startTickNumber = reader.U32()};
  // Nothing is reserved, so a false count only runs into the end of the bytes.
  for (uint32_t left = reader.U32(); left > 0; --left)
    buffer.inputChanges.push_back(PlayerInputChanges::Deserialize(reader, buffer.startTickNumber));
  if (!reader.AtEnd()) buffer.reconciliationState = PlayerReconciliationState::Deserialize(reader);
  return buffer;
}

// For logs

std::string PlayerInputChanges::ToString() const {
  // Only the fields that the record holds are printed, so a missing one means unchanged.
  std::string text;
  if (moveDirection)
    text += fmt::format("Move direction=({:.3f}, {:.3f});", moveDirection->x, moveDirection->y);
  if (cameraAngle) text += fmt::format("Camera angle={:.1f};", *cameraAngle);
  if (buttons) text += fmt::format("Jump={};attack={};", buttons->jump, buttons->attack);
  return text + fmt::format("Tick number={};", tickNumber);
}

std::string PlayerReconciliationState::ToString() const {
  return fmt::format(
      "Position=({:.2f}, {:.2f}, {:.2f});Velocity=({:.2f}, {:.2f}, {:.2f});"
      "Rotation={:.1f};ParentId={};",
      position.x, position.y, position.z, velocity.x, velocity.y, velocity.z, yRotation, parentId);
}

std::string PlayerStateSerializationBuffer::ToString() const {
  std::string text = fmt::format("From tick {}: {} records", startTickNumber, inputChanges.size());
  for (const PlayerInputChanges& record : inputChanges) text += " [" + record.ToString() + "]";
  if (reconciliationState) text += " and snapshot [" + reconciliationState->ToString() + "]";
  return text;
}

}  // namespace Qel
