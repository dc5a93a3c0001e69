// Every object is on one of 32 layers, which physics and cameras select by mask.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Qel {

class Node;

inline constexpr int LAYER_COUNT = 32;

struct LayerMask {
  uint32_t bits = 0;

  static constexpr LayerMask All() { return {~0u}; }
  static constexpr LayerMask Of(std::initializer_list<int> layers) {
    LayerMask mask;
    for (const int layer : layers) mask = mask.With(layer);
    return mask;
  }

  constexpr bool Has(int layer) const { return (bits >> layer & 1) != 0; }
  constexpr LayerMask With(int layer) const { return {bits | 1u << layer}; }
  constexpr LayerMask Without(int layer) const { return {bits & ~(1u << layer)}; }
  constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
  constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
  constexpr LayerMask operator~() const { return {~bits}; }
  bool operator==(const LayerMask&) const = default;
};

namespace Layers {
void SetName(int layer, std::string name);
/// Throws when no layer has this name.
int Named(std::string_view name);
/// A layer's name or number.
int FromNode(const Node& node);
}  // namespace Layers

/// A list of layers, `all`, or {except: [layers]}.
void Read(const Node& node, LayerMask& mask);

}  // namespace Qel
