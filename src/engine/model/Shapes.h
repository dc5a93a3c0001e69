// The shapes that models are made of. Each turns one line of content into triangles around its own
// origin; docs/models.md lists their options.
#pragma once

#include "engine/base/Read.h"
#include "engine/model/Outline.h"

namespace Qel {

/// A mesh for collision has no bevels, dents or overhangs: walls are flat and edges are sharp.
enum class Purpose { Drawing, Collision };

/// A colour that may fade from the bottom of a shape to its top.
struct Fade {
  Color bottom;
  Color top;

  Color At(float height) const { return Lerp(bottom, top, height); }
};

/// One colour, or [bottom, top].
void Read(const Node& node, Fade& fade);

struct ShapeRequest {
  /// The size, which must be above zero all round.
  template <class Vector>
  Vector Size() const {
    const auto value = size.As<Vector>();
    if (glm::any(glm::lessThanEqual(value, Vector(0)))) size.FailExpecting("a size above zero");
    return value;
  }
  /// A whole number within limits.
  int Whole(std::string_view option, int fallback, int least, int most) const;
  /// How many sides a round thing of this radius has.
  int Sides(float radius) const;
  /// The radius of the edges, at most `largest`.
  float Rounding(float largest) const;
  /// The points that stand in place of a size, on the line that `curve` draws through them. A pair
  /// is taken as x and z.
  Line Points(Ends ends, int defaultCurve = 1) const;
  /// The triangles of an outline made of those points; fails when it crosses itself.
  std::vector<std::array<int, 3>> Fill(const Outline& outline) const;
  /// An option that is one number or a list, spread evenly from 0 to 1.
  float Along(std::string_view option, float fallback, float share) const;

  const Node& size;  // the value of the key that names the shape
  const Node& options;
  Purpose purpose;
  Fade color;
};

namespace Shapes {

// With flat faces.
Mesh Box(const ShapeRequest& request);
Mesh Wedge(const ShapeRequest& request);
Mesh Roof(const ShapeRequest& request);
Mesh Rock(const ShapeRequest& request);
Mesh Quad(const ShapeRequest& request);
Mesh Plane(const ShapeRequest& request);
Mesh Extrude(const ShapeRequest& request);

// Round.
Mesh Sphere(const ShapeRequest& request);
Mesh Capsule(const ShapeRequest& request);
Mesh Cylinder(const ShapeRequest& request);
Mesh Cone(const ShapeRequest& request);
Mesh Torus(const ShapeRequest& request);
Mesh Lathe(const ShapeRequest& request);
Mesh Tube(const ShapeRequest& request);

// Terrain. Unlike the others, these colour their own vertices.
Mesh Island(const ShapeRequest& request);
Mesh Path(const ShapeRequest& request);
Mesh Field(const ShapeRequest& request);

}  // namespace Shapes
}  // namespace Qel
