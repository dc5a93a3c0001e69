// Moves a kinematic body, which it adds if need be, so that motors can ride it.
#pragma once

#include "engine/physics/Rigidbody.h"

namespace Qel {

class IMoverController {
 public:
  /// Every physics step, before the motors. The goal arrives as the present pose.
  virtual void UpdateMovement(Vec3& goalPosition, Quat& goalRotation, float deltaTime) = 0;

 protected:
  ~IMoverController() = default;
};

class PlatformMover : public Component {
 public:
  void SetController(IMoverController* controller) { _controller = controller; }
  Rigidbody& Body() const;

  /// As of the latest step; its object glides behind.
  Vec3 Position() const { return Body().Position(); }
  Quat Rotation() const { return Body().Rotation(); }
  Vec3 Velocity() const { return Body().Velocity(); }
  Vec3 PointVelocity(Vec3 worldPoint) const { return Body().PointVelocity(worldPoint); }
  /// Jumps there, leaving its riders behind.
  void SetPosition(Vec3 position) { Body().SetPosition(position); }
  void SetRotation(Quat rotation) { Body().SetRotation(rotation); }

  void OnCreate() override { Body().SetKinematic(true); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Motors;
  void Step();

  Ref<IMoverController> _controller;
  mutable Ref<Rigidbody> _body;  // found once: it is asked for several times a step
};

}  // namespace Qel
