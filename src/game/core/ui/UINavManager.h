// Looks after the interface's selection, and the cursor that glides to the selected control.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class Canvas;
class Selectable;
class UIRect;

class UINavManager : public QelBehaviour {
 public:
  static void Describe(Type<UINavManager>& type);

  /// True for a press to be ignored. It counts game time: not for menus of a paused game.
  static bool PreventMultipleButtonPress();
  static void SetRightNavigation(Selectable* from, Selectable* to);
  static void SetLeftNavigation(Selectable* from, Selectable* to);
  static void SetUpNavigation(Selectable* from, Selectable* to);
  static void SetDownNavigation(Selectable* from, Selectable* to);

  /// An inactive target is ignored.
  void SetSelectedObject(Object* target, bool updatePrevious = true);
  /// After `delay` seconds of game time.
  void SetSelectedObject(Object* target, float delay);
  void UnSelect();
  void GoBackToPreviousSelection();
  Object* GetSelectedObject() const { return _selectedObject; }

  void ShowCursor(bool show);
  bool IsCursorVisible() const;

  // Without a selection, both give the pointer's position.
  /// The selection's bottom right corner, in the space of its canvas.
  Vec2 GetSelectionCornerRelativePosition() const;
  /// The selection's centre.
  Vec2 GetSelectionWorldPosition() const;

  void OnCreate() override;
  void OnStart() override { FollowSelection(); }
  void OnFrame() override;

 private:
  void FollowSelection();
  bool IsScrolledAway(const Object& selected);
  void SelectRemembering(Ref<Object> target) { SetSelectedObject(target, true); }

  static inline float _lastButtonPress = 0;

  Ref<Canvas> canvas;
  Ref<Object> cursor;

  Ref<Object> _selectedObject;
  Ref<Object> _previousSelectedObject;
  Vec2 _targetPos{0, 0};
  Vec2 _lastButtonPos{0, 0};
  /// The selection's rectangle and that of the scroll list around it, as the tree last stood.
  struct ScrollPlace {
    const Object* selected = nullptr;
    uint64_t treeChanges = 0;
    UIRect* rect = nullptr;
    UIRect* view = nullptr;
  };
  ScrollPlace _scroll;
};

}  // namespace Qel
