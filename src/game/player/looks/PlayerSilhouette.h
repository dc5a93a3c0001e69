// Shows a bear's outline through whatever hides all of it from the camera.
#pragma once

#include "engine/base/Bounds.h"
#include "engine/world/Layers.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Renderer;

class PlayerSilhouette : public QelBehaviour {
 public:
  static void Describe(Type<PlayerSilhouette>& type);
  void OnStart() override { EnableSilhouette(false); }
  void OnEnable() override { StartRoutine(SlowUpdate()); }
  void OnDisable() override { StopAllRoutines(); }

  void EnableSilhouette(bool visible);
  /// Whether the camera has a clear line to any corner.
  bool AreBoundsVisible(const Bounds& bounds) const;
  Bounds FindHeadAndBodyBounds() const;

 private:
  Routine SlowUpdate();

  LayerMask layerMask;  // what can hide the bear
  /// The body and the head come first. All share the first one's material.
  std::vector<Ref<Renderer>> silhouetteRenderers;
  bool _isSilhouetteDrawn = true;
};

}  // namespace Qel
