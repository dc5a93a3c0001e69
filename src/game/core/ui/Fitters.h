// Components that make a grid or a single object fit the room that it has, when they are enabled.
#pragma once

#include <optional>

#include "game/core/QelBehaviour.h"

namespace Qel {

/// Scales the cells of a grid that has a fixed number of columns.
class AutoGridLayoutSize : public QelBehaviour {
 public:
  void OnEnable() override;

 private:
  std::optional<Vec2> _baseCellSize;
};

/// Spreads the cells of a grid that has a fixed number of columns.
class AutoGridLayoutSpacing : public QelBehaviour {
 public:
  void OnEnable() override;

 private:
  std::optional<Vec2> _baseCellSize;
};

/// Scales its object evenly to just fit its parent.
class UIScaleFitter : public QelBehaviour {
 public:
  void OnEnable() override;

 private:
  void Fit();
};

}  // namespace Qel
