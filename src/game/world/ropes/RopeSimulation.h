// A slack rope from its object to a fixed far end, as a chain of points that fall and are pulled
// back to their spacing. It is only a picture, and rests while nobody sees it.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/world/Layers.h"

namespace Qel {

class LineRenderer;

class RopeSimulation : public Component, public IAboutToDrawListener {
 public:
  static void Describe(Type<RopeSimulation>& type);
  void OnStart() override;
  void OnStep() override;
  void OnAboutToDraw(Camera&) override { UpdateLine(); }

 private:
  struct Point {
    Vec3 position;
    Vec3 previousPosition;
    bool isLocked;
  };

  void Fall();
  void Tighten();
  void RestOnGround();
  void UpdateLine();

  Vec3 relativeAnchorPosition = VEC_ZERO;  // the rope ends one spacing short of it
  int pointCount = 30;
  int iteration = 5;
  float lengthFactor = 1;  // above 1 it sags
  bool groundCollision = false;
  LayerMask collisionLayers;

  std::vector<Point> points;
  float _segmentLength = 0;
  Ref<LineRenderer> lr;
};

}  // namespace Qel
