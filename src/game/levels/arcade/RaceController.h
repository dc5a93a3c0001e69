// What the arcade kart asks of the race that it drives: that passing a waypoint moves the race on.
// The arcade's tracks, laps and times are not built yet; this keeps only which waypoint is next.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class RaceController : public QelBehaviour {
 public:
  static void Describe(Type<RaceController>& type);

  /// The kart reached the next waypoint.
  void WaypointTriggered();
  /// From 0, among the children of `waypoints`; 0 is the start and finish line.
  int GetNextWaypoint() const { return _nextWaypoint; }

 private:
  Ref<Object> waypoints;
  int _nextWaypoint = 0;
};

}  // namespace Qel
