// Base of the components that live in a rectangle of the interface.
#pragma once

#include "engine/ui/UIRect.h"

namespace Qel {

class UIElement : public Component {
 public:
  /// Does every layout that was asked for. It runs by itself before each frame is drawn.
  static void FlushLayouts();

  UIRect& GetRect() const;
  void OnCreate() override { GetRect(); }

  // From the rectangle. Like the other notices, these should only take note.
  virtual void OnResized() {}
  virtual void OnChildResized() {}

 protected:
  /// Has `LayOut` called once before the frame is drawn, if this is then active and enabled.
  void RequestLayout();
  virtual void LayOut() {}

 private:
  mutable Ref<UIRect> _rect;
  bool _awaitsLayout = false;
};

}  // namespace Qel
