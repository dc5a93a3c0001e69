// The one order in which a canvas is both drawn and searched for what is under a pointer.
#pragma once

#include <functional>

#include "engine/ui/draw/CanvasPainter.h"

namespace Qel {

class Canvas;
class Object;

/// Visits the active objects of a canvas from back to front, leaving out other canvases that are
/// disabled or drawn apart.
void WalkCanvas(Canvas& canvas, const std::function<void(Object&, const CanvasPlacement&)>& visit);

/// Hands the painter the graphics and models of a canvas.
void PaintCanvas(Canvas& canvas, CanvasPainter& painter);

}  // namespace Qel
