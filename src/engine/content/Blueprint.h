// An object as content describes it, once templates, overrides, includes and repeats are worked
// out. Field values are still unread. docs/content.md describes the format.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Node.h"

namespace Qel {

struct TypeInfo;

struct Blueprint {
  struct Part {
    std::string key;  // the type's name, with "#label" where an object has several
    const TypeInfo* type;
    Node::Place place;
    std::vector<Node::Entry> fields;
    bool isEnabled = true;
  };

  /// Gives the components that one declaration stands for, as a map. Those whose label is the
  /// shorthand's name are replaced when an object declares it again.
  using Shorthand = Node (*)(const Node& declaration);
  static void DefineShorthand(const std::string& name, Shorthand shorthand);

  Blueprint() = default;
  Blueprint(const Blueprint&) = default;
  Blueprint& operator=(const Blueprint&) = default;
  // The maths types do not promise to move without throwing, so a growing list would otherwise
  // copy every object in it, with all of its children.
  Blueprint(Blueprint&&) noexcept = default;
  Blueprint& operator=(Blueprint&&) noexcept = default;

  /// The objects of a list, such as a scene's file. These throw ContentError.
  static std::vector<Blueprint> OfList(const Node& list);
  static Blueprint OfTemplate(std::string_view key);

  std::string name;
  std::string tag;
  int layer = 0;
  bool isActive = true;
  Vec3 position = VEC_ZERO;
  Quat rotation = NO_ROTATION;
  Vec3 scale = VEC_ONE;
  std::vector<Part> components;
  std::vector<Blueprint> children;
};

}  // namespace Qel
