/*
 * Settings for a started tween, and the functions that start one. Each chained call locks the weak
 * handle, writes straight into the RunningTween held by TweenRunner and returns a copy of the
 * handle, so a setting counts from the next Advance that reads it. Once the runner has dropped the
 * tween the lock fails and the call changes nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenRunner.h"

namespace Qel {

Tween Tween::SetEase(Ease ease) const {
  if (const auto tween = _running.lock()) tween->ease = ease;
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (const auto tween = _running.lock()) tween->delay = seconds;
  return *this;
}

// Two legs make one trip there and back, so Yoyo(2) ends at the starting value and Yoyo(1) at the
// goal.
Tween Tween::Yoyo(int legs) const {
  if (const auto tween = _running.lock()) tween->isYoyo = true;
  return Loop(legs);
}

Tween Tween::Loop(int times) const {
  if (const auto tween = _running.lock()) tween->legs = times;
  return *this;
}

Tween Tween::InRealTime(bool isRealTime) const {
  if (const auto tween = _running.lock()) tween->isRealTime = isRealTime;
  return *this;
}

Tween Tween::InSteps() const {
  if (const auto tween = _running.lock()) tween->isInSteps = true;
  return *this;
}

Tween Tween::OnComplete(const Referable* owner, std::function<void()> callback) const {
  if (const auto tween = _running.lock()) tween->onComplete = {owner, std::move(callback)};
  return *this;
}

Tween Tween::OnUpdate(const Referable* owner, std::function<void()> callback) const {
  if (const auto tween = _running.lock()) tween->onUpdate = {owner, std::move(callback)};
  return *this;
}

bool Tween::IsRunning() const {
  const auto tween = _running.lock();
  return tween && tween->IsRunning();
}

void Tween::Kill() const {
  // Only marks the tween; the runner erases it at the end of its next Update.
  if (const auto tween = _running.lock()) tween->hasEnded = true;
}

Quat LerpUnclamped(Quat a, Quat b, float t) { return Normalized(glm::slerp(a, b, t)); }

Tween Tweens::Run(const Referable& target, float duration, std::function<void(float)> apply) {
  return TweenRunner::Get().Add(
      {.target = target, .apply = std::move(apply), .duration = duration});
}

void Tweens::Kill(const Referable& target) { TweenRunner::Get().Kill(target); }
bool Tweens::IsTweening(const Referable& target) { return TweenRunner::Get().IsTweening(target); }

Tween Tweens::After(const Referable& target, float seconds, std::function<void()> callback) {
  // The wait is a tween that moves nothing, so a later OnComplete on the returned handle replaces
  // this callback.
  return Run(target, seconds, [](float) {}).OnComplete(&target, std::move(callback));
}

}  // namespace Qel
