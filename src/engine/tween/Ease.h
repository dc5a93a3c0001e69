// The shapes in which a tween can travel from 0 to 1.
#pragma once

namespace Qel {

// clang-format off
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,
  OutQuart, OutCirc, OutBounce, OutElastic,
};
// clang-format on

/// Exactly 0 up to t = 0 and exactly 1 from t = 1; back and elastic overshoot in between.
float Eased(Ease ease, float t);

}  // namespace Qel
