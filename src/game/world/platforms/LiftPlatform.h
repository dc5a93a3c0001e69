// Rises while a player is in its trigger, and sinks back after. Each client moves its own.
#pragma once

#include "engine/motor/PlatformMover.h"
#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class LiftPlatform : public QelBehaviour, public IMoverController, public ITriggerListener {
 public:
  static void Describe(Type<LiftPlatform>& type);
  void OnStart() override;
  void OnTriggerEnter(Collider& other) override { NoteCrossing(other, true); }
  void OnTriggerExit(Collider& other) override { NoteCrossing(other, false); }
  void UpdateMovement(Vec3& goalPosition, Quat& goalRotation, float deltaTime) override;

 private:
  void NoteCrossing(const Collider& other, bool isInside);

  // In its own space as it stands at the start.
  Vec3 startPos;
  Vec3 endPos;
  float duration = 2;
  float offset = 0;  // 0..1 of the way
  bool playerIn = false;
};

}  // namespace Qel
