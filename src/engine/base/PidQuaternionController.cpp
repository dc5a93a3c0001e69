/*
 * Finds the angular acceleration that turns a body toward a wanted rotation. The turn still needed
 * becomes a four-number error, each number goes through its own PidController, and the result is
 * projected and converted back to a vector about the axes. The controllers keep their integrals
 * between calls, so one instance should follow one body.
 */
#include "engine/base/PidQuaternionController.h"

#include "engine/base/QuaternionExtensions.h"

namespace Qel {

PidQuaternionController::PidQuaternionController(float kp, float ki, float kd)
    : _controllers{PidController(kp, ki, kd), PidController(kp, ki, kd), PidController(kp, ki, kd),
                   PidController(kp, ki, kd)} {}

void PidQuaternionController::SetKp(float value) {
  RequireNonNegative(value, "Kp must be a non-negative number.");
  for (PidController& controller : _controllers) controller.SetKp(value);
}

void PidQuaternionController::SetKi(float value) {
  RequireNonNegative(value, "Ki must be a non-negative number.");
  for (PidController& controller : _controllers) controller.SetKi(value);
}

void PidQuaternionController::SetKd(float value) {
  RequireNonNegative(value, "Kd must be a non-negative number.");
  for (PidController& controller : _controllers) controller.SetKd(value);
}

Quat PidQuaternionController::ComputeOutput(Quat error, Quat delta, float deltaTime) {
  // The Quat constructor takes w first, while the controllers are stored in the order x, y, z, w;
  // hence index 3 leads.
  return {_controllers[3].ComputeOutput(error.w, delta.w, deltaTime),
          _controllers[0].ComputeOutput(error.x, delta.x, deltaTime),
          _controllers[1].ComputeOutput(error.y, delta.y, deltaTime),
          _controllers[2].ComputeOutput(error.z, delta.z, deltaTime)};
}

Quat PidQuaternionController::MultiplyAsVector(const Mat4& matrix, Quat q) {
  const Vec4 product = matrix * Vec4(q.w, q.x, q.y, q.z);
  return {product[0], product[1], product[2], product[3]};
}

Vec3 PidQuaternionController::ComputeRequiredAngularAcceleration(Quat current, Quat desired,
                                                                 Vec3 angularVelocity,
                                                                 float deltaTime) {
  using namespace QuaternionExtensions;
  const Quat required = RequiredRotation(current, desired);
  // Once the body is at the wanted rotation, required equals NO_ROTATION and the error is zero in
  // all four components.
  const Quat error = Subtract(NO_ROTATION, required);
  const Quat delta = ToEulerAngleQuaternion(angularVelocity) * required;
  const Quat output = ComputeOutput(error, delta, deltaTime);

  // Keeps only the part of the output that turns the rotation, not the part that stretches it.
  const Vec4 r(required.w, required.x, required.y, required.z);
  const float sqrLength = glm::dot(r, r);
  // Builds |r|² times the identity, less the outer product of r with itself, which sends anything
  // parallel to r to zero. With no turn left, r is (1, 0, 0, 0) and just the w part is dropped.
  Mat4 projection(0);
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row)
      projection[column][row] = (row == column ? sqrLength : 0) - r[row] * r[column];
  const Quat projected = MultiplyAsVector(projection, output);

  // The error runs opposite to the needed turn, so the factor is negative. For a quarter turn
  // about +y with kp 1 and the other gains 0, projected is about (0.5, 0, -0.5, 0) in w, x, y, z
  // order, and the result is about 1.41 on y.
  const Quat acceleration = Multiply(projected, -2) * glm::inverse(required);
  return {acceleration.x, acceleration.y, acceleration.z};
}

}  // namespace Qel
