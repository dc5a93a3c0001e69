/*
 * Moves texture offsets in two ways. ShaderOffset computes an offset from the clock in each frame
 * and writes it to the material it took at creation; the other three act when their object is
 * about to be drawn and look up the Renderer then. The components that write to a shared material
 * put its offset back to zero when disabled, because other objects use that material too.
 */
#include "game/camera/props/TextureScrollers.h"

#include "engine/base/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"

namespace Qel {

void ShaderOffset::Describe(Type<ShaderOffset>& type) {
  type.Field("factor", &ShaderOffset::factor).Field("speed", &ShaderOffset::speed);
}

void ShaderOffset::OnCreate() { _material = Require<Renderer>().SharedMaterial(); }

void ShaderOffset::OnFrame() {
  // Worked out afresh from the clock, so no error builds up: with speed 0.1, 30 seconds give three
  // times the factor.
  if (_material) _material->offsetVector = factor * (Time::Now() * speed);
}

void ShaderOffset::OnDisable() {
  if (_material) _material->offsetVector = Vec4(0);
}

void TvAnimation::Describe(Type<TvAnimation>& type) {
  type.Field("framerate", &TvAnimation::framerate);
}

void TvAnimation::OnAboutToDraw(Camera&) {
  constexpr float PAUSED_SCALE = 0.1f;
  // Static freezes at a tenth of normal speed or slower.
  if (Time::Scale() <= PAUSED_SCALE || Time::Now() < _nextUpdateTime) return;
  Require<Renderer>().OwnMaterial()->textureOffset = {Chance().Range(-1.0f, 1.0f),
                                                      Chance().Range(-1.0f, 1.0f)};
  _nextUpdateTime = Time::Now() + 1 / framerate;
}

void UvAnimation::Describe(Type<UvAnimation>& type) {
  type.Field("speed", &UvAnimation::speed).Field("vertical", &UvAnimation::vertical);
}

void UvAnimation::OnAboutToDraw(Camera&) {
  auto* renderer = Get<Renderer>();
  if (!renderer) return;
  offset += speed * Time::Delta();
  renderer->OwnMaterial()->textureOffset = vertical ? Vec2(0, offset) : Vec2(offset, 0);
}

void UvAnimation2D::Describe(Type<UvAnimation2D>& type) {
  type.Field("uvSpeed", &UvAnimation2D::uvSpeed)
      .Field("updateSharedMaterial", &UvAnimation2D::updateSharedMaterial);
}

void UvAnimation2D::OnAboutToDraw(Camera&) {
  auto* renderer = Get<Renderer>();
  if (!renderer) return;
  _offset += uvSpeed * Time::Delta();
  // Kept so that OnDisable can reset the very material written here.
  _scrolled = updateSharedMaterial ? renderer->SharedMaterial() : renderer->OwnMaterial();
  _scrolled->textureOffset = _offset;
}

void UvAnimation2D::OnDisable() {
  if (updateSharedMaterial && _scrolled) _scrolled->textureOffset = Vec2(0);
}

}  // namespace Qel
