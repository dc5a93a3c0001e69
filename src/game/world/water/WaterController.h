// A body of water: an axis-aligned trigger box whose top is the surface. A bear knows one water at
// a time, so two must not overlap.
#pragma once

#include "engine/base/Bounds.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class WaterController : public PlayerTrigger {
 public:
  static void Describe(Type<WaterController>& type);
  void OnStart() override { UpdateBounds(); }
  /// Also when it is destroyed: a trigger that goes sends no exit.
  void OnDisable() override;

  /// For water that has moved or changed its size.
  void UpdateBounds();
  float GetSurfaceHeight() const { return bounds.Max().y; }
  bool IsPositionInWaterBounds(Vec3 position) const { return bounds.Contains(position); }

  Vec2 swimMovement{0, 0};  // the current, along x and z

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void OnPlayerExit(PlayerControllerBase* exitingPlayer) override;

  Bounds bounds{VEC_ZERO, VEC_ZERO};
};

}  // namespace Qel
