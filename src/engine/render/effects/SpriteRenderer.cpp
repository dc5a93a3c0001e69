/*
 * Draws its picture as a single quad whose width follows the picture's proportions; Size() gives
 * both the quad and the bounds their measure, so the two agree.
 */
#include "engine/render/effects/SpriteRenderer.h"

#include "engine/render/effects/EffectDrawing.h"
#include "engine/world/Type.h"

namespace Qel {

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
  type.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("height", &SpriteRenderer::height)
      .Field("facesCamera", &SpriteRenderer::facesCamera)
      .Field("material", &SpriteRenderer::material);
}

Vec3 SpriteRenderer::Size() const {
  const Vec2 pixels = sprite ? Vec2(sprite->Size()) : Vec2(1);
  return Vec3(pixels.x / pixels.y, 1, 1) * height * GetObject().WorldScale();
}

Bounds SpriteRenderer::WorldBounds() const {
  // Half the quad's diagonal in every direction, so that the box holds it however it is turned,
  // towards the camera too.
  return {GetObject().Position(), Vec3(Length(Vec2(Size())) / 2)};
}

void SpriteRenderer::Draw(DrawList& list) {
  if (!sprite) return;
  const Quat rotation = facesCamera ? list.GetView().rotation : GetObject().Rotation();
  list.AddQuads(UnitQuad(PoseMatrix(GetObject().Position(), rotation, Size()), color),
                material ? *material : *EffectMaterial(), sprite);
}

}  // namespace Qel
