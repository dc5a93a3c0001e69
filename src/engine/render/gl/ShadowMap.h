// The depth of a ball of the world, as the sun sees it.
#pragma once

#include "engine/render/View.h"
#include "engine/render/gl/Target.h"

namespace Qel {

class ShadowMap {
 public:
  explicit ShadowMap(TextureUnit unit) : _unit(unit) {}

  /// Aims it, then binds and clears it for drawing.
  void Begin(Quat sunRotation, Vec3 center, float radius, int resolution, LayerMask layers);
  /// The same, but leaving what it holds, as for a map that is about to be copied over whole.
  void Aim(Quat sunRotation, Vec3 center, float radius, int resolution, LayerMask layers);
  /// Binds it for drawing more, as it was left.
  void Resume() const;

  const View& GetView() const { return _view; }
  Surface GetSurface() const { return {_framebuffer, Size()}; }
  /// As it was asked to be aimed.
  Vec3 Center() const { return _center; }
  float Radius() const { return _radius; }
  IVec2 Size() const { return IVec2(_resolution); }
  /// A texel's width in the world.
  float TexelSize() const { return _texelSize; }
  /// To texture coordinates and depth.
  Mat4 WorldToMap() const;
  /// Whether a caster with these bounds can darken anything that `seen` takes in: its shadow runs
  /// away from the sun through the whole depth of the map.
  bool CanShade(const Bounds& caster, const Frustum& seen) const;

 private:
  void Allocate(int resolution);

  TextureUnit _unit;
  GlFramebuffer _framebuffer;
  GlTexture _depth;
  int _resolution = 0;
  float _texelSize = 0;
  Vec3 _center;
  float _radius = 0;
  float _length = 0;  // from the side toward the sun to the far side
  View _view;
};

}  // namespace Qel
