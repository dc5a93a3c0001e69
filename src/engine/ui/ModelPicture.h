// Has the models below it drawn once into a picture at the size that they show on the screen, and
// that picture shown in their place for as long as they look the same. A list of tiles that each
// turn a model slowly then costs a textured quad a tile, and a model drawn now and then.
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/ui/draw/PictureAtlas.h"
#include "engine/world/Component.h"

namespace Qel {

struct Material;
struct Mesh;
class Renderer;

class ModelPicture : public Component {
 public:
  static void Describe(Type<ModelPicture>& type);
  void OnEnable() override { PictureAtlas::Join(); }
  void OnDisable() override;

  /// Its picture shows at this share of its size, about the object's origin: a model that grows
  /// into view is drawn whole once, rather than anew in each frame of its growth.
  float scale = 1;

 private:
  friend class CanvasPainter;

  /// A model as it was drawn, in the screen's pixels.
  struct Drawn {
    const Renderer* renderer;
    const Mesh* mesh;
    std::vector<const Material*> materials;
    Color tint;
    float blendShapeWeight;
    Mat4 matrix;

    /// Whether it is the same model with the same looks, wherever it stands.
    bool IsLike(const Drawn& other) const {
      return renderer == other.renderer && mesh == other.mesh && materials == other.materials &&
             tint == other.tint && blendShapeWeight == other.blendShapeWeight;
    }
  };

  std::vector<Drawn> _drawn;
  IVec2 _drawnAt{0};  // the pixel of the screen at the picture's lower left corner
  IVec2 _drawnSize{0};
  int _drawnQuality = -1;
  PictureAtlas::Slot _slot;
};

}  // namespace Qel
