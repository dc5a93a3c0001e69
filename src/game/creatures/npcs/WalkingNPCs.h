// Characters that walk about. The controller of the view decides where and when; positions never
// travel, since each client walks its own copy.
#pragma once

#include "engine/world/Layers.h"
#include "game/creatures/npcs/NPC.h"

namespace Qel {

class Renderer;
class SplineFollower;
struct CompressedVector3;

/// Wanders between points and rests at each. Out of sight it stands still.
class MovingNPC : public NPC {
 public:
  static void Describe(Type<MovingNPC>& type);
  void OnStart() override;
  void OnFrame() override;
  void RpcApplyTargetPosition(const CompressedVector3& newTargetPosition);

 private:
  void Rest(bool hasJustArrived);
  void Walk();
  void PickNewTargetPosition();
  Routine Fidget();

  std::vector<Vec3> pathPoints;  // in the world
  float walkSpeed = 3;
  float raycastDistance = 1;
  LayerMask collisionMask = LayerMask::Of({0});

  Ref<Renderer> headRenderer;
  Vec3 _currentTargetPosition;
  bool lastTargetReached = false;
  float nextDecision = 0;
};

/// Walks a spline, and stops to chat with whoever stands in front of it.
class SplineNPC : public NPC {
 public:
  static void Describe(Type<SplineNPC>& type);
  void OnStep() override;
  void RpcSetSplineNpcMoving(bool isMoving, float splineT);

 private:
  Ref<SplineFollower> splineFollower;
  float walkSpeed = 3;
  bool _wasMovingLastFrame = false;
};

}  // namespace Qel
