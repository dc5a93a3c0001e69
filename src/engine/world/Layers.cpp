/*
 * Keeps the names of the layers and reads layers and masks from nodes.
 */
#include "engine/world/Layers.h"

#include <array>

#include <fmt/core.h>

#include "engine/base/Lists.h"
#include "engine/base/Node.h"
#include "engine/base/Strings.h"

namespace Qel {
namespace {

std::array<std::string, LAYER_COUNT> names;

}  // namespace

// Throws for a layer outside 0 to 31.
void Layers::SetName(int layer, std::string name) { names.at(layer) = std::move(name); }

int Layers::Named(std::string_view name) {
  const int layer = IndexOf(names, name);
  if (layer < 0) throw std::invalid_argument(fmt::format("no layer is named \"{}\"", name));
  return layer;
}

int Layers::FromNode(const Node& node) {
  // A number is tried before a name and needs no name set. An unknown name gives an index that
  // HasIndex refuses.
  const int layer = ParseInt(node.Text()).value_or(IndexOf(names, node.Text()));
  if (!HasIndex(names, layer)) node.FailExpecting("a layer's name or number");
  return layer;
}

void Read(const Node& node, LayerMask& mask) {
  mask = {};
  if (node.IsMap()) {
    node.AllowKeys({"except"});
    // Reads the inner value as a mask of its own, so it takes each form that Read does. {except:
    // [0, 1]} gives every layer but the lowest two.
    mask = ~node["except"].As<LayerMask>();
  } else if (node.IsScalar()) {
    mask = node.Text() == "all" ? LayerMask::All() : mask.With(Layers::FromNode(node));
  } else {
    for (const Node& layer : node.Items()) mask = mask.With(Layers::FromNode(layer));
  }
}

}  // namespace Qel
