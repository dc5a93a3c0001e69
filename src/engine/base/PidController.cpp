/*
 * Sums three terms into one clamped output. The running integral is the only state that
 * ComputeOutput changes, so it must be called once per time step, in order.
 */
#include "engine/base/PidController.h"

#include <stdexcept>

#include "engine/base/Math.h"

namespace Qel {

void RequireNonNegative(float value, const char* message) {
  // Written as a negated test so that NaN, which fails every comparison, is refused as well.
  if (!(value >= 0)) throw std::out_of_range(message);
}

PidController::PidController(float kp, float ki, float kd) {
  RequireNonNegative(kp, "kp must be a non-negative number.");
  RequireNonNegative(ki, "ki must be a non-negative number.");
  RequireNonNegative(kd, "kd must be a non-negative number.");
  _kp = kp;
  _ki = ki;
  _kd = kd;
  _integralMax = MAX_OUTPUT / ki;
}

void PidController::SetKp(float value) {
  RequireNonNegative(value, "Kp must be a non-negative number.");
  _kp = value;
}

void PidController::SetKi(float value) {
  RequireNonNegative(value, "Ki must be a non-negative number.");
  _ki = value;
  _integralMax = MAX_OUTPUT / value;
  // Raising ki from 1 to 10 lowers the limit from 1000 to 100, so a stored sum of 400 drops to 100
  // at once.
  _integral = Clamp(_integral, -_integralMax, _integralMax);
}

void PidController::SetKd(float value) {
  RequireNonNegative(value, "Kd must be a non-negative number.");
  _kd = value;
}

float PidController::ComputeOutput(float error, float delta, float deltaTime) {
  // The limit keeps the integral term alone within the output range: with ki at 4 the sum stops at
  // 250, and 4 * 250 is 1000.
  _integral = Clamp(_integral + error * deltaTime, -_integralMax, _integralMax);
  // With ki at 0 the sum may grow without bound, but it is never multiplied in.
  const float integralTerm = _ki == 0 ? 0 : _ki * _integral;
  const float output = _kp * error + integralTerm + _kd * delta / deltaTime;
  return Clamp(output, -MAX_OUTPUT, MAX_OUTPUT);
}

}  // namespace Qel
