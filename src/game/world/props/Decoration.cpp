/*
 * Drives a clock, a pulsing glow and a coupling, and spares the work while they are out of sight.
 * The clock runs a routine that looks once a second whether its face is visible; the other two act
 * in the callback that comes before drawing.
 */
#include "game/world/props/Decoration.h"

#include "engine/platform/WallClock.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/core/helpers/FastMath.h"

namespace Qel {
namespace {

constexpr Color OVEN_GLOW{1, 0, 0, 0.15f};

}  // namespace

void AnalogClock::Describe(Type<AnalogClock>& type) {
  type.Field("clockRenderer", &AnalogClock::clockRenderer)
      .Field("hoursHand", &AnalogClock::hoursHand)
      .Field("minutesHand", &AnalogClock::minutesHand)
      .Field("secondsHand", &AnalogClock::secondsHand);
}

void AnalogClock::OnStart() {
  if (!clockRenderer) clockRenderer = GetObject().Child(0).Require<Renderer>();
  if (!hoursHand) hoursHand = GetObject().Child(1);
  if (!minutesHand) minutesHand = GetObject().Child(2);
  if (!secondsHand) secondsHand = GetObject().Child(3);
  // Started last, because the routine uses the renderer and the hands without checking them.
  StartRoutine(Tick());
}

Routine AnalogClock::Tick() {
  while (true) {
    if (clockRenderer->IsVisible()) SetHands();
    co_await Seconds(1);
  }
}

void AnalogClock::SetHands() {
  const LocalTime now = WallClock::Now();
  // At 3:40 this is 3 * 30 + 40 / 2 = 110 degrees. Hour 15 starts from 450, which looks the same
  // as 90.
  hoursHand->SetLocalRotation(AngleAxis(now.hour * 30 + now.minute / 2, VEC_FORWARD));
  minutesHand->SetLocalRotation(AngleAxis(now.minute * 6, VEC_FORWARD));
  secondsHand->SetLocalRotation(AngleAxis(now.second * 6, VEC_FORWARD));
}

void OvenHotFX::OnAboutToDraw(Camera& /*camera*/) {
  // The absolute value gives two swells for each sine period, one about every 3.14 s, and keeps
  // the alpha from going negative.
  const float strength = std::abs(FastMath::Sin(Time::Now()));
  Require<Renderer>().SetTint(OVEN_GLOW.WithAlpha(OVEN_GLOW.a * strength));
}

void TrainConnector::Describe(Type<TrainConnector>& type) {
  type.Field("target", &TrainConnector::target, Required);
}

void TrainConnector::OnAboutToDraw(Camera& /*camera*/) {
  if (target) GetObject().LookAt(target->Position());
}

}  // namespace Qel
