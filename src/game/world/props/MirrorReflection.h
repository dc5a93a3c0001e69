// A mirror that faces along the world's z. It is a window: the reflection is a second bear behind
// it, the mirror's first child, which copies the local one while that is in the volume.
#pragma once

#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class MirrorReflection : public PlayerTrigger {
 public:
  static void Describe(Type<MirrorReflection>& type);
  void OnLateFrame() override;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void OnPlayerExit(PlayerControllerBase* exitingPlayer) override;
  Object& CloneBear() const { return GetObject().Child(0); }
  void HideReflection();

  bool _isInitialized = false;
  Vec3 _startPosition;
};

}  // namespace Qel
