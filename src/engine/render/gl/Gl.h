// OpenGL's objects as values that free themselves. Nothing outside this folder includes it.
#pragma once

#include <utility>

#include <GLES3/gl3.h>

#include "engine/base/Math.h"

namespace Qel {

template <void (*CREATE)(GLsizei, GLuint*), void (*DELETE)(GLsizei, const GLuint*)>
class GlObject {
 public:
  GlObject() { CREATE(1, &_name); }
  GlObject(GlObject&& other) noexcept : _name(std::exchange(other._name, 0)) {}
  GlObject& operator=(GlObject&& other) noexcept {
    std::swap(_name, other._name);
    return *this;
  }
  ~GlObject() { DELETE(1, &_name); }

  operator GLuint() const { return _name; }

 private:
  GLuint _name = 0;
};

using GlBuffer = GlObject<glGenBuffers, glDeleteBuffers>;
using GlTexture = GlObject<glGenTextures, glDeleteTextures>;
using GlVertexArray = GlObject<glGenVertexArrays, glDeleteVertexArrays>;
using GlFramebuffer = GlObject<glGenFramebuffers, glDeleteFramebuffers>;
using GlRenderbuffer = GlObject<glGenRenderbuffers, glDeleteRenderbuffers>;

/// Every program finds a sampler, named as here but for its first letter, on the same unit.
enum class TextureUnit {
  Picture,
  Noise,
  NearShadows,
  FarShadows,
  SceneDepth,
  StillDepth,
  LookUp,
  Scratch
};

inline void BindTexture(TextureUnit unit, GLuint texture) {
  glActiveTexture(GL_TEXTURE0 + static_cast<int>(unit));
  glBindTexture(GL_TEXTURE_2D, texture);
}

/// Of the texture that was bound last.
inline void SetSampling(GLenum shrinking, GLenum growing, GLenum wrap) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, shrinking);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, growing);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

inline void SetSwitch(GLenum capability, bool isOn) {
  isOn ? glEnable(capability) : glDisable(capability);
}

template <class List>
void Upload(GLenum role, GLuint buffer, const List& values, GLenum usage) {
  glBindBuffer(role, buffer);
  glBufferData(role, values.size() * sizeof values[0], values.data(), usage);
}

}  // namespace Qel
