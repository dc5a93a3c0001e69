// Platforms that carry players. Each has an id that is equal on all clients, so that a rider's
// position can travel relative to it, and keeps its own clock in step with the room's tick.
#pragma once

#include "engine/motor/PlatformMover.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class MovingPlatformManager;

class MovingPlatformBase : public QelBehaviour, public IMoverController {
 public:
  /// From 1; 0 in a scene without a manager.
  int GetUniqueId() const { return uniqueId; }

  void OnEnable() override;
  void OnStart() override { InitializePlatform(); }
  void OnDisable() override;

 protected:
  virtual void InitializePlatform();
  /// A kind that follows something else has no clock of its own, and leaves these two alone.
  virtual uint32_t GetPlatformTick() const { return 0; }
  virtual void ApplyNewPlatformTick(uint32_t /*newTick*/) {}

  static uint32_t ToTicks(float seconds) { return TruncateToInt(seconds * TICKS_PER_SECOND); }
  static float ToSeconds(uint32_t ticks) { return static_cast<float>(ticks) / TICKS_PER_SECOND; }

 private:
  friend class MovingPlatformManager;
  static constexpr float TICKS_PER_SECOND = 50;

  void OnNetworkTick(uint32_t serverTick);

  Ref<MovingPlatformManager> platformManager;
  int uniqueId = 0;
};

/// A platform whose pose is a function of time alone.
class TimedPlatform : public MovingPlatformBase {
 public:
  void UpdateMovement(Vec3& goalPosition, Quat& goalRotation, float deltaTime) final {
    _platformTime += deltaTime;
    PoseAt(_platformTime, goalPosition, goalRotation);
  }

 protected:
  /// The pose arrives as the present one.
  virtual void PoseAt(float time, Vec3& position, Quat& rotation) = 0;

 private:
  uint32_t GetPlatformTick() const override { return ToTicks(_platformTime); }
  void ApplyNewPlatformTick(uint32_t newTick) override { _platformTime = ToSeconds(newTick); }

  float _platformTime = 0;
};

}  // namespace Qel
