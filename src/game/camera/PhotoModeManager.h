// The camera side of photo mode, reached as `cameraManager->photoMode`: a camera that flies freely
// around the bear on real time, its lens and filters, and the picture that it takes. PhotoModeUI
// has the controls.
#pragma once

#include <memory>

#include "engine/world/Layers.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Texture;
class VirtualCamera;

class PhotoModeManager : public QelBehaviour {
 public:
  static constexpr float MAX_DISTANCE_FROM_PLAYER = 40;
  static constexpr float MIN_FOV = 20;
  static constexpr float MAX_FOV = 100;

  static void Describe(Type<PhotoModeManager>& type);
  void OnFrame() override;

  /// Begins in front of the local player, if there is one.
  void EnterPhotoMode();
  void ExitPhotoMode() { SetPhotoModeState(false); }
  void SetPhotoModeState(bool state);
  bool IsActive() const { return isEnabled; }

  void SetFov(float newFov);
  void SetTilt(float newTilt) { _tilt = newTilt; }
  void SetDofActive(bool active);
  bool IsDoFEnabled() const { return _isDofEnabled; }
  /// Filter 0 is none.
  void SetFilter(int filterId, float contribution);
  /// What the camera bumps into: whatever a player does.
  static LayerMask GetCollisionMask();

  /// Into `screenshot`, without the interface and without motion blur.
  void TakeScreenshot(int width, int height);
  /// The screen is told how it went.
  void SavePhotoOnDisk();

  Ref<VirtualCamera> photoCamera;
  std::vector<std::shared_ptr<Texture>> filters;  // look-up tables, as for ColorGrading
  std::shared_ptr<Texture> screenshot;

 private:
  void PlaceInFrontOf(const PlayerBearController& player);
  /// How far it is to whatever lies in the middle of the view.
  float DistanceAhead() const;
  void Travel(float roomAhead, float deltaTime);
  void Look(float deltaTime);
  void OnPhotoSavedToDisk(bool success, const std::string& path);

  bool isEnabled = false;
  Ref<Object> _myPlayer;
  Vec3 _bodyPosition = VEC_ZERO;  // a ball that slides along walls; the camera trails it
  Vec2 _currentRot{0, 0};         // yaw, pitch
  float _tilt = 0;
  float _moveSpeed = 10;
  float _targetFov = 60;
  bool _isDofEnabled = true;
};

}  // namespace Qel
