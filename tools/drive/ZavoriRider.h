// Rides the giant Zavori with the stick and buttons alone, up the inside of the hive's sphere:
// along its path of platforms, dashing over the gaps, up the ramp and from pillar to pillar, to the
// gate of the purple bear's arena. The stick is read in the Zavori's own gravity frame, turned by
// the camera's angle, so it is steered in that frame rather than over the world's ground.
#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace Qel {

class Driver;
class PlayerZavoriController;

class ZavoriRider {
 public:
  explicit ZavoriRider(Driver& driver) : _driver(driver) {}
  /// From the foot of the sphere, on foot, to the arena.
  void Ride(float timeout = 240);
  /// Against the purple bear, until it has fallen out of its arena twice.
  void FightThePurpleBear(float timeout = 300);

 private:
  static std::vector<Vec3> Waypoints();
  /// Points the stick toward the place, in the Zavori's frame; returns how far it is.
  float SteerToward(const PlayerZavoriController& zavori, Vec3 place, float push = 1);
  void GoRoundTheHole(const PlayerZavoriController& zavori, Vec3 center, Vec3 goal);
  /// Whether the Zavori runs toward a gap.
  static bool IsABeeNear(const PlayerZavoriController& zavori);
  static bool IsAGapAhead(const PlayerZavoriController& zavori, Vec3 place);

  Driver& _driver;
};

}  // namespace Qel
