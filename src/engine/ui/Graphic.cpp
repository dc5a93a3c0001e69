/*
 * Registers a graphic's colour and pointer blocking; alpha is keyed through its own accessors, so
 * animating it leaves red, green and blue alone.
 */
#include "engine/ui/Graphic.h"

#include "engine/animation/Keyable.h"
#include "engine/world/Type.h"

namespace Qel {

void Graphic::Describe(Type<Graphic>& type) {
  type.Field("color", &Graphic::color)
      .Field("blocksPointer", &Graphic::blocksPointer)
      .With(Keyable("color", &Graphic::color))
      .With(Keyable("alpha", &Graphic::Alpha, &Graphic::SetAlpha))
      .Operation("SetColor", &Graphic::SetColor)
      .Operation("SetAlpha", &Graphic::SetAlpha);
}

}  // namespace Qel
