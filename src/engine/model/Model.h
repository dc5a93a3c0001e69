// A model's list of shapes, with its groups, repeats and mirrors worked out (docs/models.md).
#pragma once

#include <map>
#include <string>
#include <typeinfo>

#include "engine/content/Ahead.h"
#include "engine/model/Shapes.h"

namespace Qel {

/// The shapes that have a collider of their own kind.
enum class Primitive { None, Box, Sphere, Capsule };

class Model {
 public:
  /// One shape in its place.
  struct Piece {
    Mesh mesh;
    Mat4 pose{1};
    Mat4 blendedPose{1};
    int material = 0;
    Primitive primitive = Primitive::None;
    bool isLeftOut = false;  // it still counts when its group is placed by `on` or `under`
  };

  /// Takes a shape, a list of them or a model's key. Throws ContentError.
  Model(const Node& shapes, Purpose purpose);

  Mesh Merge() const;
  /// What the model is, when it is one primitive that fills its bounds, upright and undistorted.
  Primitive AsPrimitive() const;

 private:
  Purpose _purpose;
  std::vector<Piece> _pieces;
};

/// The same text for nodes that say the same, wherever they stand.
std::string SpellingOf(const Node& node);

/// What a T read from these words is known as while it is in use, or is being made ahead.
template <class T>
std::string SharedKey(const std::string& spelling) {
  return std::string(typeid(T).name()) + " " + spelling;
}

template <class T>
std::weak_ptr<const T>& SharedSlot(const std::string& spelling) {
  static std::map<std::string, std::weak_ptr<const T>> known;
  return known[spelling];
}

/// Reads a T, or finds the one that was read from the same words and is still in use.
template <class T>
std::shared_ptr<const T> SharedBySpelling(const Node& node) {
  const std::string spelling = SpellingOf(node);
  std::weak_ptr<const T>& slot = SharedSlot<T>(spelling);
  std::shared_ptr<const T> shared = slot.lock();
  if (shared) return shared;
  shared = std::static_pointer_cast<const T>(Ahead::Take(SharedKey<T>(spelling)));
  if (!shared) shared = std::make_shared<const T>(node.As<T>());
  slot = shared;
  return shared;
}

/// Begins making on a worker what SharedBySpelling will be asked for, unless it is in use.
template <class T>
void SharedBySpellingAhead(const Node& node) {
  const std::string spelling = SpellingOf(node);
  if (!SharedSlot<T>(spelling).expired()) return;
  Ahead::Begin(SharedKey<T>(spelling), [node] {
    return std::static_pointer_cast<const void>(std::make_shared<const T>(node.As<T>()));
  });
}

}  // namespace Qel
