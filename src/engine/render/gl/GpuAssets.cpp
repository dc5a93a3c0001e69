#include "engine/render/gl/GpuAssets.h"

namespace Qel {
namespace {

/// As shaders/surface.glsl numbers them.
enum Attribute { POSITION, NORMAL, UV, COLOR, FIRST_ROW, BLEND_POSITION = 8, BLEND_NORMAL };
constexpr int VECTORS_PER_INSTANCE = sizeof(Instance) / sizeof(Vec4);

const void* AsOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

void Feed(int attribute, int floats, size_t stride, size_t offset) {
  glEnableVertexAttribArray(attribute);
  glVertexAttribPointer(attribute, floats, GL_FLOAT, GL_FALSE, stride, AsOffset(offset));
}

/// Filtering mixes in the colour of clear texels too, and an SVG leaves those black. Each takes the
/// colour of the nearest texel that shows, along its row or else its column.
void SpreadColorIntoClearTexels(Bitmap& bitmap) {
  const int width = bitmap.size.x, count = width * bitmap.size.y;
  constexpr int FAR = 1 << 20;
  std::vector<int> gaps(count);
  for (int i = 0; i < count; ++i) gaps[i] = bitmap.rgba[4 * i + 3] == 0 ? FAR : 0;

  const auto borrow = [&](int to, int from) {
    if (from < 0 || from >= count || gaps[from] + 1 >= gaps[to]) return;
    gaps[to] = gaps[from] + 1;
    std::copy_n(&bitmap.rgba[4 * from], 3, &bitmap.rgba[4 * to]);
  };
  for (int i = 0; i < count; ++i) {
    for (const int step : {1, width}) borrow(i, i - step);
  }
  for (int i = count - 1; i >= 0; --i) {
    for (const int step : {1, width}) borrow(i, i + step);
  }
}

}  // namespace

GpuMesh::GpuMesh(const Mesh& mesh) {
  Fill(mesh.vertices, mesh.indices, GL_STATIC_DRAW);
  if (mesh.blendShape.empty()) return;
  Upload(GL_ARRAY_BUFFER, _blendShape, mesh.blendShape, GL_STATIC_DRAW);
  Feed(BLEND_POSITION, 3, sizeof(Mesh::BlendOffset), offsetof(Mesh::BlendOffset, position));
  Feed(BLEND_NORMAL, 3, sizeof(Mesh::BlendOffset), offsetof(Mesh::BlendOffset, normal));
}

void GpuMesh::Fill(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
                   GLenum usage) {
  glBindVertexArray(_layout);
  Upload(GL_ELEMENT_ARRAY_BUFFER, _indices, indices, usage);
  Upload(GL_ARRAY_BUFFER, _vertices, vertices, usage);
  Feed(POSITION, 3, sizeof(Vertex), offsetof(Vertex, position));
  Feed(NORMAL, 3, sizeof(Vertex), offsetof(Vertex, normal));
  Feed(UV, 2, sizeof(Vertex), offsetof(Vertex, uv));
  Feed(COLOR, 4, sizeof(Vertex), offsetof(Vertex, color));
  for (int i = 0; i < VECTORS_PER_INSTANCE; ++i) glVertexAttribDivisor(FIRST_ROW + i, 1);
  if (!std::exchange(_isSettled, true)) Settle();
}

void GpuMesh::Settle() {
  // A driver may lay out the attributes of a layout that keeps its places otherwise than those of
  // one whose places change from draw to draw, as the instances' do, and compiles the way that it
  // reads vertices for each. Moved about at once, and drawn empty, each layout takes the second
  // way from the start, and the same way on every context.
  for (int i = 0; i < SETTLING_MOVES; ++i) {
    Feed(FIRST_ROW, 4, sizeof(Instance), i * sizeof(Instance));
    glDrawArrays(GL_TRIANGLES, 0, 0);
  }
}

void GpuMesh::Draw(Mesh::Submesh run, GLuint instanceBuffer, int firstInstance,
                   int instanceCount) const {
  glBindVertexArray(_layout);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  for (int i = 0; i < VECTORS_PER_INSTANCE; ++i) {
    Feed(FIRST_ROW + i, 4, sizeof(Instance), firstInstance * sizeof(Instance) + i * sizeof(Vec4));
  }
  glDrawElementsInstanced(GL_TRIANGLES, run.indexCount, GL_UNSIGNED_INT,
                          AsOffset(run.firstIndex * sizeof(uint32_t)), instanceCount);
}

GpuTexture::GpuTexture(const Texture& texture) {
  if (texture.Pixels().rgba.empty() && !texture.IsDepth()) {
    _target.emplace(glm::max(texture.Size(), 1));
  }
}

void GpuTexture::Bind(const Texture& texture, TextureUnit unit, bool repeats) {
  if (texture.IsDepth()) {
    BindTexture(unit, _target ? _target->DepthTexture() : _name);
  } else {
    BindTexture(unit, _target ? _target->ColorTexture() : _name);
    if (!_target && _version != texture.Version()) {
      if (!FillRows(texture)) Fill(texture);
      _version = texture.Version();
    }
  }

  const Texture::Filter filter = texture.GetFilter();
  const GLenum growing = filter == Texture::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
  SetSampling(filter == Texture::Filter::Mipmaps ? GL_LINEAR_MIPMAP_LINEAR : growing, growing,
              repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

const Target& GpuTexture::DepthTarget(Texture& texture, IVec2 size) {
  if (!_target || _target->GetSurface().size != size) {
    _target.emplace(size, 0, Target::Parts::Depth);
    texture.EditPixels().size = size;
  }
  return *_target;
}

void GpuTexture::Fill(const Texture& texture) {
  const bool hasMipmaps = texture.GetFilter() == Texture::Filter::Mipmaps;
  Bitmap pixels = UpsideDown(texture.Pixels());
  if (hasMipmaps) SpreadColorIntoClearTexels(pixels);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.size.x, pixels.size.y, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, pixels.rgba.data());
  if (hasMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  _size = pixels.size;
}

bool GpuTexture::FillRows(const Texture& texture) {
  // Mipmaps and the spread colour of clear texels are worked out over the whole picture.
  const Bitmap& pixels = texture.Pixels();
  if (texture.GetFilter() == Texture::Filter::Mipmaps || pixels.size != _size) return false;
  const std::optional<std::pair<int, int>> rows = texture.RowsChangedSince(_version);
  if (!rows) return false;
  const auto [first, end] = *rows;
  if (first >= end) return true;
  // The card's rows run from the bottom.
  const size_t rowBytes = 4 * static_cast<size_t>(pixels.size.x);
  Bytes band(rowBytes * (end - first));
  for (int row = first; row < end; ++row) {
    std::copy_n(&pixels.rgba[rowBytes * row], rowBytes, &band[rowBytes * (end - 1 - row)]);
  }
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, pixels.size.y - end, pixels.size.x, end - first, GL_RGBA,
                  GL_UNSIGNED_BYTE, band.data());
  return true;
}

}  // namespace Qel
