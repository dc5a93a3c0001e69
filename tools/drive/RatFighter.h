// Plays the giant rat with the bear's controls alone. The bear keeps to the outer edge of the
// walkway, between the posts, beyond the reach of the rat's head and paws; it jumps the tail as it
// sweeps round; and when a slam brings the head down in front of it, it runs in and punches it.
#pragma once

#include "engine/base/Math.h"

namespace Qel {

class Driver;
class RatBoss;

class RatFighter {
 public:
  explicit RatFighter(Driver& driver) : _driver(driver) {}
  /// Steers and presses for one frame.
  void Step(const RatBoss& rat);

 private:
  /// Along the walkway toward that angle about the pit, at that distance from its middle.
  void GoRound(const RatBoss& rat, float angle, float radius);
  void JumpTheTail(const RatBoss& rat);

  Driver& _driver;
};

}  // namespace Qel
