// Volumes that stage the view while the local player is inside. Places are in the world.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class Light;
class VirtualCamera;

/// Base of them all: other players' comings and goings are none of this screen's business.
class CameraTrigger : public PlayerTrigger {
 protected:
  virtual void OnLocalPlayerEnter() = 0;
  virtual void OnLocalPlayerExit() = 0;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) final;
  void OnPlayerExit(PlayerControllerBase* exitingPlayer) final;
};

/// A fixed viewpoint that keeps the bear in view.
class FixCamera : public CameraTrigger {
 public:
  static void Describe(Type<FixCamera>& type);

 private:
  void OnLocalPlayerEnter() override;
  void OnLocalPlayerExit() override;

  Vec3 pos = VEC_ZERO;
  float enterDuration = 1;  // seconds of blending
  float exitDuration = 1;
  Ref<VirtualCamera> customCamera;  // in place of all the above
};

/// A still view.
class WaitCamera : public CameraTrigger {
 public:
  static void Describe(Type<WaitCamera>& type);

 private:
  void OnLocalPlayerEnter() override;
  void OnLocalPlayerExit() override;

  Vec3 pos = VEC_ZERO;
  Vec3 eulerRot = VEC_ZERO;
  float enterDuration = 1;
  float exitDuration = 1;
};

/// Shifts the fixed viewpoint for one corner of a room.
class IneriorCameraOffset : public CameraTrigger {
 public:
  static void Describe(Type<IneriorCameraOffset>& type);

 private:
  void OnLocalPlayerEnter() override;
  void OnLocalPlayerExit() override;

  Vec3 offset = VEC_ZERO;
};

/// Looks past the bear at the axis of a tower, and climbs along.
class TowerCamera : public CameraTrigger {
 public:
  static void Describe(Type<TowerCamera>& type);
  void OnLateFrame() override;

 private:
  void OnLocalPlayerEnter() override;
  void OnLocalPlayerExit() override;

  Ref<Object> target;  // an empty object on the axis
};

/// A dark maze, seen from above by the light of a torch.
class PyramidLabyrinthTrigger : public CameraTrigger {
 public:
  static void Describe(Type<PyramidLabyrinthTrigger>& type);
  void OnStart() override;
  void OnLateFrame() override;

  void EnterLabyrinth();
  void ExitLabyrinth();

  static inline Ref<PyramidLabyrinthTrigger> instance;

 private:
  void OnLocalPlayerEnter() override { EnterLabyrinth(); }
  void OnLocalPlayerExit() override { ExitLabyrinth(); }
  void SetDark(bool isDark);

  Ref<Light> torch;
  Gradient torchColor;
  Ref<Light> sun;

  float gradientTarget = 0.5f;
  std::array<Color, 3> skyColors;  // the level's own ambient light: sky, equator, ground
};

}  // namespace Qel
