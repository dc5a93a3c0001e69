// What one view is to draw. Effects and the interface hand their geometry in here, anew for every
// view of every frame, and never talk to the graphics card themselves.
#pragma once

#include <optional>
#include <span>

#include "engine/model/Mesh.h"
#include "engine/render/CoarseForm.h"
#include "engine/render/LightProbe.h"
#include "engine/render/Material.h"
#include "engine/render/View.h"

namespace Qel {

/// Which of `shares` each cost falls to, in order: each to the one that has cost least so far, so
/// that the shares cost about alike however the costs are spread.
std::vector<int> ShareOut(std::span<const uint64_t> costs, int shares);

class DrawList {
 public:
  /// Where geometry stands, and what is cut off it.
  struct Space {
    Mat4 toWorld{1};
    /// In this space's own x and y.
    std::optional<Rect> clip;
  };

  struct MeshCopy {
    Mat4 matrix{1};
    Color tint;
    float blendWeight = 0;  // of the mesh's blend shape, 0..1
    ProbeLight light;
    /// It must last until the frame is drawn.
    std::span<const CoarseForm> coarseForms;
  };

  struct Item {
    std::shared_ptr<const Mesh> mesh;  // null for triangles that were handed in
    int submesh;
    Mesh::Submesh run;  // of the mesh's indices, or of the list's
    const Material* material;
    std::shared_ptr<Texture> texture;
    MeshCopy copy;
    int space;
    float distance;
    bool isStill;          // scenery, which water takes for its shore
    int light = OPEN_AIR;  // of Lights()
  };

  static constexpr int OPEN_AIR = 0;

  /// Drawn into a texture before the list itself, so that the list can show it.
  struct Picture;

  explicit DrawList(const View& view);

  /// For turning things to face the camera.
  const View& GetView() const { return _view; }

  /// What follows is one thing. Transparent things are drawn from the farthest to the nearest, and
  /// the parts of each in the order given. It begins in world space, without a clip.
  void BeginThing(Vec3 center, bool isStill = false);
  /// Applies to what is added from here on.
  void SetSpace(const Space& space);

  /// Both sides show. The material must last until the frame is drawn; `texture` stands in for its
  /// own. Neighbouring calls that agree in both, and in their space, are drawn as one.
  void AddTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                    const Material& material, const std::shared_ptr<Texture>& texture = nullptr);
  /// The same for four corners to a quad, in order around it.
  void AddQuads(std::span<const Vertex> corners, const Material& material,
                const std::shared_ptr<Texture>& texture = nullptr);
  void AddMesh(const std::shared_ptr<const Mesh>& mesh, int submesh, const Material& material,
               const MeshCopy& copy);
  /// A rectangle of this space's x and y that what is added hides whole. In an overlay's list, the
  /// cameras beneath it need draw nothing there. Kept only where the space is upright and the
  /// rectangle large enough to be worth skipping.
  void AddCover(const Rect& rect);

  /// Something to be drawn into an area of a texture that is made for a camera
  /// (`Texture::ForCamera`), before this list is drawn: the area, in the texture's pixels from its
  /// lower left corner, is first made clear. What is added to the list returned stands in the
  /// texture's pixels, at the depths of this list's view, and is drawn as an overlay's models are,
  /// but with no depth cleared between them: the pictures of one texture share one list, and each
  /// keeps to its area. The reference lasts until a picture of another texture is added.
  DrawList& AddPicture(const std::shared_ptr<Texture>& into, IVec2 min, IVec2 size);
  std::vector<Picture>& Pictures() { return _pictures; }

  std::vector<Item>& Items() { return _items; }
  /// Keeps only the `share`th of that many shares of the items, alike in what they cost a driver
  /// to draw, with all copies of a mesh in one, so that they are still drawn together. Lists with
  /// the same items share them out alike, so that a picture that is the same from frame to frame
  /// can be spread over several.
  void KeepShare(int share, int shares);
  const Space& SpaceOf(const Item& item) const { return _spaces[item.space]; }
  const std::vector<Vertex>& Vertices() const { return _vertices; }
  /// In world units.
  const std::vector<Rect>& Covers() const { return _covers; }
  const std::vector<uint32_t>& Indices() const { return _indices; }
  /// Each distinct light that the probes let through to a copy, open air first.
  const std::vector<ProbeLight>& Lights() const { return _lights; }

 private:
  static constexpr int WORLD_SPACE = 0;

  /// Makes the indices from `firstIndex` on an item, or part of the last one.
  void CloseRun(size_t firstIndex, const Material& material,
                const std::shared_ptr<Texture>& texture);

  View _view;
  std::vector<Item> _items;
  std::vector<Space> _spaces{Space{}};
  std::vector<Vertex> _vertices;
  std::vector<uint32_t> _indices;
  std::vector<ProbeLight> _lights{ProbeLight{}};
  std::vector<Rect> _covers;
  std::vector<Picture> _pictures;
  int _space = WORLD_SPACE;
  float _distance = 0;
  bool _isStill = false;
};

struct DrawList::Picture {
  struct Area {
    IVec2 min, size;
  };

  std::shared_ptr<Texture> into;
  std::vector<Area> areas;
  DrawList list;
};

// Here, where a picture is whole, for the list of them.
inline DrawList::DrawList(const View& view) : _view(view) {}

}  // namespace Qel
