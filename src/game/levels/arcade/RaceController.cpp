#include "game/levels/arcade/RaceController.h"

#include "engine/world/Type.h"

namespace Qel {

void RaceController::Describe(Type<RaceController>& type) {
  type.Field("waypoints", &RaceController::waypoints);
}

void RaceController::WaypointTriggered() {
  const int count = waypoints ? waypoints->ChildCount() : 0;
  _nextWaypoint = count > 0 ? (_nextWaypoint + 1) % count : 0;
}

}  // namespace Qel
