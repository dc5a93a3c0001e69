/*
 * Builds ground meshes: solid islands and paths with rock walls, flat path markings, and fields of
 * interpolated heights. Solid shapes are described as a Plateau, whose callbacks give the rim at a
 * requested fineness and fill it with triangles. PlateauBuilder measures that rim once, then makes
 * either a plain closed hull for collision or a detailed mesh for drawing. Turf and walls draw on
 * one seeded random stream, so the order in which they are built is part of the result.
 */
#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/model/Shapes.h"
#include "engine/model/Surfaces.h"

namespace Qel {
namespace {

constexpr float EDGE_ROUNDING = 0.16f;
constexpr float OVERHANG = 0.22f;     // of turf over rock
constexpr float TUFT_SPACING = 0.6f;  // between the points of the turf's wavy hem
constexpr float MOST_TUFTS = 180;
constexpr float FACET_SIZE = 3;  // of a rock wall
constexpr float MOST_FACETS_AROUND = 60;
constexpr int MOST_STRATA = 5;
constexpr float SHEER_HEIGHT = 2.5f;  // a wall that tapers inward is vertical for a bear to hang on
constexpr float MARKING_LIFT = 0.03f;
constexpr float STEEP_NORMAL_Y = 0.64f;  // 50 degrees

/// What islands and paths have in common: a top, and walls that go down from its rim.
struct Plateau {
  /// The rim, with no side longer than this, and the triangles that fill it.
  std::function<Outline(float longestSide)> rim;
  // The indices refer to the rim passed in and are reused for insets and layers of it, which must
  // keep its number and order of points.
  std::function<std::vector<std::array<int, 3>>(const Outline&)> fill;
  // Used only when there is no floor.
  float depth = 0;
  std::optional<float> floor;
  // Size of the foot relative to the rim: 1 goes straight down, 0.5 narrows to half, above 1
  // flares out.
  float taper = 1;
  float roughness = 0;
};

class PlateauBuilder {
 public:
  PlateauBuilder(const ShapeRequest& request, Plateau plateau)
      : _plateau(std::move(plateau)),
        _rock(request.color),
        _cap(request.options.Get<std::optional<Color>>("cap", {})),
        _random(request.options.Get("seed", 0)),
        _corners(_plateau.rim(INFINITE)) {
    for (const Vec3& corner : _corners) {
      _center += Horizontal(corner) / static_cast<float>(_corners.size());
      _height = std::max(_height, HeightAt(corner));
    }
    if (_height <= 0) request.options.Fail("expected a depth above zero, or a floor below the top");
    _lip = std::min(request.options.Get("lip", 0.6f), _height * 0.7f);
    _rounding = std::min(EDGE_ROUNDING, _height / 4);
    _sheer = _plateau.taper > 1 ? _lip : std::min(SHEER_HEIGHT, _height * 0.4f);
  }

  Mesh ForCollision() const {
    const auto lid = _plateau.fill(_corners);
    // A straight wall has its shoulder at the rim itself. Otherwise the shoulder lies one sheer
    // part down, where Layer has not yet begun to scale, so the wall first drops vertically and
    // then tapers.
    const Outline shoulder = Layer(_corners, _plateau.taper == 1 ? 0 : _sheer / _height);
    const Outline foot = Layer(_corners, 1);
    Mesh mesh;
    AddLid(mesh, _corners, lid, Facing::Up);
    AddBand(mesh, _corners, shoulder);
    AddBand(mesh, shoulder, foot);
    AddLid(mesh, foot, lid, Facing::Down);
    return mesh;
  }

  Mesh ForDrawing() {
    const float perimeter = LengthOf(_corners, Ends::Joined);
    const Outline walls = _plateau.rim(
        _plateau.roughness > 0 ? std::max(FACET_SIZE, perimeter / MOST_FACETS_AROUND) : INFINITE);
    Mesh mesh = _cap ? Turf(_plateau.rim(std::max(TUFT_SPACING, perimeter / MOST_TUFTS)))
                     : Top(walls, _rock.top);
    // Done before the walls are appended, because those arrive with normals computed at an angle
    // of their own.
    ComputeNormals(mesh, 60);
    Append(mesh, Walls(walls));
    return mesh;
  }

 private:
  float HeightAt(Vec3 rimPoint) const {
    return _plateau.floor ? std::max(rimPoint.y - *_plateau.floor, 0.0f) : _plateau.depth;
  }

  /// The outline at a share of the way down.
  Outline Layer(Outline outline, float share) const {
    // The scale is 1 at the shoulder and the full taper at the foot. With height 4, taper 0.5 and
    // a sheer part of 1.6, the shoulder is at share 0.4, so share 0.7 is halfway and gives 0.75.
    const float scale = Lerp(1, _plateau.taper, InverseLerp(_sheer / _height, 1, share));
    for (Vec3& point : outline) {
      point += (Horizontal(point) - _center) * (scale - 1) + VEC_DOWN * HeightAt(point) * share;
    }
    return outline;
  }

  Mesh Top(const Outline& rim, Color color) const {
    const Outline top = Inset(rim, _rounding, 0);
    Mesh mesh;
    AddLid(mesh, top, _plateau.fill(rim), Facing::Up, color);
    AddBand(mesh, top, Inset(rim, 0, _rounding), color, color);
    return mesh;
  }

  Mesh Turf(const Outline& rim) {
    const Outline edge = Inset(rim, 0, _rounding);
    Outline hem = edge;
    for (int i = 0; i < Count(hem); ++i) {
      // Each third point hangs short, which makes the waves. With a lip of 0.6 and a rounding of
      // 0.16 it hangs about 0.2, and the others between 0.37 and 0.51.
      const float hang = i % 3 == 0 ? 0.45f : _random.Range(0.85f, 1.15f);
      hem[i].y -= std::max(_lip - _rounding, 0.02f) * hang;
    }
    Mesh mesh = Top(rim, *_cap);
    AddBand(mesh, edge, hem, *_cap, _cap->Shaded(0.86f));
    // The underside reaches back past the overhang by the roughness, as far as the deepest dent,
    // or a gap could show between turf and rock.
    AddBand(mesh, hem, Inset(edge, OVERHANG + _plateau.roughness, 0), _cap->Shaded(0.6f),
            _cap->Shaded(0.5f));
    return mesh;
  }

  /// Strata of dented facets, each a slightly different shade.
  Mesh Walls(const Outline& rim) {
    const bool isRough = _plateau.roughness > 0;
    const int strata = isRough ? Clamp(RoundToInt(_height / FACET_SIZE) + 1, 2, MOST_STRATA) : 1;
    std::vector<float> shares;
    for (int i = 1; i <= strata; ++i)
      shares.push_back(static_cast<float>(i) / static_cast<float>(strata));
    // The strata are squeezed in below the shoulder, which becomes a layer of its own. With the
    // shoulder at 0.4, shares 0.5 and 1 become 0.4, 0.7 and 1.
    if (_plateau.taper != 1) {
      const float shoulder = _sheer / _height;
      for (float& share : shares) share = Lerp(shoulder, 1, share);
      shares.insert(shares.begin(), shoulder);
    }

    const Outline face = Inset(rim, _cap ? OVERHANG : 0, 0);
    Outline upper = Inset(face, 0, _rounding);
    float upperShare = 0;
    Mesh mesh;
    for (int i = 0; i < Count(shares); ++i) {
      Outline lower = Layer(face, shares[i]);
      Dent(lower, shares[i] < 1 ? (shares[i] - upperShare) * 0.22f : 0, face);
      const float shade = i % 2 == 0 ? 1 : 0.93f;
      AddBand(mesh, upper, lower, RockAt(upperShare).Shaded(shade),
              RockAt(shares[i]).Shaded(shade));
      upper = std::move(lower);
      upperShare = shares[i];
    }
    AddLid(mesh, upper, _plateau.fill(rim), Facing::Down, RockAt(1));
    ComputeNormals(mesh, isRough ? 8 : 35);
    return mesh;
  }

  /// Only ever inward, so that nothing sticks out of the collider.
  void Dent(Outline& layer, float unevenShare, const Outline& rim) {
    if (_plateau.roughness <= 0) return;
    for (int i = 0; i < Count(layer); ++i) {
      layer[i] -= Sideways(rim, i, Ends::Joined) * _random.Range(0.0f, _plateau.roughness);
      layer[i].y += _random.Range(-unevenShare, unevenShare) * HeightAt(rim[i]);
    }
  }

  Color RockAt(float share) const { return _rock.At(1 - share).Shaded(Lerp(1, 0.88f, share)); }

  // Members are initialised in the order declared here. _corners calls _plateau.rim, so _plateau
  // must stay ahead of it.
  const Plateau _plateau;
  const Fade _rock;
  const std::optional<Color> _cap;
  RandomStream _random;
  const Outline _corners;
  Vec3 _center = VEC_ZERO;
  float _height = 0;
  float _lip = 0;
  float _rounding = 0;
  float _sheer = 0;
};

Mesh Build(const ShapeRequest& request, Plateau plateau) {
  PlateauBuilder builder(request, std::move(plateau));
  return request.purpose == Purpose::Drawing ? builder.ForDrawing() : builder.ForCollision();
}

/// An ellipse, drawn in a little here and there so that it does not look turned on a lathe.
Outline Blob(Vec2 radii, int seed) {
  constexpr float WOBBLE = 0.14f;
  const float count = Clamp(Round(10 + (radii.x + radii.y) * 0.7f), 12.0f, 44.0f);
  Outline outline;
  for (float i = 0; i < count; ++i) {
    const Vec3 out = Euler(0, i * 360 / count, 0) * VEC_FORWARD;
    const float noise = PerlinNoise(out.x * 1.3f + static_cast<float>(seed) * 7.3f + radii.x,
                                    out.z * 1.3f + radii.y);
    outline.push_back(out * Vec3(radii.x, 0, radii.y) *
                      (1 - WOBBLE * InverseLerp(0.4f, 0.8f, noise)));
  }
  return outline;
}

/// Up the left side and back down the right.
Outline RimOfPath(const ShapeRequest& request, const Line& corners, float longestSide) {
  Line left, right;
  for (int i = 0; i < Count(corners); ++i) {
    // Width goes by the corner's index, not by distance: the middle one of three gets 0.5 wherever
    // it lies. A single corner would divide by zero.
    const float share = static_cast<float>(i) / static_cast<float>(Count(corners) - 1);
    const Vec3 side = Sideways(corners, i, Ends::Open) * request.Along("width", 3, share) / 2.0f;
    // Both sides are cut alike, so that their points stay in pairs.
    const float length = i > 0 ? Distance(corners[i - 1], corners[i]) : 0;
    // A length of 10 with sides of 3 makes 4 pieces; going 1/4, 1/3 and 1/2 of what is left makes
    // them equal. The first corner has length 0, so back() is not asked of an empty list.
    const float pieces = std::ceil(length / longestSide);
    for (float rest = pieces; rest > 1; --rest) {
      left.push_back(Lerp(left.back(), corners[i] + side, 1 / rest));
      right.push_back(Lerp(right.back(), corners[i] - side, 1 / rest));
    }
    left.push_back(corners[i] + side);
    right.push_back(corners[i] - side);
  }
  // Reversing the right side pairs point k with point n - 1 - k, which FillPath counts on.
  left.insert(left.end(), right.rbegin(), right.rend());
  return left;
}

/// Unlike Triangulate, this lets a path wind over itself.
std::vector<std::array<int, 3>> FillPath(const Outline& rim) {
  std::vector<std::array<int, 3>> triangles;
  // Each pass fills the strip between two pairs. Six points give 0-1-4, 0-4-5, 1-2-3 and 1-3-4;
  // then left is 2 and right is 3, and the loop ends.
  for (int left = 0, right = Count(rim) - 1; left + 1 < right; ++left, --right) {
    triangles.push_back({left, left + 1, right - 1});
    triangles.push_back({left, right - 1, right});
  }
  return triangles;
}

Mesh Marking(const ShapeRequest& request, const Line& line) {
  Outline rim = RimOfPath(request, line, INFINITE);
  const auto roundOff = [&](int index, Vec3 end, Vec3 side) {
    // Each point goes in at the same index and pushes the earlier ones on, so the yaws are listed
    // backwards to end up as 36, 72, 108, 144.
    for (const float yaw : {144.0f, 108.0f, 72.0f, 36.0f}) {
      rim.insert(rim.begin() + index, end + Euler(0, yaw, 0) * side);
    }
  };
  const Vec3 startSide = rim.back() - line.front();
  roundOff(Count(line), line.back(), rim[Count(line) - 1] - line.back());
  roundOff(Count(rim), line.front(), startSide);
  // Begun at the tip, the points pair off from both ends of the list again.
  std::rotate(rim.begin(), rim.end() - 2, rim.end());
  Mesh mesh;
  AddLid(mesh, Inset(rim, 0, -MARKING_LIFT), FillPath(rim), Facing::Up, request.color.top);
  ComputeNormals(mesh, 60);
  return mesh;
}

using Heights = std::vector<std::vector<float>>;

// Hermite interpolation between samples i and i + 1. It also reads i - 1 and i + 2, so sample must
// answer beyond its ends.
float Cubic(const std::function<float(int)>& sample, float place) {
  const int i = FloorToInt(place);
  const float t = place - std::floor(place), rest = 1 - t;
  const float from = sample(i), to = sample(i + 1);
  // Between equal heights the ground stays level.
  if (from == to) return from;
  // Harmonic mean of two neighbouring rises, or zero where they change direction, so that the
  // curve does not overshoot the given heights. Among samples 0, 1, 3, 3 it leaves 1 with slope
  // 4/3 and reaches 3 with slope 0, passing about 2.17 halfway.
  const auto slope = [](float before, float after) {
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
  };
  const float leaving = slope(from - sample(i - 1), to - from);
  const float arriving = slope(to - from, sample(i + 2) - to);
  return Lerp(from, to, t * t * (3 - 2 * t)) + (leaving * rest - arriving * t) * t * rest;
}

// Interpolates along the rows first and then across them. Clamped indices repeat the border
// heights, so a place on the far edge gets exactly that edge's height.
float HeightAt(const Heights& rows, Vec2 place) {
  return Cubic(
      [&](int row) {
        const auto& heights = rows[Clamp(row, 0, Count(rows) - 1)];
        return Cubic([&](int i) { return heights[Clamp(i, 0, Count(heights) - 1)]; }, place.x);
      },
      place.y);
}

void PaintField(Mesh& mesh, const ShapeRequest& request) {
  constexpr float SHORE_BLEND = 0.4f, SLOPE_BLEND = 0.12f;
  const Node* low = request.options.Find("low");
  const auto steep = request.options.Get<std::optional<Color>>("steep", {});
  const Bounds bounds = BoundsOf(mesh);
  for (Vertex& vertex : mesh.vertices) {
    const float y = vertex.position.y;
    vertex.color = request.color.At(InverseLerp(bounds.Min().y, bounds.Max().y, y));
    // For a level of 1 the low colour is full at 1, half at 1.2 and gone at 1.4.
    if (low) {
      const auto pair = ItemsOfLength(*low, 2);
      vertex.color =
          Lerp(vertex.color, pair[1].As<Color>(), (pair[0].As<float>() - y) / SHORE_BLEND + 1);
    }
    // Comes last and so covers the low colour. It is full at a normal y of 0.64 and gone at 0.76,
    // a slope of about 40 degrees. The normals must have been computed by now.
    if (steep) {
      vertex.color =
          Lerp(vertex.color, *steep, (STEEP_NORMAL_Y - vertex.normal.y) / SLOPE_BLEND + 1);
    }
  }
}

}  // namespace

Mesh Shapes::Island(const ShapeRequest& request) {
  const Node& options = request.options;
  const bool isOutline = request.size.IsList() && !request.size.Items().empty() &&
                         request.size.Items().front().IsList();
  const Outline outline = isOutline ? Clockwise(request.Points(Ends::Joined, 3))
                                    : Blob(request.Size<Vec2>(), options.Get("seed", 0));
  // The callbacks hold references to outline and request, which must outlive the builder; it is
  // gone when Build returns.
  return Build(request, {.rim = [&](float side) { return Subdivided(outline, side, Ends::Joined); },
                         .fill = [&](const Outline& rim) { return request.Fill(rim); },
                         .depth = options.Get("depth", 4.0f),
                         .taper = options.Get("taper", 1.0f),
                         .roughness = options.Get("rough", 0.3f)});
}

Mesh Shapes::Path(const ShapeRequest& request) {
  const Node& options = request.options;
  const Line line = request.Points(Ends::Open, 4);
  // With neither, the path is only paint on the ground and collides with nothing, hence the empty
  // mesh.
  if (!options.Find("depth") && !options.Find("floor")) {
    return request.purpose == Purpose::Drawing ? Marking(request, line) : Mesh();
  }
  return Build(request, {.rim = [&](float side) { return RimOfPath(request, line, side); },
                         .fill = FillPath,
                         .depth = options.Get("depth", 0.0f),
                         .floor = options.Get<std::optional<float>>("floor", {}),
                         .roughness = options.Get("rough", options.Find("cap") ? 0.2f : 0.0f)});
}

Mesh Shapes::Field(const ShapeRequest& request) {
  const auto rows = request.size.As<Heights>();
  if (rows.size() < 2 || rows.front().size() < 2)
    request.size.FailExpecting("at least 2 rows of 2");
  for (const Node& row : request.size.Items()) ItemsOfLength(row, rows.front().size());

  const int pieces = request.Whole("curve", 3, 1, 16);
  const IVec2 cells = IVec2(Count(rows.front()) - 1, Count(rows) - 1) * pieces;
  const Vec2 size = request.options["size"].As<Vec2>();
  Mesh mesh;
  AddGrid(mesh, cells.x, cells.y, [&](int column, int row) {
    // Row 0 lies at plus half the size and the last row at minus half, so the rows run from far to
    // near.
    const Vec2 ground = (Vec2(column, cells.y - row) / Vec2(cells) - 0.5f) * size;
    const float height = HeightAt(rows, Vec2(column, row) / static_cast<float>(pieces));
    return Vertex{{ground.x, height, ground.y}, VEC_UP, ground};
  });
  ComputeNormals(mesh, 90);
  PaintField(mesh, request);
  return mesh;
}

}  // namespace Qel
