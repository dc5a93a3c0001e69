/*
 * Holds one symbol index for each of two wheels and keeps them the same for the whole room. A
 * wheel's request changes the indices on the master only, which packs them into one byte and
 * writes it as a room property. Wheels are not turned at that point: they move when the property
 * arrives in OnRoomPropertiesChanged, which also restarts the delayed check against the solution.
 * OnCreate has to run before any request, because it gives the wheels their way back to this
 * object.
 */
#include "game/world/puzzles/EgyptianCode.h"

#include "engine/base/Lists.h"
#include "engine/net/Net.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/world/puzzles/EgyptianWheel.h"

namespace Qel {
namespace {

/// Wheel 0 in the low four bits, wheel 1 in the high four.
constexpr const char* ROOM_PROPERTY_PUZZLE_STATE = "EgyptianCode";

}  // namespace

void EgyptianCode::Describe(Type<EgyptianCode>& type) {
  type.Field("wheels", &EgyptianCode::wheels, Required)
      .Field("solution", &EgyptianCode::_solution, Required)
      .Field("delayBeforeCheckingWinCondition", &EgyptianCode::delayBeforeCheckingWinCondition)
      .Field("delayBeforeStartingValidateEvent", &EgyptianCode::delayBeforeStartingValidateEvent)
      .Field("onDecipheringCode", &EgyptianCode::onDecipheringCode)
      .Field("onValidateCode", &EgyptianCode::onValidateCode);
}

void EgyptianCode::OnCreate() {
  // The starting symbols come from how the wheels stand in the scene, so the master's first
  // published code matches what is seen.
  for (size_t i = 0; i < wheels.size(); ++i) {
    wheels[i]->mEgyptianCode = this;
    _currentSymbols[i] = wheels[i]->GetCurrentSymbolIndexFromWheelRotation();
  }
}

void EgyptianCode::OnNetworkStart() {
  Net::IsMaster() ? PublishSymbols() : OnRoomPropertiesChanged(Net::CurrentRoom()->GetProperties());
}

void EgyptianCode::RequestWheelRotation(const EgyptianWheel& wheel, int offset) {
  constexpr int COUNT = EgyptianWheel::SYMBOL_COUNT;
  const int index = IndexOf(wheels, &wheel);
  if (!Net::IsMaster() || index < 0) return;
  // COUNT is added because the remainder of a negative number is negative in C++: from symbol 0
  // with offset -1, (0 - 1 + 8) % 8 gives 7.
  _currentSymbols[index] = (_currentSymbols[index] + offset + COUNT) % COUNT;
  PublishSymbols();
}

void EgyptianCode::PublishSymbols() {
  Room& room = *Net::CurrentRoom();
  // Symbols stay below 8, so each fits in four bits: 3 and 5 pack to 3 + 80 = 83, and unpack as 83
  // & 15 = 3 and 83 >> 4 = 5.
  const uint8_t code = _currentSymbols[0] | _currentSymbols[1] << 4;
  // A property not yet set differs from every code, 0 included, so the first publish is written.
  if (room.GetProperties().Get<uint8_t>(ROOM_PROPERTY_PUZZLE_STATE) != code)
    room.SetProperties({{ROOM_PROPERTY_PUZZLE_STATE, code}});
}

void EgyptianCode::OnRoomPropertiesChanged(const Properties& changes) {
  const auto code = changes.Get<uint8_t>(ROOM_PROPERTY_PUZZLE_STATE);
  // Tests for presence, not for zero: code 0 is valid and means both wheels at symbol 0.
  if (!code) return;
  _currentSymbols = {*code & 15, *code >> 4};
  UpdateWheels();
}

void EgyptianCode::UpdateWheels() {
  for (size_t i = 0; i < wheels.size(); ++i) wheels[i]->RotateWheelToSymbol(_currentSymbols[i]);
  // Each change restarts the wait, so the solution has to stay in place for the full delay before
  // it counts.
  _waitForWinCheck.Stop();
  _waitForWinCheck =
      QELUtils::Invoke(*this, delayBeforeCheckingWinCondition, [this] { CheckForWinCondition(); });
}

void EgyptianCode::CheckForWinCondition() {
  if (_currentSymbols != _solution) return;
  for (EgyptianWheel* wheel : wheels) wheel->LockWheel();
  onDecipheringCode.Raise();
  QELUtils::Invoke(*this, delayBeforeStartingValidateEvent, [this] { onValidateCode.Raise(); });
}

}  // namespace Qel
