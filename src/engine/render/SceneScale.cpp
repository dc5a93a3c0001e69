/*
 * Steers the scale by a feedback loop: Measure collects the costs of recent pictures and asks for
 * fewer steps when they run over budget, or more when there is clear room. Each new setting goes
 * through Change, which empties the list, so costs from different scales are never averaged
 * together.
 */
#include "engine/render/SceneScale.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace Qel {

void SceneScale::Pin(std::optional<float> scale) {
  _pinned = scale;
  Change(_steps, _multisamples);
}

void SceneScale::FitTo(int height) {
  const double share = static_cast<double>(LEAST_LINES) / std::max(height, 1);
  // The floor falls as the window grows: 1080 lines give a share of 0.4, so 8 steps. The small
  // subtraction keeps a rounding error from adding a step.
  const int fewest = std::clamp(static_cast<int>(std::ceil(share / STEP - 1e-6)), 1, FEWEST);
  if (std::exchange(_fewest, fewest) == fewest) return;
  if (_steps < fewest) Change(fewest, _multisamples);
}

void SceneScale::Measure(double cost, double budget, bool mayMultisample) {
  if (_pinned || budget <= 0 || ++_seen <= SETTLING) return;
  const bool isMultisampled = mayMultisample && _multisamples;
  _costs.push_back(cost);
  if (_costs.size() > TO_GROW) _costs.erase(_costs.begin());
  if (_costs.size() == TO_SHRINK && _multisampledCost) {
    // The first fair look at what multisampling cost.
    _samplesCost =
        std::max(*std::exchange(_multisampledCost, std::nullopt) / Latest(TO_SHRINK), 1.0);
  }

  if (_costs.size() >= TO_SHRINK && Latest(TO_SHRINK) > MOST * budget) {
    if (isMultisampled) {
      _multisampledCost = Latest(TO_SHRINK);
      return Change(_steps, false);
    }
    if (_steps > _fewest) {
      // The upper bound of one step less makes sure that a dear picture does shrink.
      return Change(std::clamp(StepsFor(Latest(TO_SHRINK), AIM * budget), _fewest, _steps - 1),
                    _multisamples);
    }
  }
  if (_costs.size() < TO_GROW) return;
  // As if time grew with the pixels. It grows more slowly, so a larger scale that this allows
  // costs less than the aim, and is not shrunk again at once.
  const double typical = Latest(TO_GROW);
  if (_steps < FULL) {
    const int grown = std::min(StepsFor(typical, AIM * budget), FULL);
    if (grown > _steps) Change(grown, _multisamples);
  } else if (mayMultisample && !_multisamples && typical * _samplesCost <= AIM * budget) {
    Change(_steps, true);
  }
}

double SceneScale::Latest(size_t count) const {
  return std::accumulate(_costs.end() - static_cast<long>(count), _costs.end(), 0.0) /
         static_cast<double>(count);
}

int SceneScale::StepsFor(double cost, double aim) const {
  // Cost is taken to follow the pixels, the square of the scale, hence the root: at 20 steps, a
  // cost twice the aim gives 14.14, so 14.
  const double wanted = _steps * std::sqrt(aim / std::max(cost, 1e-9));
  return static_cast<int>(std::floor(wanted + 1e-6));
}

void SceneScale::Change(int steps, bool multisamples) {
  _steps = steps;
  _multisamples = multisamples;
  _seen = 0;
  _costs.clear();
}

}  // namespace Qel
