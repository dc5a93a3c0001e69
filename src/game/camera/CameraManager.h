// Decides which camera the player sees, reached as `cameraManager`. The rig shows the active
// virtual camera of highest priority; this owns the general-purpose ones, the blend time and the
// shake.
#pragma once

#include "engine/audio/Audio.h"
#include "game/camera/CameraEnvironment.h"

namespace Qel {

class Camera;
class CameraBrain;
class CameraController;
class ParticleSystem;
class PhotoModeManager;
class VirtualCamera;

class CameraManager : public QelBehaviour {
 public:
  static void Describe(Type<CameraManager>& type);
  void OnCreate() override;
  void OnStart() override;

  // Every change of camera ends a shake.

  /// Back to the player's camera.
  void ResetCameras();
  /// The wait camera, which stays where it is put.
  void EnableCinematicCamera(bool enable);
  void SetCinematicCameraTransform(Vec3 position, Quat rotation);
  void SetCinematicCameraTransform(Vec3 position, Vec3 eulerAngles);
  void SetCinematicCameraTransform(const Object& target);
  /// The fixed camera stands still and looks at a target; null switches it off.
  void SetFixedCamTarget(Object* target);
  /// With the local player as its target.
  void EnableFixedCamera(bool enable);
  void SetFixedCameraPosition(Vec3 position);
  void SetFixedCamScreenOffset(Vec2 screenOffset);
  /// The focus camera follows the player and looks at a target; null switches it off.
  void SetFocusCamTarget(Object* target);
  void EnablePhotoCamera(bool enable);
  /// Puts the player's camera above every other.
  void OverridePlayerCameraPriority(bool overridePriority);
  /// Aims the player's camera from the present view, ready to take over from another.
  void ForceMovePlayerCam();

  /// The usual blend, or a cut.
  void EnableSmoothTransition(bool enable);
  void SetTransitionSmoothing(float duration);
  float GetTransitionSmoothing() const;
  void UseTimeScale(bool enable);
  void SetFarClipPlane(float newFarClipPlane);
  /// A place that shortens the view holds its distance while the bear or the camera is in it, and
  /// lets go on the way out. Of the holds left, the latest decides; with none, the default does.
  /// So leaving one of two overlapping places gives the view of the one still around the bear.
  void HoldViewDistance(const void* holder, float distance);
  void ReleaseViewDistance(const void* holder);

  /// Dies away over `duration` seconds of real time.
  void ShakeScreen(float amplitude, float duration);
  void PlayUnderwaterFX(bool play);
  void PlaySpeedParticles(bool play);

  Ref<Camera> mainCamera;
  Ref<VirtualCamera> playerCamera;
  Ref<VirtualCamera> waitCamera;
  Ref<VirtualCamera> fixedCamera;
  Ref<VirtualCamera> focusCamera;
  Ref<PhotoModeManager> photoMode;
  Ref<CameraEnvironmentProbe> cameraEnvironmentProbe;
  Ref<CameraBrain> brain;
  Ref<CameraController> playerCameraController;
  float defaultFarClipPlane = 350;

 private:
  void Switch(VirtualCamera* camera, bool on, int priority);
  Object* TargetPlayer() const;
  void OnEnvironmentChange(CameraEnvironmentType previousEnv, CameraEnvironmentType newEnv);
  Routine Shake(float gain, float duration);
  void ResetCameraShake();

  AudioEvent enterWaterSoundEvent;
  AudioEvent exitWaterSoundEvent;
  AudioState cameraInAirState;
  AudioState cameraUnderwaterState;
  Ref<Object> underwaterParticles;
  Ref<ParticleSystem> speedParticles;

  void ApplyHeldViewDistance();

  RoutineHandle _shake;
  Ref<VirtualCamera> _shakenCamera;
  std::vector<std::pair<const void*, float>> _viewDistanceHolds;  // the latest last
};

}  // namespace Qel
