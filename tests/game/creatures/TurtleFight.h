// The way to the turtle boss of Shellbrook, with the bear's controls: through the door of its
// crater, and a hop at its side, which wakes it. drive/BossFighter.h fights it.
#pragma once

#include "drive/BossFighter.h"
#include "drive/Driver.h"
#include "game/creatures/bosses/TurtleBoss.h"

namespace Qel {

TurtleBoss& FindTurtle();
/// From the way in to the sleeping turtle's side.
void WalkUpToTheTurtle(Driver& driver);
void WakeTheTurtle(Driver& driver);

}  // namespace Qel
