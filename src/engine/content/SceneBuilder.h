// Turns blueprints into objects of a sleeping scene. Every object and component exists before any
// field is read, so references may point anywhere.
#pragma once

#include <vector>

#include "engine/content/Ahead.h"
#include "engine/content/Blueprint.h"
#include "engine/world/Object.h"

namespace Qel {

class SceneBuilder {
 public:
  /// Takes the blueprints' fields for its own, so that none is copied.
  SceneBuilder(std::vector<Blueprint> blueprints, Scene& scene);

  const std::vector<Object*>& Roots() const { return _roots; }
  /// Reads the fields of some more components. Throws ContentError.
  void Advance(size_t componentCount);
  void Finish() { Advance(_unread.size()); }
  bool IsDone() const { return _next == _unread.size(); }
  /// 0..1
  float Progress() const;

 private:
  struct Unread {
    Component* component;
    Node fields;
  };

  Object& Create(Blueprint& blueprint, Object* parent, Scene& scene);

  std::vector<Object*> _roots;
  std::vector<Unread> _unread;
  size_t _next = 0;
  Ahead::Batch _ahead;
};

}  // namespace Qel
