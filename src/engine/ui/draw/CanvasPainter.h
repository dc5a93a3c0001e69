// Gathers the quads and models of one canvas into few batches: a graphic joins the earliest batch
// of its kind that nothing it overlaps has been drawn after. Before that, it spares the software
// rasteriser what no one would see: the parts of quads that a later opaque quad hides whole, and a
// see-through plain quad laid exactly over an opaque one, whose colour it takes.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/model/Mesh.h"

namespace Qel {

class DrawList;
class ModelPicture;
class Object;
class Renderer;
class Texture;
struct Material;

/// How the inside of a quad is drawn.
struct Brush {
  std::shared_ptr<Texture> texture = nullptr;
  bool repeats = false;
  /// In place of the interface's own, which alone knows glyphs and shapes.
  const Material* material = nullptr;

  /// Takes its shape from the font's atlas, grown by this fraction of the atlas's range.
  std::optional<float> glyphGrowth = std::nullopt;

  /// Only what lies in this rounded rectangle shows. A quad must keep to one quarter of it.
  std::optional<Rect> shape = std::nullopt;
  float radius = 0;
  float ringWidth = 0;  // above 0, only that much of the shape's edge shows
  /// The shape is no more than a glow in plain colour, fading out from its middle by way of this
  /// bend (how far out, as a share of the radius; how strong there), as `Image::glow` says.
  std::optional<Vec2> glow = std::nullopt;
};

/// Where a graphic stands on its canvas, and what its ancestors do to it.
struct CanvasPlacement {
  Mat4 toCanvas{1};
  std::optional<Rect> clip = std::nullopt;
  float alpha = 1;
  bool blocksPointer = true;
  /// What the models below it are drawn into, and its origin on the canvas.
  ModelPicture* picture = nullptr;
  Vec3 pictureOrigin{0};
};

class CanvasPainter {
 public:
  /// What Shader::Interface reads in place of a shape for a picture of the atlas shown texel for
  /// pixel, which it looks up without filtering.
  static constexpr float EXACT_PICTURE = -12;
  /// The same for a glow, whose measures lead from its middle.
  static constexpr float GLOW = -20;

  struct Corner {
    Vec3 position;
    Vec2 uv;
    Color color;
  };

  /// `pixel` is how wide a pixel is in the canvas's units where the canvas faces the view square
  /// on. Without it, as on a canvas in the world, every quad is drawn whole.
  explicit CanvasPainter(std::optional<float> pixel = std::nullopt) : _pixel(pixel) {}

  /// Begins the next object: `object`, if a shade may be laid over what it draws.
  void SetPlacement(const CanvasPlacement& placement, const Object* object = nullptr);
  /// The corners go in order around it.
  void AddQuad(const std::array<Corner, 4>& corners, const Brush& brush);
  void AddModel(const Renderer& renderer);
  /// The quads added between these two calls draw a see-through plain colour over all that `owner`
  /// and the objects below it drew before them, and which hides whatever lies beneath within
  /// `rect` (of the current object). Where it can, the painter folds the colour into theirs within
  /// `rect` and leaves those quads out, which spares their pixels the blending.
  void BeginShade();
  void EndShade(const Object* owner, const Rect& rect, Color color);
  /// Hands in the batches, and the rectangles that their opaque quads hide whole.
  void Submit(DrawList& list, const Mat4& canvasToWorld);

 private:
  struct Kind {
    std::shared_ptr<Texture> texture;
    const Material* material = nullptr;  // none for models
    std::optional<Rect> clip;

    bool operator==(const Kind&) const = default;
  };

  /// A quad or a model, in the order in which they were added.
  struct Entry {
    Kind kind;
    std::array<Vertex, 4> quad{};
    const Renderer* renderer = nullptr;
    Mat4 matrix{1};
    Bounds cover;
    bool isPlain = false;
    bool isRing = false;
    /// Of the canvas, where nothing beneath the quad shows through: at most two, since a rounded
    /// corner leaves an L.
    std::array<Rect, 2> solid{};
    int solidCount = 0;
    /// Of the canvas, where a shape shows whole, so that it can be drawn as plain there; the same
    /// as the solid parts when it is opaque.
    std::array<Rect, 2> inside{};
    int insideCount = 0;
    bool isInside = false;  // a piece that lies wholly there
    int group = -1;         // stands in for the models of a picture
  };

  /// The models of one picture, which are drawn where its stand-in lies among the entries.
  struct Group {
    ModelPicture* picture;
    Vec3 origin;
    std::optional<Rect> clip;
    std::vector<std::pair<const Renderer*, Mat4>> models;
  };

  struct Batch {
    Kind kind;
    Bounds bounds;               // of all that it holds
    std::vector<Bounds> covers;  // of the things that it holds, some joined
    std::vector<Vertex> corners;
    std::vector<std::pair<const Renderer*, Mat4>> models;
  };

  /// A see-through colour over the entries from `under` to `first`; its own quads follow, up to
  /// `end`. Its rectangle is on the canvas.
  struct Shade {
    int under = 0, first = 0, end = 0;
    Rect rect;
    Color color;
  };

  /// Adds a quad or a model to the earliest batch of its kind that nothing it overlaps follows.
  void Place(const Entry& entry);
  bool IsClippedAway(const Bounds& cover) const;
  /// Notes what of a quad nothing beneath it shows through, for the scene behind the canvas.
  void AddCover(const std::array<Corner, 4>& corners, const Brush& brush);
  /// The same for the quads beneath it on this canvas, which must know of the soft edges; and of
  /// any shape, where it shows whole.
  void AddInside(Entry& entry, const std::array<Corner, 4>& corners, const Brush& brush) const;
  /// Puts in the place of each group its picture, drawn anew where it no longer shows its models
  /// as they stand, or the models themselves where a picture cannot hold them.
  void ResolvePictures(DrawList& list, const Mat4& canvasToWorld);
  /// Takes each shade's colour into the quads beneath it, where all of them can take it.
  void FoldShades();
  /// A see-through plain quad that lies exactly on an opaque one takes the place of both.
  void FoldTints();
  /// Leaves out what later opaque quads hide, from the back to the front.
  void LeaveOutHidden();

  std::optional<float> _pixel;
  CanvasPlacement _placement;
  std::vector<Entry> _entries;
  std::vector<Batch> _batches;
  std::vector<Group> _groups;
  std::vector<Rect> _covers;  // on the canvas
  std::unordered_map<const Object*, int> _firstEntryOf;
  std::vector<Shade> _shades;
  int _shadeFirst = 0;
};

}  // namespace Qel
