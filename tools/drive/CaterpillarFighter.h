// Plays the hive's caterpillar with the bear's controls alone. The bear climbs the ramp round the
// honey tower in the middle of the caterpillar's loop, waits on the top until the head has gone by
// below, and jumps down onto the body that follows it. Thrown off, it crosses the loop again
// behind the tail and climbs back up.
#pragma once

#include <optional>

#include "engine/base/Math.h"

namespace Qel {

class CaterpillarAI;
class Driver;

class CaterpillarFighter {
 public:
  explicit CaterpillarFighter(Driver& driver) : _driver(driver) {}
  /// Until it has burst, and Zavori has had her say.
  void Fight(float timeout = 240);

 private:
  /// Steers and presses for one frame.
  void Step(const CaterpillarAI& caterpillar);
  void Climb(Vec3 center);
  void JumpDown(const CaterpillarAI& caterpillar, Vec3 center);
  /// In how many seconds the head comes to that point of its loop, less than zero once past;
  /// none when that depends on which way it turns.
  static std::optional<float> HeadArrival(const CaterpillarAI& caterpillar, int point);
  /// Whether the body keeps clear of the way from the bear to the foot of the ramp.
  static bool IsTheWayClear(const CaterpillarAI& caterpillar, Vec3 from, Vec3 to);

  Driver& _driver;
  int _waypoint = 0;  // of the ramp
  Vec3 _landing{0, 0, 0};
  bool _isLinedUp = false;  // with the foot of the ramp, and on the way up
  bool _isJumping = false;
  bool _hasDoubleJumped = false;
};

}  // namespace Qel
