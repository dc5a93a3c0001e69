// A lock of two symbol wheels. The master turns them, by the plates as it sees them, and publishes
// both in one byte of a room property; every client then checks the solution for itself.
#pragma once

#include <array>

#include "engine/world/SceneEvent.h"
#include "game/online/session/QelNetBehaviour.h"

namespace Qel {

class EgyptianWheel;

class EgyptianCode : public QelNetBehaviour {
 public:
  static void Describe(Type<EgyptianCode>& type);
  void OnCreate() override;
  void OnRoomPropertiesChanged(const Properties& changes) override;

  void RequestWheelRotation(const EgyptianWheel& wheel, int offset);

  SceneEvent<> onDecipheringCode;
  SceneEvent<> onValidateCode;

 private:
  using Symbols = std::array<int, 2>;

  void OnNetworkStart() override;
  void PublishSymbols();
  void UpdateWheels();
  void CheckForWinCondition();

  std::array<Ref<EgyptianWheel>, 2> wheels;
  Symbols _solution{};
  float delayBeforeCheckingWinCondition = 2;
  float delayBeforeStartingValidateEvent = 2;

  Symbols _currentSymbols{};
  RoutineHandle _waitForWinCheck;
};

}  // namespace Qel
