#include "engine/render/gl/ShadowMap.h"

namespace Qel {
namespace {

/// How far beyond the ball, toward the sun, things still cast a shadow into it.
constexpr float CASTER_REACH = 120;
/// Low ground lies outside the ball but inside its outline, and must not fall off the map's end.
constexpr float RECEIVER_REACH = 400;
/// How far from a caster's outline a surface may still find it in the map, in texels: it looks a
/// little off itself, softly over neighbouring texels, and the caster's edge is rounded to them.
constexpr float LOOKUP_REACH = 6;

}  // namespace

void ShadowMap::Begin(Quat sunRotation, Vec3 center, float radius, int resolution,
                      LayerMask layers) {
  Aim(sunRotation, center, radius, resolution, layers);
  glDepthMask(true);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::Aim(Quat sunRotation, Vec3 center, float radius, int resolution, LayerMask layers) {
  if (resolution != _resolution) Allocate(resolution);
  _center = center;
  _radius = radius;
  _texelSize = 2 * radius / static_cast<float>(resolution);

  // Moving by whole texels keeps the edges of shadows from crawling.
  Vec3 local = glm::floor(Inverse(sunRotation) * center / _texelSize) * _texelSize;
  local.z -= radius + CASTER_REACH;
  _length = 2 * radius + CASTER_REACH + RECEIVER_REACH;
  _view = View::Through(glm::ortho(-radius, radius, -radius, radius, 0.0f, _length),
                        sunRotation * local, sunRotation, layers);

  Surface{_framebuffer, Size()}.Bind();
}

void ShadowMap::Resume() const {
  GetSurface().Bind();
  glDepthMask(true);
}

bool ShadowMap::CanShade(const Bounds& caster, const Frustum& seen) const {
  const Bounds wide{caster.center, caster.extents + Vec3(LOOKUP_REACH * _texelSize)};
  return seen.Touches(wide, _view.Forward() * _length);
}

Mat4 ShadowMap::WorldToMap() const {
  return PoseMatrix(Vec3(0.5f), NO_ROTATION, Vec3(0.5f)) * _view.worldToClip;
}

void ShadowMap::Allocate(int resolution) {
  _resolution = resolution;
  _depth = {};
  BindTexture(_unit, _depth);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, resolution, resolution);
  SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
}

}  // namespace Qel
