// Gets the bear from place to place with the stick and buttons alone, watching it as a player
// would, so that a route survives small changes to the level and to the bear's handling.
// Each manoeuvre throws when it does not come off.
#pragma once

#include "drive/Driver.h"

namespace Qel {

class Pilot {
 public:
  explicit Pilot(Driver& driver) : _driver(driver) {}

  /// Runs up to the edge or the wall, and jumps, twice if need be. The place may be moving.
  void JumpTo(const std::function<Vec3()>& place);
  /// Dives for a place below the surface, and strokes up to one above the bear.
  void SwimTo(Vec3 place);
  /// Taps through whatever is being said, until the bear has been its own master for a moment.
  void HearOut();

 private:
  static bool IsTimeToTakeOff(Vec3 goal);
  void SteerInFlight(Vec3 goal);

  Driver& _driver;
};

}  // namespace Qel
