// Something to draw into: colour and depth, as textures unless it is multisampled.
#pragma once

#include "engine/platform/Bitmap.h"
#include "engine/render/gl/Gl.h"

namespace Qel {

/// A framebuffer that someone else owns; number 0 is the window.
struct Surface {
  /// A rectangle of pixels, from its lower left corner to past its upper right.
  struct Area {
    IVec2 min, max;
  };

  void Bind() const;
  /// Stretched smoothly to fill `to` when the sizes differ, which only colour can be, and never
  /// from samples. It leaves `to` bound.
  void CopyTo(Surface to, GLbitfield parts) const;
  /// Only `parts` of `area`, to the same place of `to`, which has the same size.
  void CopyTo(Surface to, Area area, GLbitfield parts = GL_COLOR_BUFFER_BIT) const;
  Bitmap Read() const;

  GLuint framebuffer;
  IVec2 size;
};

class Target {
 public:
  enum class Parts { ColorAndDepth, Depth };

  explicit Target(IVec2 size, int samples = 0, Parts parts = Parts::ColorAndDepth);

  Surface GetSurface() const { return {_framebuffer, _size}; }
  GLuint ColorTexture() const { return _color; }
  GLuint DepthTexture() const { return _depth; }

 private:
  void Attach(GLenum point, GLenum format, GLuint texture, GLuint renderbuffer, int samples);

  IVec2 _size;
  GlFramebuffer _framebuffer;
  GlTexture _color;
  GlTexture _depth;
  GlRenderbuffer _colorSamples;
  GlRenderbuffer _depthSamples;
};

/// Turns rows from the top into rows from the bottom, as OpenGL has them, or back.
Bitmap UpsideDown(const Bitmap& bitmap);

}  // namespace Qel
