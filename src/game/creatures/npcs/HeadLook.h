// Turns a head toward the local player, when it is near and in front.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class HeadLook : public QelBehaviour {
 public:
  static void Describe(Type<HeadLook>& type);
  void OnStart() override { _headRotation = head->Rotation(); }
  void OnLateFrame() override;

  /// It carries on from wherever the head points now.
  void EnableHeadLook(bool enable);

 private:
  Ref<Object> head;
  float maxDistance = 5;
  float maxAngle = 70;

  Quat _headRotation;
  bool _lookedLastFrame = false;
};

}  // namespace Qel
