// The on-screen controls, which feed the same input hub as keys and gamepads do. None of them ever
// leaves a press behind when it is hidden.
#pragma once

#include "engine/ui/UIListeners.h"
#include "game/player/input/QELInput.h"

namespace Qel {

class Animator;
class UIRect;

/// The move stick. Its base glides under the finger, and its knob also mirrors a gamepad.
class Joystick : public QelBehaviour, public IPointerListener, public IDragListener {
 public:
  static void Describe(Type<Joystick>& type);
  static bool IsUsingTouchStick() { return isMovingStick; }

  void OnCreate() override;
  void OnEnable() override { isMovingStick = false; }
  void OnDisable() override;
  void OnFrame() override;
  void OnPointerDown(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void OnPointerUp(const Pointer& pointer) override;

 private:
  void LetGo();

  static inline bool isMovingStick = false;

  Ref<UIRect> stickTransform;
  Ref<UIRect> joystickHolderTransform;  // anchored at the screen's bottom left

  float _anchoredStickSize = 0;  // the knob's travel
  Vec2 _joystickHolderStartPos{0, 0};
  Vec2 _joystickHolderTargetPos{0, 0};
  Vec2 _fingerStartPos{0, 0};
  int _finger = 0;
};

/// Presses a button of the virtual controller, and looks pressed whichever device does it.
class TouchButton : public QelBehaviour, public IPointerListener {
 public:
  static void Describe(Type<TouchButton>& type);

  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override { OnPointerUp({}); }
  void OnPointerDown(const Pointer& pointer) override;
  void OnPointerUp(const Pointer& pointer) override;

 private:
  void UpdateInputIcon(QELInput::InputMode mode);
  bool IsPressed() const;

  std::string actionName;
  int buttonId = 0;      // `virtual` in content/input.yaml
  std::string axisName;  // takes the action's place
  bool isAxisPositive = true;
  Ref<Object> touchIcon;
  Ref<Object> controllerIcon;

  Ref<Animator> _anim;
};

/// The free part of the screen: a drag turns the camera, and a double tap centres it.
class CameraDragInput : public QelBehaviour, public IPointerListener, public IDragListener {
 public:
  void OnEnable() override { OnPointerUp({}); }
  void OnDisable() override { OnPointerUp({}); }
  void OnFrame() override;
  void OnPointerDown(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void OnPointerUp(const Pointer& pointer) override;

 private:
  static Vec2 TouchPosToScreen(Vec2 touchPos);
  bool CheckDoubleClick(Vec2 touchPos) const;

  float lastButtonPress = 0;  // real time, like the next
  float lastDrag = 0;
  Vec2 lastTouchPos{0, 0};
};

/// Hands the remapping screen on its object the bindings that it changes.
class InputManagerLinker : public QelBehaviour {
 public:
  static void Describe(Type<InputManagerLinker>&) {}
  void OnStart() override;
};

/// Shows whichever of two pictures suits the player's device.
class TutorialGraffiti : public QelBehaviour {
 public:
  static void Describe(Type<TutorialGraffiti>& type);
  void OnStart() override;

 private:
  void OnInputSettingChanged(QELInput::InputMode newMode);

  Ref<Object> touchScreenGraffiti;
  Ref<Object> gamepadGraffiti;
};

}  // namespace Qel
