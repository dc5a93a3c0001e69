// A draw as a software driver compiles it: its program and whatever of the context's state makes
// the driver compile that program another way. It is read from the context that is about to draw,
// and made again, with stand-ins for the data, in a context of another thread.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/render/gl/Programs.h"

namespace Qel {

/// What a software driver compiles into its sampling of a texture: the format, whether each side
/// is a power of two, whether there are mipmaps, and how it is sampled.
struct TextureShape {
  GLint format = 0;
  GLint isImmutable = 0;
  GLint isPowerOfTwoWide = 0;
  GLint isPowerOfTwoHigh = 0;
  GLint hasMipmaps = 0;
  GLint shrinking = 0;
  GLint growing = 0;
  GLint wrapS = 0;
  GLint wrapT = 0;
  GLint compareMode = 0;
  GLint compareFunction = 0;

  bool operator==(const TextureShape&) const = default;
  auto operator<=>(const TextureShape&) const = default;
};

/// What is drawn into: each attachment as a texture or a renderbuffer (GL_NONE where there is
/// none), its bits, and the samples.
struct TargetShape {
  GLint colorKind = GL_NONE;
  GLint colorBits = 0;  // red, green, blue and alpha together
  GLint depthKind = GL_NONE;
  GLint depthBits = 0;
  GLint samples = 0;

  bool operator==(const TargetShape&) const = default;
  auto operator<=>(const TargetShape&) const = default;
};

class Rehearsal {
 public:
  static constexpr int TEXTURE_UNITS = static_cast<int>(TextureUnit::Scratch) + 1;

  /// The state of the context, which is about to draw with the program made from `sources`. None
  /// where it draws into something that another context cannot make alike, such as the window.
  static std::optional<Rehearsal> Read(std::string file, ProgramSources sources,
                                       bool hasBlendShape);

  /// Sets the switches of blending, depth and faces as they were read.
  void ApplySwitches() const;

  /// Everything but the program's sources, which are the same where they were read alike.
  struct State {
    std::array<GLint, 20> switches{};
    std::array<std::optional<TextureShape>, TEXTURE_UNITS> textures;
    TargetShape target;
    bool hasBlendShape = false;

    bool operator==(const State&) const = default;
  };

  std::string file;
  ProgramSources sources;
  State state;
};

}  // namespace Qel
