// Places that change how the local player sees the world. Most know nothing of one another: where
// two overlap, the latest entry or exit decides. The view distance and the sun of indoor places are
// the exception: leaving one of them gives the player what the places still around it ask for.
#pragma once

#include <array>

#include "engine/base/Color.h"
#include "game/camera/CameraEnvironment.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

/// A volume that only the local player's comings and goings concern.
class LocalPlayerArea : public PlayerTrigger {
 protected:
  virtual void OnLocalPlayerCrossed(bool isInside) = 0;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) final;
  void OnPlayerExit(PlayerControllerBase* exitingPlayer) final;
};

/// Holds a see-through quad in front of the camera.
class CameraFilterArea : public LocalPlayerArea {
 public:
  static void Describe(Type<CameraFilterArea>& type);
  void OnStart() override { OnLocalPlayerCrossed(IsLocalPlayerInTrigger()); }
  void OnLateFrame() override;

 private:
  void OnLocalPlayerCrossed(bool isInside) override;

  Ref<Object> filterQuad;
};

/// Fades the ambient light away. It is meant for indoors, where the sun is off: it switches the sun
/// on, as the one light left to see by, and off again on the way out.
class DarknessArea : public LocalPlayerArea {
 public:
  static void Describe(Type<DarknessArea>& type);
  void OnStart() override;

 private:
  void OnLocalPlayerCrossed(bool isInside) override;

  Color darknessColor = COLOR_BLACK;
  float fadingDuration = 1;
  std::array<Color, 3> skyColors;  // the ambient light outside
};

/// Lifts the point that a bear and what it wears are lit at while the bear is inside, for a floor
/// whose light is not that of the place a little higher up. Every bear counts.
class PlayerAnchorOverrideTrigger : public PlayerTrigger {
 public:
  static void Describe(Type<PlayerAnchorOverrideTrigger>& type);

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void OnPlayerExit(PlayerControllerBase* exitingPlayer) override;

  float lightProbeHeightOffset = 0;
};

/// Takes the sun away, and shortens the view.
class IndoorTrigger : public QelBehaviour, public ITriggerListener {
 public:
  static void Describe(Type<IndoorTrigger>& type);
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override { NoteCrossing(other, true); }
  void OnTriggerExit(Collider& other) override { NoteCrossing(other, false); }

 private:
  void NoteCrossing(const Collider& other, bool isInside) const;

  int renderDistance = 100;
  bool smoothTransition = false;
  bool disableShadowsOnly = false;
  bool renderDistanceOnly = false;  // the sun stays as it is: for a walled place out of doors
};

/// The same for a whole scene, whenever the camera is in one of certain kinds of place.
class IndoorLightingManager : public QelBehaviour {
 public:
  static void Describe(Type<IndoorLightingManager>& type);
  void OnStart() override;

 private:
  void OnEnvironmentChanged(CameraEnvironmentType previous, CameraEnvironmentType current);

  std::vector<CameraEnvironmentType> indoorEnvironments;
  int indoorRenderDistance = 100;
  float transitionDuration = 0;
  bool disableShadowsOnly = false;
  bool _isIndoorRenderingOn = false;
};

}  // namespace Qel
