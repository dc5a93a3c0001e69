// One wheel of a code lock: eight symbols, turned by a pressure plate for each direction.
#pragma once

#include "engine/base/Event.h"
#include "engine/tween/Ease.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class EgyptianCode;

class EgyptianWheel : public QelBehaviour {
 public:
  enum class WheelDirection { Left, Right };
  enum class WheelSize { Small, Big };
  static constexpr int SYMBOL_COUNT = 8;

  static void Describe(Type<EgyptianWheel>& type);

  /// A held plate turns it by one symbol at once, and one more after each delay.
  void OnButtonInputUpdated(WheelDirection direction, bool isPressed);
  void RotateWheelToSymbol(int symbol);
  int GetCurrentSymbolIndexFromWheelRotation() const;
  void LockWheel() { _canBeRotated = false; }

  Ref<EgyptianCode> mEgyptianCode;
  Event<WheelSize> OnWheelRotated;

 private:
  int InputDirection() const { return _isRightButtonPressed - _isLeftButtonPressed; }
  float Roll() const { return EulerAngles(wheelTransform->LocalRotation()).z; }
  Routine KeepTurning();

  Ref<Object> wheelTransform;
  float rotationIncrementAngle = 45;
  float rotationTime = 0.3f;
  Ease rotationEase = Ease::OutBack;
  float nextRotationDelay = 1;
  WheelSize wheelSize = WheelSize::Small;

  bool _isRightButtonPressed = false;
  bool _isLeftButtonPressed = false;
  bool _canBeRotated = true;
  RoutineHandle _rotationRoutine;
};

}  // namespace Qel
