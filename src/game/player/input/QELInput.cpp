/*
 * Turns device state into shared values that gameplay, vehicles and menus read. Early in each
 * frame it reads the actions, unless input is blocked or the frame is to be skipped, and then
 * smooths the movement. Physics steps do not keep pace with frames, so jump and attack presses are
 * also remembered until a step takes them. The rest answers direct questions about devices and
 * builds the button prompts shown in texts.
 */
#include "game/player/input/QELInput.h"

#include <fmt/core.h>

#include "engine/base/Lists.h"
#include "engine/base/Strings.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/ui/widgets/ControlMapper.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/PhotoModeManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/settings/SettingsManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/cosmetics/emotes/EmoteWheelUI.h"
#include "game/menus/hud/VehicleInputsUI.h"
#include "game/player/input/TouchControls.h"

namespace Qel {
namespace {

// Read every frame, so each is found once.
const InputAction MOVE_X("MoveX"), MOVE_Y("MoveY"), JUMP("Jump"), ATTACK("Attack");
const InputAction CAMERA_X("CameraX"), CAMERA_Y("CameraY"), CENTER_CAMERA("CenterCamera");
const InputAction EMOTE("Emote"), PAUSE("Pause"), VOTE("Vote");
const InputAction VEHICLE_GAS("VehicleGas"), VEHICLE_BRAKE("VehicleBrake");
const InputAction EXIT_VEHICLE("ExitVehicle");
const InputAction UI_SUBMIT("UISubmit"), UI_CANCEL("UICancel"), UI_ALT_ACTION("UIAltAction");
const InputAction UI_PREVIOUS_TAB("UIPreviousTab"), UI_NEXT_TAB("UINextTab");
const InputAction PHOTO_MODE_ZOOM("PhotoModeZoom");

/// From a press to its release. A tap within one frame still shows for that frame.
void LatchTap(bool& isDown, const InputAction& action) {
  // A tap pressed and released in one frame sets the flag, and the next frame clears it because
  // the action is no longer held. Released and pressed again within a frame, it stays down.
  if (!isDown || Input::WasReleased(action) || !Input::IsHeld(action))
    isDown = Input::WasPressed(action);
}

/// From a press to its release. A tap within one frame is lost.
void LatchHold(bool& isDown, const InputAction& action) {
  // The release is applied last, so it wins over a press in the same frame.
  isDown = (isDown || Input::WasPressed(action)) && !Input::WasReleased(action);
}

constexpr std::string_view HIGHLIGHT = "<color=#00FFC8>";

/// The pictures in images/ui/glyphs: the touch buttons first, then gamepad buttons.
struct TouchGlyph {
  std::string_view action, labelKey;
  int glyph;
};
constexpr TouchGlyph TOUCH_GLYPHS[] = {{"Jump", "action_jump", 0}, {"Attack", "action_attack", 1}};
constexpr std::pair<PadControl, int> PAD_GLYPHS[] = {{PadControl::A, 2},    {PadControl::X, 3},
                                                     {PadControl::B, 4},    {PadControl::Y, 5},
                                                     {PadControl::Back, 6}, {PadControl::Start, 7}};

std::string Bracketed(std::optional<Control> control) {
  // An unbound action shows as [NONE], and that word does not go through the translation.
  return fmt::format("{}[{}]</color>", HIGHLIGHT,
                     control ? LanguageManager::GetControlName(control->Name()) : "NONE");
}

float GyroSteering() {
  constexpr float DEAD_ZONE = 0.15f, GAIN = 8;
  const float tilt = Input::Acceleration().x;
  // The dead zone keeps a device held nearly level from steering. A tilt of 0.1 gives 0, while 0.2
  // gives 1.6, which is clamped to 1.
  return std::abs(tilt) > DEAD_ZONE ? Clamp(tilt * GAIN, -1.0f, 1.0f) : 0;
}

}  // namespace

void QELInput::Describe(Type<QELInput>& type) {
  type.Field("controlMapper", &QELInput::controlMapper)
      .Operation("OnControlMapperClosed", &QELInput::OnControlMapperClosed);
}

void QELInput::OnCreate() {
  instance = this;
  // The values are shared and not part of this object, so they would otherwise carry over from an
  // earlier instance.
  ResetAllInputs();
}

// Plugging a gamepad in or out changes the input mode, so it is worked out again each time.
void QELInput::OnStart() { Input::OnGamepadsChanged().Subscribe(this, UpdateInputMode); }

void QELInput::OnEarlyFrame() {
  // With touch controls on screen the mouse is a finger; without them it turns the camera.
  Input::CaptureMouse(Window::IsOnDesktop() && IsGameplayInFront() &&
                      SettingsManager::AreInputsHidden());
  // The exchange clears the request as it reads it, so exactly one frame is skipped. On a skipped
  // or blocked frame the values keep what they held before.
  if (std::exchange(skipFrame, false) || LevelLoader::areInputBlocked) return;
  ReadGameplayActions();
  ReadVehicleActions();
  ReadMenuActions();
  SmoothMoveInput();
}

void QELInput::ReadGameplayActions() {
  if (!Joystick::IsUsingTouchStick())
    SetRawMoveInput({Input::RawAxis(MOVE_X), Input::RawAxis(MOVE_Y)});
  LatchTap(jump, JUMP);
  LatchTap(attack, ATTACK);
  if (IsGameplayInFront()) {
    // Several frames can pass between two steps, so a press is kept until TakeForStep collects it.
    // Presses made while a menu or cinematic is in front are not kept.
    _jumpAwaitsStep |= Input::WasPressed(JUMP);
    _attackAwaitsStep |= Input::WasPressed(ATTACK);
  }
  cameraInput = {Input::Axis(CAMERA_X), Input::Axis(CAMERA_Y)};
  // Like pause below, this stays set until other code clears it, while emote and vote last for a
  // single frame.
  centerCamera |= Input::WasPressed(CENTER_CAMERA);
  emote = Input::WasPressed(EMOTE);
  pause |= Input::WasPressed(PAUSE);
  vote = Input::WasPressed(VOTE);
}

void QELInput::ReadVehicleActions() {
  if (!Joystick::IsUsingTouchStick()) vehicleDir.x = Input::RawAxis(MOVE_X);
  const VehicleInputsUI* controls = game ? game->vehicleInputUI : nullptr;
  // Gyro mode replaces the sideways steering from both the stick and the keys.
  if (controls && controls->currentMode == VehicleInputsUI::VehicleInputMode::Gyro)
    vehicleDir.x = GyroSteering();
  LatchHold(vehicleGas, VEHICLE_GAS);
  LatchHold(vehicleBrake, VEHICLE_BRAKE);
  // Gas alone gives 1, brake alone gives -1, and both together cancel to 0.
  vehicleDir.y = static_cast<float>(vehicleGas - vehicleBrake);
  exitVehicle = Input::IsHeld(EXIT_VEHICLE);
}

void QELInput::ReadMenuActions() {
  uiSubmit = Input::WasPressed(UI_SUBMIT);
  uiCancel = Input::WasPressed(UI_CANCEL);
  uiAltAction = Input::WasPressed(UI_ALT_ACTION);
  uiPreviousTab = Input::WasPressed(UI_PREVIOUS_TAB);
  uiNextTab = Input::WasPressed(UI_NEXT_TAB);
  photoModeZoom = Input::Axis(PHOTO_MODE_ZOOM);
  // The two tab actions serve as opposite tilt directions here: next gives 1, previous gives -1,
  // and both or neither give 0.
  photoModeTilt = static_cast<float>(Input::IsHeld(UI_NEXT_TAB) - Input::IsHeld(UI_PREVIOUS_TAB));
}

void QELInput::SmoothMoveInput() {
  constexpr float RELEASE_RATE = 8, PUSH_RATE = 4, RESTING_SQR_LENGTH = 0.01f;
  // Movement dies away twice as fast as it builds up. In a frame of 0.02 s the value covers 16% of
  // the remaining way after a release, and 8% while the stick is pushed.
  const float rate = SqrLength(rawMoveInput) < 1e-10f ? RELEASE_RATE : PUSH_RATE;
  _smoothedMoveInput =
      ClampLength(Lerp(smoothedMoveInput(), rawMoveInput, Time::Delta() * rate), 1);
  // Easing only ever approaches zero, so once both lengths are under 0.1 the value snaps to it.
  // Testing the raw input too keeps the start of a push from being wiped out.
  const bool isAtRest =
      std::max(SqrLength(rawMoveInput), SqrLength(_smoothedMoveInput)) < RESTING_SQR_LENGTH;
  if (isAtRest || LevelLoader::isLoading) _smoothedMoveInput = Vec2(0);
}

bool QELInput::TakeJumpForStep() { return TakeForStep(jump, _jumpAwaitsStep, JUMP); }
bool QELInput::TakeAttackForStep() { return TakeForStep(attack, _attackAwaitsStep, ATTACK); }

bool QELInput::TakeForStep(bool latched, bool& awaitsStep, const InputAction& action) {
  // The held test matters when two steps run in one frame. After a quick tap the first step gets
  // the waiting press, and the second sees a latched but released button and gets nothing.
  const bool isDown = (latched && Input::IsHeld(action)) || awaitsStep;
  // Cleared even when the answer below is no, so an ignored press does not turn up in a later
  // step.
  awaitsStep = false;
  return isDown && ListenToInput();
}

bool QELInput::IsGameplayInFront() {
  const bool isTakingPhoto =
      cameraManager && cameraManager->photoMode && cameraManager->photoMode->IsActive();
  // With no game there is no gameplay in front. A missing camera manager or photo mode just counts
  // as not taking a photo.
  return game && game->IsPlayerUIActive() && !GameManager::isGamePaused &&
         !EmoteWheelUI::isMenuOpen && !LevelLoader::isLoading && !isTakingPhoto &&
         !CinematicManager::IsCinematicRunning();
}

void QELInput::ResetAllInputs() {
  jump = attack = vehicleGas = vehicleBrake = exitVehicle = false;
  _jumpAwaitsStep = _attackAwaitsStep = false;
  pause = emote = vote = centerCamera = holdTouchCameraDrag = false;
  uiSubmit = uiCancel = uiNextTab = uiPreviousTab = uiAltAction = false;
  // The smoothed movement is not reset here; SmoothMoveInput goes on easing it from its last
  // value.
  rawMoveInput = cameraInput = touchCameraDrag = vehicleDir = Vec2(0);
  photoModeZoom = photoModeTilt = 0;
}

void QELInput::SkipFrame() {
  ResetAllInputs();
  skipFrame = true;
}

bool QELInput::AnyButton() {
  if (LevelLoader::areInputBlocked) return false;
  // Asks the devices directly and not through the values above, so it also works on a frame whose
  // reading was skipped.
  return Input::WasPressed("Jump") || Input::WasPressed("Attack") ||
         Input::WasPressed("UISubmit") || Input::WasPressed("UICancel") ||
         Input::WasPressed(MouseButton::Left);
}

bool QELInput::AnyInput() {
  if (LevelLoader::areInputBlocked) return false;
  return Input::RawAxis("MoveX") != 0 || Input::RawAxis("MoveY") != 0 || AnyButton() ||
         Input::Wheel() != 0;
}

bool QELInput::PressCancel() {
  return !LevelLoader::areInputBlocked &&
         (Input::WasPressed("UICancel") || Input::WasPressed("Pause"));
}

void QELInput::SetTouchCameraDrag(Vec2 vec) {
  touchCameraDrag = vec;
  // Marks the drag as held even when its vector is zero, so a resting finger differs from a lifted
  // one.
  holdTouchCameraDrag = true;
}

void QELInput::ReleaseTouchCameraDrag() {
  touchCameraDrag = Vec2(0);
  holdTouchCameraDrag = false;
}

Vec2 QELInput::GetPointerPos() { return Input::PointerPosition(); }

bool QELInput::CheckKeypad(int num) {
  constexpr int SPACE = 20;
  using enum Key;
  // The position in this list is the number asked for: 0 to 9 are the digits, 10 is plus and 14 is
  // multiply. Space stands apart as 20, and other numbers answer false.
  constexpr Key KEYS[] = {Keypad0,    Keypad1,     Keypad2,     Keypad3,      Keypad4,
                          Keypad5,    Keypad6,     Keypad7,     Keypad8,      Keypad9,
                          KeypadPlus, KeypadMinus, KeypadEnter, KeypadDivide, KeypadMultiply};
  if (num == SPACE) return Input::IsHeld(Space);
  return HasIndex(KEYS, num) && Input::IsHeld(KEYS[num]);
}

bool QELInput::IsAnyGamepadConnected() {
  return std::ranges::any_of(Input::Gamepads(), [](const Gamepad& pad) {
    // Some fingerprint sensors and touch pads pass themselves off as gamepads.
    const std::string name = ToLower(pad.name);
    return name != "uinput-fpc" && !name.starts_with("synaptics-");
  });
}

void QELInput::UpdateInputMode() {
  // Packs two yes-or-no answers into one number: 0 is touch controls without a gamepad, 1 adds a
  // gamepad, 2 is hidden touch controls, and 3 is hidden with a gamepad. The values of InputMode
  // have to keep this order.
  _currentInputMode =
      static_cast<InputMode>(2 * SettingsManager::AreInputsHidden() + IsAnyGamepadConnected());
  onInputModeChanged.Raise(_currentInputMode);
}

std::string QELInput::GetInputNameForAction(std::string_view actionName) {
  // A connected gamepad takes precedence, so an action bound only on the keyboard then reads
  // "NONE".
  const auto control = Input::BoundControl(
      actionName, IsAnyGamepadConnected() ? InputDevice::Gamepad : InputDevice::Keyboard);
  return control ? control->Name() : "NONE";
}

std::string QELInput::GetInputPrompt(std::string_view action, bool useGamepad) {
  if (useGamepad) {
    const std::optional<Control> control = Input::BoundControl(action, InputDevice::Gamepad);
    for (const auto& [pad, glyph] : PAD_GLYPHS) {
      // Compares the bound control and not the action, so a rebound action shows its new button.
      // One bound to A gives <sprite=2>, and a control without a picture falls through to its
      // bracketed name.
      if (control && *control == Control(pad)) return fmt::format("<sprite={}>", glyph);
    }
    return Bracketed(control);
  }
  if (SettingsManager::AreInputsHidden())
    return Bracketed(Input::BoundControl(action, InputDevice::Keyboard));
  // Only reached with touch controls on screen. An action that has no touch button falls back to
  // its keyboard binding.
  for (const auto& [touchAction, labelKey, glyph] : TOUCH_GLYPHS) {
    if (touchAction == action) {
      return fmt::format("{}{}</color><sprite={}>", HIGHLIGHT, LanguageManager::GetText(labelKey),
                         glyph);
    }
  }
  return Bracketed(Input::BoundControl(action, InputDevice::Keyboard));
}

Input& QELInput::GetInputMappingManager() { return Input::Get(); }

void QELInput::CloseControlMapper() {
  // Does nothing before an instance exists or when no mapper was assigned to it.
  if (instance && instance->controlMapper) instance->controlMapper->Close();
}

}  // namespace Qel
