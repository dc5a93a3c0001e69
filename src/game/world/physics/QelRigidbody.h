// The game's side of a loose body.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class QelRigidbody : public QelBehaviour {
 public:
  bool canBeKickedByPlayer = false;

  static void Describe(Type<QelRigidbody>& type) {
    type.Field("rigidbodyRenderer", &QelRigidbody::rigidbodyRenderer);
  }
  void PlaySpawnFX(float /*fxDelay*/) {}
  void OnDestroy() override {
    if (rigidbodyRenderer) Destroy(rigidbodyRenderer->GetObject());
  }

  /// A networked body detaches it.
  Ref<Renderer> rigidbodyRenderer;
};

}  // namespace Qel
