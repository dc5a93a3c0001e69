// A form of a mesh, made by hand for views that see it from afar.
#pragma once

#include <memory>

namespace Qel {

template <class T>
class Type;
struct Mesh;

/// Stands in for a mesh wherever a view would blur it by `blur` or more, in the mesh's own units.
/// Without a mesh of its own, what it stands in for is left out there. Unlike the forms that the
/// engine makes by itself, it may be textured: it is drawn as it was made.
struct CoarseForm {
  static void Describe(Type<CoarseForm>& type);

  float blur = 0;
  std::shared_ptr<const Mesh> mesh;
};

}  // namespace Qel
