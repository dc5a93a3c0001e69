/*
 * Binds, copies and reads back framebuffers, and makes offscreen ones with storage of their own. A
 * Target lends its framebuffer out as a Surface, which holds just a number and a size, so the
 * Target must outlive it. Copying and reading leave the framebuffer binding and the viewport
 * changed for whoever draws next.
 */
#include "engine/render/gl/Target.h"

#include <fmt/core.h>

namespace Qel {

void Surface::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, size.x, size.y);
}

void Surface::CopyTo(Surface to, GLbitfield parts) const {
  to.Bind();
  // Bind sets the read framebuffer as well as the draw one, so this has to follow it, or `to`
  // would be copied onto itself.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  const GLenum filter = to.size == size ? GL_NEAREST : GL_LINEAR;
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, to.size.x, to.size.y, parts, filter);
}

void Surface::CopyTo(Surface to, Area area, GLbitfield parts) const {
  to.Bind();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(area.min.x, area.min.y, area.max.x, area.max.y, area.min.x, area.min.y,
                    area.max.x, area.max.y, parts, GL_NEAREST);
}

Bitmap Surface::Read() const {
  // Four bytes a pixel also fit OpenGL's default row alignment, so no row is padded.
  Bitmap picture{size, Bytes(size_t{4} * size.x * size.y)};
  Bind();
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
  return UpsideDown(picture);
}

Target::Target(IVec2 size, int samples, Parts parts) : _size(size) {
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  if (parts == Parts::ColorAndDepth) {
    Attach(GL_COLOR_ATTACHMENT0, GL_RGBA8, _color, _colorSamples, samples);
  }
  Attach(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, _depth, _depthSamples, samples);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error(fmt::format("Could not draw at {} x {} pixels", size.x, size.y));
  }
}

void Target::Attach(GLenum point, GLenum format, GLuint texture, GLuint renderbuffer, int samples) {
  // Samples live in a renderbuffer, which leaves the texture without an image: shaders can read
  // the picture only after a copy to a plain target.
  if (samples > 0) {
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, _size.x, _size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, point, GL_RENDERBUFFER, renderbuffer);
    return;
  }
  const GLenum filter = point == GL_DEPTH_ATTACHMENT ? GL_NEAREST : GL_LINEAR;
  BindTexture(TextureUnit::Scratch, texture);
  glTexStorage2D(GL_TEXTURE_2D, 1, format, _size.x, _size.y);
  SetSampling(filter, filter, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, point, GL_TEXTURE_2D, texture, 0);
}

Bitmap UpsideDown(const Bitmap& bitmap) {
  Bitmap turned{bitmap.size, {}};
  turned.rgba.reserve(bitmap.rgba.size());
  const ptrdiff_t rowLength = ptrdiff_t{4} * bitmap.size.x;
  // Goes back from the end by whole rows: at 2 x 3 pixels a row is 8 bytes, so bytes 16 to 23 come
  // first, then 8 to 15, then 0 to 7.
  for (auto end = bitmap.rgba.end(); end != bitmap.rgba.begin(); end -= rowLength) {
    turned.rgba.insert(turned.rgba.end(), end - rowLength, end);
  }
  return turned;
}

}  // namespace Qel
