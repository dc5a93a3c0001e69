// Chance. A seed gives the same numbers on every machine, so clients can share one.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/base/Math.h"

namespace Qel {

class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0) : _state(seed) {}

  uint32_t Next();
  /// 0 up to, but never, 1.
  float Value();
  float Range(float min, float max) { return LerpUnclamped(min, max, Value()); }
  /// The top is left out; an empty range gives `min`.
  int Range(int min, int top);
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();

  /// One element of a list; throws when it is empty.
  template <class List>
  decltype(auto) Pick(const List& list) {
    return list.at(Range(0, static_cast<int>(list.size())));
  }

  template <class List>
  void Shuffle(List& list) {
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
      std::swap(list[i], list[Range(0, i + 1)]);
    }
  }

 private:
  uint64_t _state;
};

/// The stream for chance that belongs to no scene: names, room codes, loading tips, the jerks of a
/// shake. A component draws from its own stream instead (`Component::Chance`), so that what one
/// thing draws never shifts what another gets.
RandomStream& Random();

/// Seeds the shared stream, and every stream that `StreamNamed` gives from now on.
void SeedChance(uint64_t seed);
/// A stream of its own for whatever the key names. The same key and seed give the same numbers on
/// every machine.
RandomStream StreamNamed(std::string_view key);

/// Smooth noise in 0..1, equal on every machine; 0.5 at whole coordinates.
float PerlinNoise(float x, float y);

}  // namespace Qel
