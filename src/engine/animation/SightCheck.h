// Decides whether an animated thing needs its pose this frame. Far from every camera and out of its
// view, a pose every few frames is enough. The test is one box, which is measured now and then.
#pragma once

#include <optional>
#include <span>

#include "engine/base/Bounds.h"

namespace Qel {

class Object;

class SightCheck {
 public:
  SightCheck();

  bool IsSurveyDue() const { return _frame % SURVEY_INTERVAL == 0; }
  /// Whether anything on the bones is not only for show, so that their pose is always needed.
  static bool IsHeldByBones(std::span<Object* const> bones);
  /// Measures what is drawn below the root, unless the bones are held.
  void Survey(const Object& root, bool isHeldByBones);
  /// Counts a frame.
  bool NeedsPosing(const Object& root) {
    return _frame++ % UNSEEN_POSE_INTERVAL == 0 || !_bounds || IsSeen(root);
  }

 private:
  static constexpr unsigned UNSEEN_POSE_INTERVAL = 8;  // frames
  static constexpr unsigned SURVEY_INTERVAL = 64;

  bool IsSeen(const Object& root) const;

  unsigned _frame;
  std::optional<Bounds> _bounds;  // around the root's position; empty when it is always posed
  int _layer = 0;
};

}  // namespace Qel
