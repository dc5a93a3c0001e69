// A paper plane for one, boarded by hitting it. It trades height for speed: diving speeds it up,
// climbing slows it, and without speed it sinks. The stick pitches it and banks it into turns. The
// flight ends on attack or jump, just before it meets something, on a hard knock and outside the
// level; the rider watches from behind it, through a view that widens with speed. A ring of the
// course holds it at full speed for a second and turns it toward the ring's way out.
#pragma once

#include <memory>

#include "engine/base/Bounds.h"
#include "engine/physics/Contacts.h"
#include "engine/world/Layers.h"
#include "game/world/triggers/PlayerDetectors.h"
#include "game/world/vehicles/VehicleBase.h"

namespace Qel {

class InteractionHelper;
class Rigidbody;
struct Material;

class PaperPlane : public VehicleBase, public IPlayerAttackDetector, public ICollisionListener {
 public:
  static void Describe(Type<PaperPlane>& type);
  void OnCreate() override;
  void OnStart() override;

  VehicleType GetVehicleType() const override { return VehicleType::Plane; }
  void HandlePlayerEnterVehicle(PlayerBearController& rider, int seat) override;
  void HandleDrivingPlayerPhysicsUpdate(PlayerBearController& driver) override;
  void HandlePassengerPlayerPhysicsUpdate(PlayerBearController& rider) override;
  void HandlePlayerAnimationUpdate(PlayerBearController& rider, int seat) override;
  void HandlePlayerExitVehicle(PlayerBearController& rider, int seat) override;
  void StopAllVelocity() override;
  void SetPositionAndRotation(Vec3 position, Quat rotation) override;

  void OnAttackOverlap(PlayerAttackController& attacker, bool isOverlapping) override;
  void OnAttackHit(PlayerAttackController& attacker) override;

  /// A ring passed: full speed for a second, turning toward `targetDir` (pitch, yaw).
  void Boost(Vec2 targetDir);
  /// Upright, with room ahead, and the local bear on its feet.
  bool AreEnterConditionsMet() const;
  /// Something is in the way: ahead, below the nose or above.
  bool CheckForward() const;
  float GetSpeed() const { return _speed; }
  float MaxSpeed() const { return maxSpeed; }
  /// The pitch and yaw that it is steered to.
  Vec2 GetTargetDirection() const { return _dir; }
  Rigidbody& Body() const { return *_body; }
  const Bounds& LevelBounds() const { return levelBounds; }

  static constexpr const char* WindTimeShaderParam = "_WindTime";
  static constexpr const char* WindIntensityShaderParam = "_WindIntensity";
  static constexpr float WIND_TIME_RATE = 30, WIND_INTENSITY = 0.02f;

 private:
  void OnCollisionEnter(const Collision& collision) override;
  void ShowPrompt(bool show) const;
  void ResetMeshPose();
  Routine TurnTowardRing(Vec2 targetDir);

  float _speed = 0;
  float maxSpeed = 30;
  Ref<Object> planeMesh;
  Vec3 _meshPosition = VEC_ZERO;
  Quat _meshRotation = NO_ROTATION;
  std::shared_ptr<Material> planeMaterial;
  float _windTime = 0;
  LayerMask raycastLayers = LayerMask::Of({0});
  Bounds levelBounds{VEC_ZERO, {325, 325, 325}};
  Ref<InteractionHelper> interactionHelper;
  Ref<Rigidbody> _body;
  Vec2 _dir{0, 0};
  Vec3 _cameraOffset = VEC_ZERO;
  float _boostEndTime = -INFINITE;
  RoutineHandle _ringTurn;
  float _cinematicFov = 60;  // given back to the cinematic camera after the flight
};

}  // namespace Qel
