// Base of the controls: it can be selected, shows its state, and leads on to its neighbours.
#pragma once

#include "engine/base/Color.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIListeners.h"

namespace Qel {

class Graphic;

enum class NavigationMode {
  Automatic,  // where it has no link, to the nearest control in that direction
  Explicit,   // by its links alone
  None,       // never selected by the player: for controls that are on screen during play
};

class Selectable : public UIElement, public IPointerListener, public ISelectionListener {
 public:
  static void Describe(Type<Selectable>& type);

  /// Its own switch, and those of the groups around it.
  bool IsInteractable() const;
  void SetInteractable(bool value) { interactable = value; }
  /// Of everything in it: it fades while its own switch is off.
  float Opacity() const;
  bool IsSelected() const;
  bool IsHovered() const { return _isHovered; }
  void Select();

  Selectable* Link(NavDirection direction) const;
  void SetLink(NavDirection direction, Selectable* neighbour);
  /// Where a move leads, or null.
  Selectable* Neighbour(NavDirection direction) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;
  void OnPointerEnter() override { _isHovered = true; }
  void OnPointerExit() override { _isHovered = false; }
  void OnPointerDown(const Pointer& pointer) override;
  void OnPointerUp(const Pointer&) override { _isPressed = false; }
  void OnMove(NavDirection direction) override;

  bool interactable = true;
  NavigationMode navigation = NavigationMode::Automatic;

 protected:
  bool IsUsable() const { return IsActiveAndEnabled() && IsInteractable(); }
  /// Looks pressed for a moment.
  void Flash();

 private:
  static Ref<Selectable> Selectable::*LinkField(NavDirection direction);
  Selectable* Nearest(NavDirection direction) const;
  void ShowState(float blend);

  Ref<Graphic> target;  // is tinted; by default the object's own
  Ref<Object> focus;    // is active while selected
  Ref<Selectable> left, right, up, down;

  bool _isHovered = false;
  bool _isPressed = false;
  float _flashEnd = 0;  // real time
  Color _tint;
};

}  // namespace Qel
