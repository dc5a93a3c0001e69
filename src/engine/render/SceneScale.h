// The share of the window's size that the world is drawn at, chosen from what the last pictures
// cost, so that a frame that a software renderer cannot finish in time is drawn smaller and
// stretched, while the interface stays sharp at the window's own size. Where the quality
// multisamples, that goes first: it costs a software renderer about three times the pixels'
// work, more than drawing smaller would save, and filtered edges stand in for it.
#pragma once

#include <optional>
#include <vector>

namespace Qel {

class SceneScale {
 public:
  /// Scales are whole steps of this, so that pictures of one size follow one another.
  static constexpr float STEP = 0.05f;
  static constexpr int FULL = 20, FEWEST = 12;  // steps
  /// Below this, the picture would blur too much to be worth its speed.
  static constexpr float FLOOR = FEWEST * STEP;
  /// A taller window may go lower, as long as the world keeps this many lines: as many as a window
  /// of 720 lines has at the floor, so that a large window costs no more at its floor than that.
  static constexpr int LEAST_LINES = 432;

  float Current() const { return _pinned.value_or(static_cast<float>(_steps) * STEP); }
  /// The lowest scale for the window's height, which the current one is raised to.
  float Floor() const { return static_cast<float>(_fewest) * STEP; }
  void FitTo(int height);
  /// Whether a quality that multisamples still does.
  bool Multisamples() const { return _pinned || _multisamples; }
  /// Holds the scale where pictures must not change, multisampled where the quality is; none lets
  /// it follow the costs again.
  void Pin(std::optional<float> scale);
  /// After a picture at the current scale that took `cost` seconds, of `budget` that a frame has,
  /// of a quality that multisamples or not.
  void Measure(double cost, double budget, bool mayMultisample = false);

 private:
  /// A picture that costs more than this share of the budget, on average, is drawn smaller.
  static constexpr double MOST = 0.9;
  /// A change of scale aims at this share, and a larger one is only taken where a picture of that
  /// size would cost no more.
  static constexpr double AIM = 0.8;
  /// Pictures after a change that say nothing of its cost, while new buffers are made.
  static constexpr int SETTLING = 2;
  /// Pictures that a smaller scale is judged on, and the many more that a larger one waits for.
  static constexpr int TO_SHRINK = 8;
  static constexpr int TO_GROW = 45;
  /// What multisampling is taken to multiply a picture's cost by until it has been seen.
  static constexpr double SAMPLES_COST = 3;

  /// The largest scale, in steps, whose pictures would cost `aim` if they cost `cost` at this one.
  int StepsFor(double cost, double aim) const;
  /// The mean of the latest `count` costs.
  double Latest(size_t count) const;
  void Change(int steps, bool multisamples);

  int _steps = FULL;
  int _fewest = FEWEST;
  bool _multisamples = true;
  double _samplesCost = SAMPLES_COST;
  std::optional<double> _multisampledCost;  // just before it was given up
  std::optional<float> _pinned;
  int _seen = 0;               // pictures since the last change
  std::vector<double> _costs;  // of the latest pictures, the newest last
};

}  // namespace Qel
