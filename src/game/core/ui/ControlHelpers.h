// Small additions to the toolkit's controls; each stands on the object of its control.
#pragma once

#include "engine/ui/UIListeners.h"
#include "engine/world/SceneEvent.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Animator;
class Toggle;

/// Raises scene events as the selection comes and goes.
class ActionOnSelect : public QelBehaviour {
 public:
  static void Describe(Type<ActionOnSelect>& type);
  void OnFrame() override;

  SceneEvent<> onSelect;
  SceneEvent<> onUnselect;

 private:
  bool _isSelected = false;
};

/// Ticks when its control is selected, and lower when it is clicked.
class ButtonFX : public QelBehaviour, public ISelectionListener {
 public:
  void OnCreate() override;
  void OnSelect() override;

 private:
  void OnClick();
};

/// Speeds a slider up while a direction is held.
class SliderMoveHelper : public QelBehaviour, public ISelectionListener {
 public:
  static void Describe(Type<SliderMoveHelper>& type);
  void OnMove(NavDirection direction) override;

 private:
  float stopInertiaDelay = 0.2f;  // seconds

  float _lastMove = -INFINITE;  // real time
  float _inertia = 0;
};

/// Shows a toggle's state through an animator.
class ToggleSwitchUI : public QelBehaviour {
 public:
  static void Describe(Type<ToggleSwitchUI>& type);

  /// Brings the animator up to date.
  void Clicked();

  void OnEnable() override { Clicked(); }
  void OnStart() override;

 private:
  void FindParts();

  bool setupClickEvent = true;
  Ref<Toggle> toggle;
  Ref<Animator> animator;
};

}  // namespace Qel
