// Climbs the queen's shaft with the bear's controls alone: from cell to cell up the spiral, over
// any that she has smashed, and never onto one that she has marked for her next dive.
#pragma once

#include <string>

namespace Qel {

class BeeQueenFight;
class Driver;
class Object;

class QueenClimber {
 public:
  explicit QueenClimber(Driver& driver) : _driver(driver) {}
  /// From the landing at the foot until the climb is over and the bear has been taken on.
  void Climb(float timeout = 200);

 private:
  void HopTheLaser(const BeeQueenFight& queen);
  /// The number in the cell's name, which counts up the spiral.
  static int NumberOf(const Object& cell);
  /// The cell that the bear stands on, or -1.
  int Footing(const Object& cells) const;
  /// The next cell up that can be landed on, or none.
  const Object* NextCell(const Object& cells, int from) const;

  Driver& _driver;
};

}  // namespace Qel
