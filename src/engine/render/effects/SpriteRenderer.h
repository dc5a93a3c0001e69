// A flat picture in the world, upright in its object's xy plane and read from -z.
#pragma once

#include <memory>

#include "engine/base/Color.h"
#include "engine/render/Drawable.h"

namespace Qel {

class Texture;
struct Material;

class SpriteRenderer : public Drawable {
 public:
  static void Describe(Type<SpriteRenderer>& type);

  Bounds WorldBounds() const override;
  void Draw(DrawList& list) override;

  std::shared_ptr<Texture> sprite;  // nothing is drawn without one
  Color color;
  float height = 1;  // the width follows from the picture
  bool facesCamera = false;
  std::shared_ptr<Material> material;

 private:
  Vec3 Size() const;
};

}  // namespace Qel
