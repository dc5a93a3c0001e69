// Four PID controllers, one for each component of a rotation's error, that tell how hard to spin a
// body so that it comes to a wanted rotation and settles there.
#pragma once

#include <array>

#include "engine/base/Math.h"
#include "engine/base/PidController.h"

namespace Qel {

class PidQuaternionController {
 public:
  /// Each gain must be zero or more, or it throws std::out_of_range.
  PidQuaternionController(float kp, float ki, float kd);

  float Kp() const { return _controllers[0].Kp(); }
  float Ki() const { return _controllers[0].Ki(); }
  float Kd() const { return _controllers[0].Kd(); }
  void SetKp(float value);
  void SetKi(float value);
  void SetKd(float value);

  /// Radians a second squared about world axes; `angularVelocity` in radians a second.
  Vec3 ComputeRequiredAngularAcceleration(Quat current, Quat desired, Vec3 angularVelocity,
                                          float deltaTime);

  /// Controller i on component i (x, y, z, w).
  Quat ComputeOutput(Quat error, Quat delta, float deltaTime);
  /// The matrix times the four numbers (w, x, y, z), read back in the same order.
  static Quat MultiplyAsVector(const Mat4& matrix, Quat q);
  static Quat ToEulerAngleQuaternion(Vec3 v) { return {0, v.x, v.y, v.z}; }

 private:
  std::array<PidController, 4> _controllers;
};

}  // namespace Qel
