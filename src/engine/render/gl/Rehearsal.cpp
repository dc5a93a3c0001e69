/*
 * Reads from the current context the state that a draw would use, so that a like draw can be made
 * in another context. Read fills one flat array of switches in a fixed order, then describes the
 * framebuffer and the texture units, and returns nothing as soon as it meets something that cannot
 * be made alike. ApplySwitches walks the same array in the same order, so the two lists and both
 * methods have to change together.
 */
#include "engine/render/gl/Rehearsal.h"

#include <bit>
#include <span>

#include <GLES3/gl31.h>

namespace Qel {
namespace {

constexpr GLenum SWITCHES[] = {GL_BLEND,        GL_DEPTH_TEST,
                               GL_CULL_FACE,    GL_POLYGON_OFFSET_FILL,
                               GL_SCISSOR_TEST, GL_SAMPLE_ALPHA_TO_COVERAGE};
constexpr GLenum SETTINGS[] = {GL_BLEND_SRC_RGB,   GL_BLEND_DST_RGB,      GL_BLEND_SRC_ALPHA,
                               GL_BLEND_DST_ALPHA, GL_BLEND_EQUATION_RGB, GL_BLEND_EQUATION_ALPHA,
                               GL_DEPTH_FUNC,      GL_DEPTH_WRITEMASK,    GL_CULL_FACE_MODE,
                               GL_FRONT_FACE};
// Six switches and ten settings take places 0 to 15, so the four channels of the color mask start
// at 16 and fill the 20 places of State. The assertion catches a list that grows without the
// array.
constexpr size_t COLOR_MASK = std::size(SWITCHES) + std::size(SETTINGS);
static_assert(COLOR_MASK + 4 == std::tuple_size_v<decltype(Rehearsal::State::switches)>);

/// The formats that a stand-in can be made in: all that textures and targets are made in here.
bool IsKnownFormat(GLint format) {
  return format == GL_RGBA8 || format == GL_DEPTH_COMPONENT16 || format == GL_DEPTH_COMPONENT24;
}

// Describes the 2D texture on the active unit, so the caller has to select the unit first.
std::optional<TextureShape> ShapeOfBound() {
  GLint name = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
  if (name == 0) return std::nullopt;
  TextureShape shape;
  GLint width = 0, height = 0, levels = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &shape.format);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &shape.isImmutable);
  if (shape.isImmutable) {
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS, &levels);
    shape.hasMipmaps = levels > 1;
  } else {
    // A mutable texture has no count of levels to ask for, so level 1 is asked for its width: 0
    // means that it was not made.
    GLint secondWidth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &secondWidth);
    shape.hasMipmaps = secondWidth > 0;
  }
  // Only this much of the size is kept: 256 gives 1 and 300 gives 0, so textures of many sizes
  // share one shape.
  shape.isPowerOfTwoWide = std::has_single_bit(static_cast<unsigned>(width));
  shape.isPowerOfTwoHigh = std::has_single_bit(static_cast<unsigned>(height));
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &shape.shrinking);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &shape.growing);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &shape.wrapS);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &shape.wrapT);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &shape.compareMode);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, &shape.compareFunction);
  return shape;
}

void ReadAttachment(GLenum point, GLint& kind, GLint& bits, std::span<const GLenum> parts) {
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, point,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &kind);
  // With nothing attached, asking for sizes would be a GL error; the bits stay at the caller's 0.
  if (kind == GL_NONE) return;
  for (const GLenum part : parts) {
    GLint size = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, point, part, &size);
    bits += size;
  }
}

}  // namespace

std::optional<Rehearsal> Rehearsal::Read(std::string file, ProgramSources sources,
                                         bool hasBlendShape) {
  Rehearsal rehearsal{std::move(file), std::move(sources), {}};
  State& state = rehearsal.state;
  state.hasBlendShape = hasBlendShape;

  size_t i = 0;
  for (const GLenum capability : SWITCHES) state.switches[i++] = glIsEnabled(capability);
  for (const GLenum setting : SETTINGS) glGetIntegerv(setting, &state.switches[i++]);
  GLboolean mask[4] = {};
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  for (const GLboolean channel : mask) state.switches[i++] = channel;

  GLint framebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  if (framebuffer == 0) return std::nullopt;  // the window's formats are its own
  TargetShape& target = state.target;
  constexpr GLenum COLOR_PARTS[] = {
      GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
      GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE};
  constexpr GLenum DEPTH_PARTS[] = {GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE};
  ReadAttachment(GL_COLOR_ATTACHMENT0, target.colorKind, target.colorBits, COLOR_PARTS);
  ReadAttachment(GL_DEPTH_ATTACHMENT, target.depthKind, target.depthBits, DEPTH_PARTS);
  glGetIntegerv(GL_SAMPLES, &target.samples);
  const bool isKnownTarget =
      (target.colorKind == GL_NONE || target.colorBits == 32) &&
      (target.depthKind == GL_NONE || target.depthBits == 16 || target.depthBits == 24);
  if (!isKnownTarget) return std::nullopt;

  // The loop has to change the active unit, so it is noted first and set again on both ways out;
  // the draw to come would otherwise find another unit active.
  GLint active = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  for (int unit = 0; unit < TEXTURE_UNITS; ++unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    state.textures[unit] = ShapeOfBound();
    if (state.textures[unit] && !IsKnownFormat(state.textures[unit]->format)) {
      glActiveTexture(active);
      return std::nullopt;
    }
  }
  glActiveTexture(active);
  return rehearsal;
}

void Rehearsal::ApplySwitches() const {
  const auto& values = state.switches;
  size_t i = 0;
  for (const GLenum capability : SWITCHES) SetSwitch(capability, values[i++] != 0);
  // Here i is 6, the first place after the switches. So values[i] is GL_BLEND_SRC_RGB, values[i +
  // 4] is GL_BLEND_EQUATION_RGB and values[i + 9] is GL_FRONT_FACE, as SETTINGS lists them.
  glBlendFuncSeparate(values[i], values[i + 1], values[i + 2], values[i + 3]);
  glBlendEquationSeparate(values[i + 4], values[i + 5]);
  glDepthFunc(values[i + 6]);
  glDepthMask(values[i + 7] != 0);
  glCullFace(values[i + 8]);
  glFrontFace(values[i + 9]);
  glColorMask(values[COLOR_MASK] != 0, values[COLOR_MASK + 1] != 0, values[COLOR_MASK + 2] != 0,
              values[COLOR_MASK + 3] != 0);
}

}  // namespace Qel
