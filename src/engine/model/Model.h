// A model's list of shapes, with its groups, repeats and mirrors worked out (docs/models.md).
#pragma once

#include <map>
#include <string>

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

/// Reads a T, or finds the one that was read from the same words and is still in use.
template <class T>
std::shared_ptr<const T> SharedBySpelling(const Node& node) {
  static std::map<std::string, std::weak_ptr<const T>> known;
  std::weak_ptr<const T>& slot = known[SpellingOf(node)];
  std::shared_ptr<const T> shared = slot.lock();
  if (!shared) slot = shared = std::make_shared<const T>(node.As<T>());
  return shared;
}

}  // namespace Qel
