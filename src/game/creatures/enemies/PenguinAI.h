// Throws itself on its belly near its prey, and slides in a straight line until it meets a wall or
// has left the prey behind.
#pragma once

#include "game/creatures/enemies/EnemyBase.h"

namespace Qel {

class PenguinAI : public EnemyBase {
 public:
  static void Describe(Type<PenguinAI>& type);
  void OnStart() override;
  void OnFrame() override;

 private:
  void HandleRoamingStart() override;
  void KillEnemy() override;
  Vec3 GetDesiredVelocity() override;
  Quat GetDesiredRotation(Quat current) override;

  void DecideOnSlide();
  bool IsFacingWall() const;
  void ReportSurface();
  void RpcStartSlide(uint8_t directionX, uint8_t directionZ);
  void RpcStopSlide(bool postHitSfx);

  float slideSpeed = 12;
  float slideRange = 0;
  AudioEvent jumpSoundEvent;
  AudioEvent hitWallSoundEvent;
  AudioEvent slideStopEvent;

  bool _isSliding = false;
  Vec3 _slideDir = VEC_ZERO;  // at full speed
  float _nextSlideTime = 0;
  MaterialTypeManager::MaterialType _currentGroundMaterialType{};
};

}  // namespace Qel
