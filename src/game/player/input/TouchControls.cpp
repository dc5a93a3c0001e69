/*
 * Turns fingers on the screen into values in QELInput and into the engine's virtual buttons. The
 * stick and the camera area write to the hub from pointer events, and their OnFrame covers what no
 * event reports: the glide of the stick's base, and a finger that rests. Buttons and tutorial
 * pictures follow the hub's mode through onInputModeChanged. Pointer positions arrive in pixels,
 * which the stick divides by the canvas scale and the camera area by the window size.
 */
#include "game/player/input/TouchControls.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/widgets/ControlMapper.h"
#include "engine/world/Type.h"
#include "game/core/flow/LevelLoader.h"

namespace Qel {

void Joystick::Describe(Type<Joystick>& type) {
  type.Field("stickTransform", &Joystick::stickTransform, Required)
      .Field("joystickHolderTransform", &Joystick::joystickHolderTransform, Required);
}

void Joystick::OnCreate() {
  _joystickHolderStartPos = joystickHolderTransform->AnchoredPosition();
  // Half the base's width, so a full push carries the knob's centre to the base's edge.
  _anchoredStickSize = joystickHolderTransform->SizeDelta().x / 2;
  LetGo();
}

void Joystick::OnDisable() {
  LetGo();
  // Snaps the base home, because the glide in OnFrame does not run while the stick is disabled.
  joystickHolderTransform->SetAnchoredPosition(_joystickHolderStartPos);
}

void Joystick::OnFrame() {
  constexpr float GLIDE_RATE = 20;
  stickTransform->SetAnchoredPosition(QELInput::rawMoveInput * _anchoredStickSize);
  // Covers a share of the remaining way each frame: at 60 frames a second, 20 / 60, so a third of
  // it.
  joystickHolderTransform->SetAnchoredPosition(Lerp(joystickHolderTransform->AnchoredPosition(),
                                                    _joystickHolderTargetPos,
                                                    Time::RealDelta() * GLIDE_RATE));
}

void Joystick::OnPointerDown(const Pointer& pointer) {
  // One finger owns the stick. While the flag is set, a second finger changes neither the owner
  // nor the start position.
  if (std::exchange(isMovingStick, true)) return;
  _finger = pointer.id;
  _fingerStartPos = pointer.position;
  _joystickHolderTargetPos = _fingerStartPos / GetObject().GetInParents<Canvas>()->ScaleFactor();
  OnDrag(pointer);
}

void Joystick::OnDrag(const Pointer& pointer) {
  constexpr float DEAD_ZONE = 0.1f;
  if (!isMovingStick || pointer.id != _finger || LevelLoader::isLoading) return;
  // The push is a fraction of the knob's travel. With a canvas scale of 2 and a travel of 100, a
  // finger 100 pixels away gives 100 / 2 / 100 = 0.5. Longer pushes are cut to 1 by
  // SetRawMoveInput.
  const Vec2 push = (pointer.position - _fingerStartPos) /
                    GetObject().GetInParents<Canvas>()->ScaleFactor() / _anchoredStickSize;
  QELInput::SetRawMoveInput(Length(push) < DEAD_ZONE ? Vec2(0) : push);
}

void Joystick::OnPointerUp(const Pointer& pointer) {
  if (pointer.id == _finger) LetGo();
}

void Joystick::LetGo() {
  isMovingStick = false;
  QELInput::SetRawMoveInput(Vec2(0));
  stickTransform->SetAnchoredPosition(Vec2(0));
  _joystickHolderTargetPos = _joystickHolderStartPos;
}

void TouchButton::Describe(Type<TouchButton>& type) {
  type.Field("actionName", &TouchButton::actionName)
      .Field("buttonId", &TouchButton::buttonId, Required)
      .Field("axisName", &TouchButton::axisName)
      .Field("isAxisPositive", &TouchButton::isAxisPositive)
      .Field("touchIcon", &TouchButton::touchIcon)
      .Field("controllerIcon", &TouchButton::controllerIcon);
}

void TouchButton::OnStart() {
  _anim = Get<Animator>();
  if (!touchIcon || !controllerIcon) return;
  QELInput::onInputModeChanged.Subscribe(this, &TouchButton::UpdateInputIcon);
  // The event reports later changes only, so the current mode has to be applied by hand.
  UpdateInputIcon(QELInput::GetCurrentInputMode());
}

void TouchButton::UpdateInputIcon(QELInput::InputMode mode) {
  const bool showsController = mode == QELInput::InputMode::TouchAndController;
  touchIcon->SetActive(!showsController);
  controllerIcon->SetActive(showsController);
}

void TouchButton::OnFrame() {
  if (_anim) _anim->SetBool("pressed", IsPressed());
}

bool TouchButton::IsPressed() const {
  if (axisName.empty()) return Input::IsHeld(actionName);
  // The sign makes either half of an axis count as a button. With isAxisPositive false, an axis at
  // -0.5 becomes 0.5 and is pressed, while 0.5 becomes -0.5 and is not.
  return Input::Axis(axisName) * (isAxisPositive ? 1.0f : -1.0f) > 0.2f;
}

void TouchButton::OnPointerDown(const Pointer&) { Input::SetVirtualButton(buttonId, true); }
void TouchButton::OnPointerUp(const Pointer&) { Input::SetVirtualButton(buttonId, false); }

Vec2 CameraDragInput::TouchPosToScreen(Vec2 touchPos) { return touchPos / Vec2(Window::Size()); }

bool CameraDragInput::CheckDoubleClick(Vec2 touchPos) const {
  const float gap = Time::Real() - lastButtonPress;
  // Distance is in fractions of the screen, so 0.1 is a tenth of its width or of its height. As
  // drags also move lastTouchPos, the second tap must land near where the finger last was.
  return gap > 0.1f && gap < 0.4f && Distance(lastTouchPos, TouchPosToScreen(touchPos)) < 0.1f;
}

void CameraDragInput::OnPointerDown(const Pointer& pointer) {
  if (LevelLoader::isLoading) return;
  // Has to come before lastButtonPress and lastTouchPos are overwritten below, or the tap would be
  // compared with itself.
  if (CheckDoubleClick(pointer.position)) QELInput::centerCamera = true;
  QELInput::SetTouchCameraDrag(Vec2(0));
  lastButtonPress = Time::Real();
  lastTouchPos = TouchPosToScreen(pointer.position);
}

void CameraDragInput::OnDrag(const Pointer& pointer) {
  constexpr Vec2 DEGREES_ACROSS_SCREEN{360, 140};
  constexpr float MOST_PITCH = 10;
  if (LevelLoader::isLoading) return;
  // A drag across a quarter of the width turns by 90 degrees. One down a tenth of the height would
  // pitch by 14, and is cut to 10.
  const Vec2 turn = TouchPosToScreen(pointer.delta) * DEGREES_ACROSS_SCREEN;
  QELInput::SetTouchCameraDrag({turn.x, Clamp(turn.y, -MOST_PITCH, MOST_PITCH)});
  lastDrag = Time::Real();
  lastTouchPos = TouchPosToScreen(pointer.position);
}

// Before the camera reads the drag, or it would turn by the last one twice.
void CameraDragInput::OnFrame() {
  // A finger that stays still sends no drag. One from this frame is about 0 old, one from the
  // frame before a whole frame, and half a frame tells them apart.
  const bool isFingerResting = Time::Real() - lastDrag > Time::RealDelta() / 2;
  if (QELInput::holdTouchCameraDrag && isFingerResting) QELInput::SetTouchCameraDrag(Vec2(0));
}

void CameraDragInput::OnPointerUp(const Pointer&) {
  QELInput::ReleaseTouchCameraDrag();
  QELInput::centerCamera = false;
}

void InputManagerLinker::OnStart() {
  Require<ControlMapper>().Link(QELInput::GetInputMappingManager());
}

void TutorialGraffiti::Describe(Type<TutorialGraffiti>& type) {
  type.Field("touchScreenGraffiti", &TutorialGraffiti::touchScreenGraffiti)
      .Field("gamepadGraffiti", &TutorialGraffiti::gamepadGraffiti);
}

void TutorialGraffiti::OnStart() {
  QELInput::onInputModeChanged.Subscribe(this, &TutorialGraffiti::OnInputSettingChanged);
  OnInputSettingChanged(QELInput::GetCurrentInputMode());
}

void TutorialGraffiti::OnInputSettingChanged(QELInput::InputMode newMode) {
  // HasGamepad looks at bit 0 alone, so TouchHidden also gets the touch picture. Either picture
  // may be left unset.
  if (gamepadGraffiti) gamepadGraffiti->SetActive(QELInput::HasGamepad(newMode));
  if (touchScreenGraffiti) touchScreenGraffiti->SetActive(!QELInput::HasGamepad(newMode));
}

}  // namespace Qel
