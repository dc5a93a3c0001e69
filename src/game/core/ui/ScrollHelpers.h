// Additions to a scroll view, on its object. Both measure down from the pivot of the content's
// parent, which belongs at its top.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

/// Scrolls to keep the selection in view.
class AutoScrollRect : public QelBehaviour {
 public:
  static void Describe(Type<AutoScrollRect>& type);
  void OnFrame() override;

 private:
  Routine SmoothScroll(float target);

  float viewportMargin = 20;

  Ref<Object> _lastSelected;
  RoutineHandle _scroll;
};

/// Shrinks the items away at both ends of the view.
class HideScrollContent : public QelBehaviour {
 public:
  static void Describe(Type<HideScrollContent>& type);
  void OnFrame() override;

 private:
  float maxChildScale = 1;
  float fadeAreaSize = 50;
};

}  // namespace Qel
