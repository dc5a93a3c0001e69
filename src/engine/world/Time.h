// The clocks that gameplay reads. All are seconds, and all stand still within a frame.
#pragma once

#include <cstdint>

namespace Qel::Time {

/// The length of a physics step, in game time.
inline constexpr float STEP = 0.02f;

/// Game time since launch; inside a step, the time of that step.
float Now();
/// Game time since the last frame; inside a step, STEP.
float Delta();
/// Game time of the latest step.
float StepTime();
/// How far this frame lies between the latest step and the next, 0..1.
float StepFraction();
bool IsInStep();
/// Game time since the last scene was loaded in place of another.
float SinceLoad();

/// Time since launch, whatever the scale.
float Real();
/// The same, for what must stay exact over hours.
double RealPrecise();
float RealDelta();

float Scale();
/// At 0, frames go on and steps stop. Counts from the next frame.
void SetScale(float scale);
int64_t FrameCount();

}  // namespace Qel::Time
