/*
 * Advances real time, game time and fixed steps, and answers the questions of Time from them.
 * BeginFrame moves game time on, then BeginStep, repeated until it returns false, lets the steps
 * catch up.
 */
#include "engine/world/Clock.h"

#include "engine/base/Math.h"
#include "engine/world/Time.h"
#include "engine/world/World.h"

namespace Qel {
namespace {

constexpr double STEPS_PER_SECOND = 50;
// After a stall the game slows down for a moment, and does not race to catch up.
constexpr double LONGEST_FRAME = 0.25;
// Frames of exactly one step must each get their step, whatever the rounding.
constexpr double TOLERANCE = 1e-6;

Clock& Current() { return World::Get().GetClock(); }

}  // namespace

void Clock::BeginFrame(double elapsed) {
  // A stall of 1 s adds 0.25 s of game time at scale 1, so at most about 13 steps fall due, while
  // real time gets the whole second.
  const double scaled = std::min(elapsed, LONGEST_FRAME) * scale;
  real += elapsed;
  game += scaled;
  realDelta = static_cast<float>(elapsed);
  gameDelta = static_cast<float>(scaled);
  ++frameCount;
}

bool Clock::BeginStep() {
  isInStep = scale > 0 && StepTime() + 1 / STEPS_PER_SECOND <= game + TOLERANCE;
  if (isInStep) ++stepCount;
  return isInStep;
}

// Derived from the count and not summed up, so rounding errors do not pile up.
double Clock::StepTime() const { return static_cast<double>(stepCount) / STEPS_PER_SECOND; }

float Time::Now() { return IsInStep() ? StepTime() : static_cast<float>(Current().game); }
float Time::Delta() { return IsInStep() ? STEP : Current().gameDelta; }
float Time::StepTime() { return static_cast<float>(Current().StepTime()); }
float Time::StepFraction() {
  // With game time at 1.03 and 51 steps done (1.02), this gives 0.5.
  return Clamp01(static_cast<float>((Current().game - Current().StepTime()) * STEPS_PER_SECOND));
}
bool Time::IsInStep() { return Current().isInStep; }
float Time::SinceLoad() { return static_cast<float>(Current().game - Current().gameAtLoad); }
float Time::Real() { return static_cast<float>(Current().real); }
double Time::RealPrecise() { return Current().real; }
float Time::RealDelta() { return Current().realDelta; }
float Time::Scale() { return Current().scale; }
// A negative scale becomes 0, so game time cannot run backwards.
void Time::SetScale(float scale) { Current().scale = std::max(0.0f, scale); }
int64_t Time::FrameCount() { return Current().frameCount; }

}  // namespace Qel
