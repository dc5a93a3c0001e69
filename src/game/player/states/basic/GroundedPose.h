// What is added to the clips of a bear on the ground: its feet meet the slope, it leans into turns,
// and its head follows things of interest.
#pragma once

#include "engine/base/Math.h"

namespace Qel {

class Object;
class PlayerBearController;

class GroundedPose {
 public:
  explicit GroundedPose(const PlayerBearController& bear) : _bear(bear) {}

  /// In every frame, after the animator.
  void Apply();
  void ResetLean() { _smoothedLeanFactor = 0; }

 private:
  void PlaceFeet() const;
  void DoFootIK(Object& foot, Vec3 footSloopDirection) const;
  void Lean();
  void MakePlayerLookAtPoints() const;

  const PlayerBearController& _bear;
  float _smoothedLeanFactor = 0;  // -1..1
};

}  // namespace Qel
