// The graphics card's copies of meshes and textures.
#pragma once

#include <optional>

#include "engine/model/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Target.h"

namespace Qel {

/// What differs between the copies of a mesh that one call draws.
struct Instance {
  Instance(const Mat4& matrix, Color tint) : rows(glm::transpose(matrix)), tint(tint) {}

  glm::mat3x4 rows;
  Color tint;
};

class GpuMesh {
 public:
  GpuMesh() = default;
  explicit GpuMesh(const Mesh& mesh);

  void Fill(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
            GLenum usage);
  void Draw(Mesh::Submesh run, GLuint instanceBuffer, int firstInstance, int instanceCount) const;

 private:
  /// Moves the instances' place often enough for the driver to stop merging the attributes that
  /// share a buffer, as it does for a layout that keeps its places.
  void Settle();
  static constexpr int SETTLING_MOVES = 6;

  GlVertexArray _layout;
  bool _isSettled = false;
  GlBuffer _vertices;
  GlBuffer _indices;
  GlBuffer _blendShape;
};

class GpuTexture {
 public:
  explicit GpuTexture(const Texture& texture);

  /// Brings it up to date first.
  void Bind(const Texture& texture, TextureUnit unit, bool repeats);
  /// For a camera to draw into.
  Surface GetSurface() const { return _target.value().GetSurface(); }
  /// For a camera's depth to be copied into: it takes the size of the picture that it comes from.
  const Target& DepthTarget(Texture& texture, IVec2 size);

 private:
  void Fill(const Texture& texture);
  /// Sends the card only the rows that changed since it was last sent the texture, where it can.
  bool FillRows(const Texture& texture);

  GlTexture _name;
  std::optional<Target> _target;
  int _version = -1;
  IVec2 _size{0};
};

}  // namespace Qel
