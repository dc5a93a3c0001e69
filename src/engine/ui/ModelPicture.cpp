/*
 * On disable, forgets the drawn models and the slot, then leaves the atlas that OnEnable joined.
 */
#include "engine/ui/ModelPicture.h"

#include "engine/world/Type.h"

namespace Qel {

void ModelPicture::Describe(Type<ModelPicture>& type) { type.Field("scale", &ModelPicture::scale); }

void ModelPicture::OnDisable() {
  _drawn.clear();
  _slot = {};
  PictureAtlas::Leave();
}

}  // namespace Qel
