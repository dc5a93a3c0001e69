// A controller that turns an error into a correction: proportional to the error, to its sum over
// time and to its rate of change. Every output is held within ±MAX_OUTPUT.
#pragma once

namespace Qel {

class PidController {
 public:
  static constexpr float MAX_OUTPUT = 1000;

  /// Each gain must be zero or more, or it throws std::out_of_range.
  PidController(float kp, float ki, float kd);

  float Kp() const { return _kp; }
  float Ki() const { return _ki; }
  float Kd() const { return _kd; }
  void SetKp(float value);
  /// Also narrows the sum of errors to what the new gain allows.
  void SetKi(float value);
  void SetKd(float value);
  float Integral() const { return _integral; }

  /// `delta` is the error's change over `deltaTime`.
  float ComputeOutput(float error, float delta, float deltaTime);

 private:
  float _integralMax = 0;  // MAX_OUTPUT / ki: infinite while ki is 0, when the sum does nothing
  float _integral = 0;
  float _kp = 0, _ki = 0, _kd = 0;
};

/// Throws std::out_of_range with the message when the value is negative.
void RequireNonNegative(float value, const char* message);

}  // namespace Qel
