// Small behaviours that keep an object with something else.
#pragma once

#include "engine/world/Layers.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class FollowCamera : public QelBehaviour {
 public:
  static void Describe(Type<FollowCamera>& type);
  void OnLateFrame() override;

 private:
  Vec3 offset;
};

class FollowPlayer : public QelBehaviour {
 public:
  static void Describe(Type<FollowPlayer>& type);
  void OnLateFrame() override;

 private:
  Vec3 offset;
};

/// For as long as the target is active.
class FollowTransform : public QelBehaviour {
 public:
  static void Describe(Type<FollowTransform>& type);
  void OnLateFrame() override;

  Ref<Object> target;
  Vec3 offset;
  bool followRotation = false;
};

/// Stays at the point of a segment that is nearest to the camera, as the sound of a river does.
class MoveNearCameraOnSegment : public QelBehaviour {
 public:
  static void Describe(Type<MoveNearCameraOnSegment>& type);
  void OnFrame() override;

 private:
  Vec3 from;
  Vec3 to;
};

/// Strings its line between two objects.
class LineRendererLinker : public QelBehaviour {
 public:
  static void Describe(Type<LineRendererLinker>& type);
  void OnLateFrame() override;

 private:
  Ref<Object> transformA;
  Ref<Object> transformB;
};

/// A marker that brings another object to its place when play begins, and then goes.
class MoveOnStart : public QelBehaviour {
 public:
  static void Describe(Type<MoveOnStart>& type);
  void OnStart() override;

 private:
  Ref<Object> objectToMove;
};

/// Drops its object onto the ground below when play begins.
class ShadowAutoPlacer : public QelBehaviour {
 public:
  static void Describe(Type<ShadowAutoPlacer>& type);
  void OnStart() override;

 private:
  float groundOffset = 0.01f;
  LayerMask layerMask = LayerMask::Of({0});
};

}  // namespace Qel
