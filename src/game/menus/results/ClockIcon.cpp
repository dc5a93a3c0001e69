/*
 * Turns a time in seconds into the angles of two clock hands.
 */
#include "game/menus/results/ClockIcon.h"

#include "engine/world/Type.h"

namespace Qel {

void ClockIcon::Describe(Type<ClockIcon>& type) {
  type.Field("smallHand", &ClockIcon::smallHand, Required)
      .Field("bigHand", &ClockIcon::bigHand, Required);
}

// The big hand starts again each minute; the small one creeps on between marks. 90 seconds put
// them at 30 * 6 = 180 and 1.5 * 6 = 9 degrees.
void ClockIcon::SetTime(float seconds) {
  constexpr float DEGREES_PER_MARK = 6;
  bigHand->SetLocalRotation(AngleAxis(Repeat(seconds, 60) * DEGREES_PER_MARK, -VEC_FORWARD));
  smallHand->SetLocalRotation(AngleAxis(seconds / 60 * DEGREES_PER_MARK, -VEC_FORWARD));
}

}  // namespace Qel
