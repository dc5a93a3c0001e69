// The input hub. Once a frame it turns the named actions into plain flags and vectors for gameplay,
// cameras and menus, and it knows whether gameplay may listen to them at all.
#pragma once

#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class ControlMapper;
class Input;
class InputAction;

class QELInput : public QelBehaviour {
 public:
  /// Bit 0: a gamepad is connected. Bit 1: the touch controls are hidden.
  enum class InputMode { TouchOnly, TouchAndController, TouchHidden, ControllerOnly };

  static void Describe(Type<QELInput>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnEarlyFrame() override;
  void OnLateFrame() override { pause = false; }

  /// False while a menu, a cinematic, photo mode or a load has the player's attention.
  static bool ListenToInput() { return !skipFrame && IsGameplayInFront(); }
  static void ResetAllInputs();
  /// Drops what is pressed, and the whole of the next frame: for when a press has changed what the
  /// next one would mean.
  static void SkipFrame();

  // For screens that wait for a press. All are false while the loader blocks input.
  static bool AnyButton();
  static bool AnyInput();
  static bool PressCancel();

  /// Stores it at a length of at most 1.
  static void SetRawMoveInput(Vec2 move) { rawMoveInput = ClampLength(move, 1); }
  /// Zero while gameplay does not listen.
  static Vec2 smoothedMoveInput() { return ListenToInput() ? _smoothedMoveInput : Vec2(0); }
  static void SnapMoveInputToRaw() { _smoothedMoveInput = rawMoveInput; }
  /// Jump and attack as the local character's physics step samples them: held, or pressed since
  /// the last step. A tap that began and ended between two steps is down for exactly one of them,
  /// however many frames or steps it fell between.
  static bool TakeJumpForStep();
  static bool TakeAttackForStep();
  static void SetTouchCameraDrag(Vec2 vec);
  static void ReleaseTouchCameraDrag();
  static Vec2 GetPointerPos();
  /// 0..9 are the keypad's digits; 10..14 its plus, minus, enter, divide and multiply; 20 is space.
  static bool CheckKeypad(int num);

  static bool IsAnyGamepadConnected();
  /// Raises onInputModeChanged even when the mode stays the same.
  static void UpdateInputMode();
  static InputMode GetCurrentInputMode() { return _currentInputMode; }
  static bool HasGamepad(InputMode mode) { return (static_cast<int>(mode) & 1) != 0; }
  /// The gamepad's control when one is connected, else the keyboard's; "NONE" when unbound.
  static std::string GetInputNameForAction(std::string_view actionName);
  /// An action as a text shows it to the player: with a gamepad the picture of its button, with
  /// the touch controls hidden (a keyboard and mouse) the name of its key, such as "[Space]", and
  /// on a touch screen the picture of its on-screen button. Marked up for a Text.
  static std::string GetInputPrompt(std::string_view action, bool useGamepad);
  static void CloseControlMapper();
  /// The input manager of the engine, which holds the bindings that the remapping screen changes.
  static Input& GetInputMappingManager();
  void OnControlMapperClosed() { onControllMapperClosed.Raise(); }

  static inline Ref<QELInput> instance;
  static inline Event<InputMode> onInputModeChanged;

  // Held since a press that the hub has seen.
  static inline bool jump = false;
  static inline bool attack = false;
  static inline bool vehicleGas = false;
  static inline bool vehicleBrake = false;

  // Pressed this frame.
  static inline bool pause = false;
  static inline bool emote = false;
  static inline bool vote = false;
  static inline bool uiSubmit = false;
  static inline bool uiCancel = false;
  static inline bool uiNextTab = false;
  static inline bool uiPreviousTab = false;
  static inline bool uiAltAction = false;

  static inline bool exitVehicle = false;   // held
  static inline bool centerCamera = false;  // until a camera acts on it
  static inline bool holdTouchCameraDrag = false;
  static inline Vec2 rawMoveInput{0, 0};
  static inline Vec2 cameraInput{0, 0};
  static inline Vec2 touchCameraDrag{0, 0};  // degrees of yaw and pitch this frame
  static inline Vec2 vehicleDir{0, 0};       // steering and throttle
  static inline float photoModeZoom = 0;
  static inline float photoModeTilt = 0;

  Ref<ControlMapper> controlMapper;
  Event<> onControllMapperClosed;

 private:
  static bool IsGameplayInFront();
  static void ReadGameplayActions();
  static void ReadVehicleActions();
  static void ReadMenuActions();
  static void SmoothMoveInput();
  static bool TakeForStep(bool latched, bool& awaitsStep, const InputAction& action);

  static inline bool skipFrame = false;
  // A press that no physics step has sampled yet.
  static inline bool _jumpAwaitsStep = false;
  static inline bool _attackAwaitsStep = false;
  static inline Vec2 _smoothedMoveInput{0, 0};
  static inline InputMode _currentInputMode = InputMode::TouchOnly;
};

}  // namespace Qel
