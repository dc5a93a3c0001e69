// Base of what a canvas draws. Parents are drawn first, then their children in order.
#pragma once

#include "engine/base/Color.h"
#include "engine/ui/UIElement.h"

namespace Qel {

class CanvasPainter;

class Graphic : public UIElement {
 public:
  static void Describe(Type<Graphic>& type);

  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }
  /// Multiplies the colour; it belongs to the control that shows its state on this graphic.
  void SetTint(Color tint) { _tint = tint; }

  /// Adds its shapes, in the object's own space.
  virtual void Paint(CanvasPainter& painter) = 0;

  Color color;
  bool blocksPointer = true;

 protected:
  Color Tint() const { return _tint; }
  Color ShownColor() const { return color * _tint; }

 private:
  Color _tint;
};

}  // namespace Qel
