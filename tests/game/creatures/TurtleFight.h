// Plays the turtle boss of Shellbrook with the bear's controls alone: a hop at its side wakes it;
// then the bear circles clear of its charges, and jumps onto its back to stomp it whenever it lies
// stunned.
#pragma once

#include "drive/Driver.h"
#include "game/creatures/bosses/TurtleBoss.h"

namespace Qel {

TurtleBoss& FindTurtle();
/// From the way in, through the door of the crater, to the sleeping turtle's side.
void WalkUpToTheTurtle(Driver& driver);
/// Hops beside it.
void WakeTheTurtle(Driver& driver);

class TurtleFighter {
 public:
  explicit TurtleFighter(Driver& driver) : _driver(driver) {}
  /// Steers and presses for one frame.
  void Step();
  /// Until the turtle has no more than that health left.
  void FightDownTo(int health, float timeout = 150);

 private:
  enum class Move { Circle, Climb, Stomp };

  void Circle();
  void Climb(const TurtleBoss& turtle);

  Driver& _driver;
  Move _move = Move::Circle;
  bool _hasDoubleJumped = false;
};

}  // namespace Qel
