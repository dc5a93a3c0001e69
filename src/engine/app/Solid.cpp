/*
 * Expands the shorthand Solid into a Renderer and a collider that share one shape. ExpandSolid
 * sorts the declaration's keys among the two components and the shape, and ColliderFor picks a
 * primitive collider where one fits, going by the primitive and bounds that FitOf takes from the
 * shape's collision model and remembers.
 */
#include "engine/app/Solid.h"

#include <mutex>

#include "engine/base/Lists.h"
#include "engine/base/Strings.h"
#include "engine/model/Model.h"

namespace Qel {
namespace {

/// Sweeps against a bigger box now and then give a wrong normal; against its triangles they do not.
constexpr float LARGEST_BOX = 30;

constexpr std::string_view RENDERER_KEYS[] = {"material", "materials", "tint", "castsShadows"};
constexpr std::string_view COLLIDER_KEYS[] = {"isTrigger", "friction", "bounciness"};

using Fields = std::vector<Node::Entry>;

struct Fit {
  Primitive primitive;
  Bounds bounds;
};

/// Remembered, because a template's Solid is expanded anew wherever the template is used. A scene
/// may be expanded on a worker while the main thread expands a template.
Fit FitOf(const Node& shape) {
  static std::mutex mutex;
  static std::map<std::string, Fit> known;
  const std::string spelling = SpellingOf(shape);
  {
    const std::scoped_lock lock(mutex);
    if (const auto found = known.find(spelling); found != known.end()) return found->second;
  }
  // Built outside the lock, so that a slow model holds up no other thread. Two threads may build
  // the same one; the first to store it wins, and both return that entry.
  const Model model(shape, Purpose::Collision);
  const Fit fit{model.AsPrimitive(), model.Merge().bounds};
  const std::scoped_lock lock(mutex);
  return known.try_emplace(spelling, fit).first->second;
}

Node::Entry ColliderFor(const Node& shape, Fields fields) {
  const Node::Place place = shape.GetPlace();
  const auto number = [&](float value) { return Node::Scalar(fmt::format("{}", value), place); };
  const auto vector = [&](Vec3 v) {
    return Node::List({number(v.x), number(v.y), number(v.z)}, place);
  };
  const auto collider = [&](const std::string& type, const Fields& measures) {
    fields.insert(fields.end(), measures.begin(), measures.end());
    return Node::Entry{type + "#Solid", Node::Map(fields, place)};
  };

  const auto [primitive, bounds] = FitOf(shape);
  const Vec3 size = bounds.Size();
  // Half the width along x serves as radius for sphere and capsule alike: a size of 2 gives 1.
  const Node::Entry center{"center", vector(bounds.center)}, radius{"radius", number(size.x / 2)};
  if (primitive == Primitive::Box && std::max({size.x, size.y, size.z}) <= LARGEST_BOX) {
    return collider("BoxCollider", {center, {"size", vector(size)}});
  }
  if (primitive == Primitive::Sphere) return collider("SphereCollider", {center, radius});
  if (primitive == Primitive::Capsule) {
    return collider("CapsuleCollider", {center, radius, {"height", number(size.y)}});
  }
  // A box 40 long ends up here, as does a shape that is no primitive.
  return collider("MeshCollider", {{"mesh", shape}});
}

}  // namespace

Node ExpandSolid(const Node& declaration) {
  const Node::Place place = declaration.GetPlace();
  Node shape = declaration;
  Fields renderer, collider;
  if (declaration.IsMap()) {
    Fields rest;
    for (const Node::Entry& entry : declaration.Entries()) {
      // A material that is a whole number belongs to the shape: a material of 2 stays with it,
      // while a name goes to the renderer.
      const bool isSlot =
          entry.key == "material" && entry.value.IsScalar() && ParseInt(entry.value.Text());
      if (IndexOf(RENDERER_KEYS, entry.key) >= 0 && !isSlot) {
        renderer.push_back(entry);
      } else {
        (IndexOf(COLLIDER_KEYS, entry.key) >= 0 ? collider : rest).push_back(entry);
      }
    }
    shape = Node::Map(rest, place);
    // The shape is either under its own key, beside which no other key may remain, or made up of
    // the remaining keys themselves.
    if (shape.Find("shape")) {
      shape.AllowKeys({"shape"});
      shape = declaration["shape"];
    }
  }
  renderer.push_back({"mesh", shape});
  return Node::Map({{"Renderer", Node::Map(renderer, place)}, ColliderFor(shape, collider)}, place);
}

}  // namespace Qel
