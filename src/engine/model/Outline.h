// Lines of points, and the walls and lids that span closed ones.
#pragma once

#include <array>
#include <vector>

#include "engine/model/Mesh.h"

namespace Qel {

using Line = std::vector<Vec3>;
/// A closed line that runs clockwise seen from above. Its points need not be level.
using Outline = std::vector<Vec3>;

enum class Ends { Open, Joined };

/// A smooth line through the points, in this many pieces from each to the next.
Line Curved(const Line& points, int pieces, Ends ends);
/// The same line, with points added until none is farther from the next than `longest`.
Line Subdivided(const Line& points, float longest, Ends ends);
float LengthOf(const Line& points, Ends ends);
/// Level, to the left of the line at one of its points, and long enough at a corner to keep both
/// sides a unit away. For an outline, that is outward.
Vec3 Sideways(const Line& points, int index, Ends ends);

/// Puts the points of a closed line in clockwise order.
Outline Clockwise(Line points);
/// Moves every side inward and down.
Outline Inset(const Outline& outline, float inward, float down);
/// Triangles that face up and fill the outline, which may be concave. Empty when there is no way.
std::vector<std::array<int, 3>> Triangulate(const Outline& outline);

// These leave the normals to ComputeNormals.

/// The wall between two outlines of as many points.
void AddBand(Mesh& mesh, const Outline& upper, const Outline& lower, Color upperColor = {},
             Color lowerColor = {});

enum class Facing { Up, Down };
void AddLid(Mesh& mesh, const Outline& outline, const std::vector<std::array<int, 3>>& triangles,
            Facing facing, Color color = {});

}  // namespace Qel
