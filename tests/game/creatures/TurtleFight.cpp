/*
 * Finds the turtle, walks the bear to its side in two straight legs and hops to wake it.
 */
#include "game/creatures/TurtleFight.h"

#include "engine/world/Object.h"

namespace Qel {

TurtleBoss& FindTurtle() { return *Ref(FindFirst<TurtleBoss>()); }

void WalkUpToTheTurtle(Driver& driver) {
  driver.Walk(-60, 84);
  driver.Walk(-60, 96);
}

void WakeTheTurtle(Driver& driver) {
  driver.Press("Jump");
  driver.Wait(1);
}

}  // namespace Qel
