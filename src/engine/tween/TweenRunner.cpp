/*
 * Moves the running tweens by the time passed and drops those that have ended. Update picks the
 * tweens of the current clock, and Advance turns elapsed time into eased progress and makes the
 * callbacks. Ending is only a flag until Update erases at its end, so tweens can be killed from
 * within callbacks.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/world/Time.h"

namespace Qel {
namespace {

// A sum of frame times may fall short of a round duration by a rounding error.
constexpr double TIME_TOLERANCE = 1e-5;

}  // namespace

void RunningTween::Callback::operator()() const {
  if (owner && call) Guarded(*owner, call);
}

void RunningTween::Advance(float seconds) {
  elapsed += seconds;
  const double moving = elapsed - delay;
  if (moving < 0) return;

  // A duration of zero completes on the first move after the delay, which also keeps it out of the
  // divisions below.
  const bool isComplete =
      duration <= 0 || (legs != Tween::ENDLESS && moving + TIME_TOLERANCE >= duration * legs);
  // With a duration of 0.5, moving 0.8 gives leg 1 and progress 0.6, or 0.4 on a yoyo's way back.
  // A completed tween takes its last leg at full progress.
  const double leg = isComplete ? std::max(legs, 1) - 1 : std::floor(moving / duration);
  const float progress = isComplete ? 1 : static_cast<float>(moving / duration - leg);
  const bool isReturning = isYoyo && std::fmod(leg, 2) == 1;
  apply(Eased(ease, isReturning ? 1 - progress : progress));
  // The call to apply may have killed the tween or destroyed its target, so this is asked again
  // before each callback.
  if (IsRunning()) onUpdate();
  if (!isComplete || !IsRunning()) return;
  hasEnded = true;
  onComplete();
}

Tween TweenRunner::Add(RunningTween tween) {
  return Tween(_tweens.emplace_back(std::make_shared<RunningTween>(std::move(tween))));
}

void TweenRunner::Kill(const Referable& target) {
  for (const auto& tween : _tweens) tween->hasEnded |= tween->target.Get() == &target;
}

bool TweenRunner::IsTweening(const Referable& target) const {
  return std::ranges::any_of(_tweens, [&](const auto& tween) {
    return tween->IsRunning() && tween->target.Get() == &target;
  });
}

void TweenRunner::Update() {
  // Callbacks may add tweens and make the vector reallocate, hence the index and the fixed count;
  // the tweens themselves stay put behind their pointers.
  for (size_t i = 0, count = _tweens.size(); i < count; ++i) {
    RunningTween& tween = *_tweens[i];
    if (!tween.IsRunning() || tween.isInSteps != Time::IsInStep()) continue;
    const float seconds = tween.isRealTime && !tween.isInSteps ? Time::RealDelta() : Time::Delta();
    if (seconds <= 0) continue;
    try {
      tween.Advance(seconds);
    } catch (const std::exception& failure) {
      tween.hasEnded = true;
      if (tween.target) LogFailure(*tween.target, failure);
    }
  }
  std::erase_if(_tweens, [](const auto& tween) { return !tween->IsRunning(); });
}

}  // namespace Qel
