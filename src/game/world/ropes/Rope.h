// A body that hangs on a springy line, and swings when a bear hits it.
#pragma once

#include "engine/render/Drawable.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {

class LineRenderer;
class Rigidbody;
class SpringJoint;

class Rope : public Component, public IPlayerAttackDetector, public IAboutToDrawListener {
 public:
  static void Describe(Type<Rope>& type);
  void OnStart() override;
  void OnAboutToDraw(Camera&) override;
  void OnAttackHit(PlayerAttackController& attackOrigin) override;

 private:
  Vec3 jointPos = VEC_ZERO;  // from the object to the far end, along the world's axes
  Ref<LineRenderer> lineRenderer;
  Ref<SpringJoint> joint;
  Ref<Rigidbody> _rigidbody;
};

}  // namespace Qel
