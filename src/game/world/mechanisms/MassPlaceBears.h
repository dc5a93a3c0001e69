// A crowd of bears on whatever ground lies under an area, a few apart and a little askew, each with
// the same hat if it is given one.
#pragma once

#include "engine/base/Bounds.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class MassPlaceBears : public QelBehaviour {
 public:
  static void Describe(Type<MassPlaceBears>& type);
  void OnStart() override;

 private:
  void PlaceBear(Vec3 point);

  Ref<Object> bearTemplate;
  Rect area{{0, 0}, {0, 0}};  // x and z in the world
  float spread = 3;
  int headItem = 0;  // an older cosmetic id; 0 for none
};

}  // namespace Qel
