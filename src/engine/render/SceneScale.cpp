#include "engine/render/SceneScale.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Qel {

void SceneScale::Pin(std::optional<float> scale) {
  _pinned = scale;
  Change(_steps);
}

void SceneScale::Measure(double cost, double budget) {
  if (_pinned || budget <= 0 || ++_seen <= SETTLING) return;
  _costs.push_back(cost);
  if (_costs.size() > TO_GROW) _costs.erase(_costs.begin());
  const auto latest = [&](size_t count) {
    return std::accumulate(_costs.end() - static_cast<long>(count), _costs.end(), 0.0) /
           static_cast<double>(count);
  };
  if (_costs.size() >= TO_SHRINK && _steps > FEWEST && latest(TO_SHRINK) > MOST * budget) {
    return Change(std::clamp(StepsFor(latest(TO_SHRINK), AIM * budget), FEWEST, _steps - 1));
  }
  // As if time grew with the pixels. It grows more slowly, so a larger scale that this allows
  // costs less than the aim, and is not shrunk again at once.
  if (_costs.size() >= TO_GROW && _steps < FULL) {
    const int grown = std::min(StepsFor(latest(TO_GROW), AIM * budget), FULL);
    if (grown > _steps) Change(grown);
  }
}

int SceneScale::StepsFor(double cost, double aim) const {
  const double wanted = _steps * std::sqrt(aim / std::max(cost, 1e-9));
  return static_cast<int>(std::floor(wanted + 1e-6));
}

void SceneScale::Change(int steps) {
  _steps = steps;
  _seen = 0;
  _costs.clear();
}

}  // namespace Qel
