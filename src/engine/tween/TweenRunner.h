// Keeps the running tweens and moves them. Game code goes through Tween.h.
#pragma once

#include <vector>

#include "engine/base/Service.h"
#include "engine/tween/Tween.h"

namespace Qel {

struct RunningTween {
  struct Callback {
    void operator()() const;

    Ref<const Referable> owner;
    std::function<void()> call;
  };

  bool IsRunning() const { return !hasEnded && target; }
  void Advance(float seconds);

  Ref<const Referable> target;
  std::function<void(float)> apply;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int legs = 1;
  bool isYoyo = false;
  bool isRealTime = false;
  bool isInSteps = false;
  Callback onUpdate;
  Callback onComplete;

  double elapsed = 0;
  bool hasEnded = false;
};

class TweenRunner : public Service<TweenRunner> {
 public:
  Tween Add(RunningTween tween);
  void Kill(const Referable& target);
  bool IsTweening(const Referable& target) const;

  /// Moves the tweens of the steps when called inside one, and otherwise those of the frames. One
  /// that is started meanwhile waits for the next call.
  void Update();

 private:
  std::vector<std::shared_ptr<RunningTween>> _tweens;
};

}  // namespace Qel
