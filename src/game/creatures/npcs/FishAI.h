// A school in a box of water, one fish to a child. They are curious about a swimmer from afar, and
// flee from one who comes close.
#pragma once

#include "engine/base/Bounds.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Renderer;

class FishAI : public QelBehaviour {
 public:
  static void Describe(Type<FishAI>& type);
  void OnEnable() override;
  void OnDisable() override { StopAllRoutines(); }
  void OnFrame() override;

 private:
  struct Fish {
    Ref<Object> object;
    Vec3 targetDir;
    Vec3 realDir;
    float scareTime = 0;  // it flees until then
  };

  static bool IsPlayerSwimming();
  Routine KeepSteering();
  void Steer(Fish& fish) const;
  static void ReactToSwimmer(Fish& fish);

  Ref<Renderer> waterRenderer;  // they only swim while it is in view
  float waterHeight = 0;
  Bounds swimmingBounds;  // in the world

  std::vector<Fish> _school;
};

}  // namespace Qel
