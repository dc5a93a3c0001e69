/*
 * Flies a camera around the local player's bear while photo mode is on, and sets its blur and
 * colour filter. EnterPhotoMode prepares lens, filter and starting place, then SetPhotoModeState
 * switches the mode on; leaving goes through that method too. Each frame, one measurement of the
 * free distance ahead drives both the flying speed and the focus. The controls change target
 * values, namely _bodyPosition, _currentRot and _targetFov, and the visible camera eases after
 * them. TakeScreenshot has to fill `screenshot` before SavePhotoOnDisk has something to save.
 */
#include "game/camera/PhotoModeManager.h"

#include "engine/base/Lists.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Storage.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/world/Type.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameLayers.h"
#include "game/core/PostProcessingManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/helpers/VectorExtensions.h"
#include "game/core/ui/UINavManager.h"
#include "game/menus/photo/PhotoModeUI.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"

namespace Qel {
namespace {

constexpr const char* ALBUM = "Quelmoor";
constexpr const char* PHOTO_NUMBER_KEY = "photoIndex";

// The ball that finds the first place and the body that flies from there are one size, or the body
// would start out inside a wall that the ball came close to, and then pass through it.
constexpr float BODY_RADIUS = 0.15f;
constexpr float SKIN = 0.02f;  // a cast ignores a wall that it starts out touching
constexpr float FARTHEST_FOCUS = 200;
constexpr float STEEPEST_PITCH = 80;

// The share of the way that is made up in a second.
constexpr float SPEED_RATE = 2, POSE_RATE = 12, FOV_RATE = 16;

/// Where the camera's ball ends up when it is pushed, sliding along whatever is in the way.
Vec3 Slide(Vec3 position, Vec3 push) {
  // A push of (0.6, 0, 0.8) that meets a wall with normal (-1, 0, 0) after 0.5 travels (0.3, 0,
  // 0.4), then backs off by the skin to x 0.28. The rest, (0.3, 0, 0.4), loses its part into the
  // wall and goes on as (0, 0, 0.4).
  constexpr int MOST_DEFLECTIONS = 3;
  for (int i = 0; i < MOST_DEFLECTIONS; ++i) {
    const float length = Length(push);
    const auto hit = Physics::SphereCast(position, BODY_RADIUS, push, length + SKIN,
                                         PhotoModeManager::GetCollisionMask());
    if (!hit) return position + push;
    // The cast reaches a skin's width beyond the push, so a hit can lie farther off than the push
    // goes.
    const Vec3 travelled = Normalized(push) * std::min(hit->distance, length);
    position += travelled + hit->normal * SKIN;
    push = ProjectOnPlane(push - travelled, hit->normal);
  }
  // What is left of the push after the last deflection is dropped, since no cast has checked that
  // stretch.
  return position;
}

}  // namespace

void PhotoModeManager::Describe(Type<PhotoModeManager>& type) {
  type.Field("photoCamera", &PhotoModeManager::photoCamera, Required)
      .Field("filters", &PhotoModeManager::filters, Required);
}

LayerMask PhotoModeManager::GetCollisionMask() {
  return QELUtils::GetCollisionMaskForLayer(LAYER_PLAYER);
}

void PhotoModeManager::EnterPhotoMode() {
  if (!localPlayer) return;
  if (navManager) navManager->UnSelect();
  QELInput::SkipFrame();
  SetFov(CameraController::DEFAULT_FOV);
  // The blur choice carries over from the last visit, while lens and filter start afresh.
  SetDofActive(_isDofEnabled);
  SetFilter(0, 1);
  // The camera is placed before it is switched on, so that the blend heads for the right view from
  // the start.
  PlaceInFrontOf(*localPlayer);
  SetPhotoModeState(true);
}

void PhotoModeManager::PlaceInFrontOf(const PlayerBearController& player) {
  constexpr Vec3 VIEWPOINT{1, 1, 3};
  constexpr float DISTANCE = 4, STEEPEST_FIRST_PITCH = 20;
  _myPlayer = player.GetObject();
  const Vec3 head = player.GetHeadPosition(), up = _myPlayer->Up();
  // In the bear's own axes, (1, 1, 3) normalized is about (0.3, 0.3, 0.9), so with nothing in the
  // way the camera stands about 3.6 ahead of the head and 1.2 above it.
  const Vec3 direction = _myPlayer->TransformDirection(Normalized(VIEWPOINT));
  const auto hit = Physics::SphereCast(head, BODY_RADIUS, direction, DISTANCE, GetCollisionMask());
  _bodyPosition =
      hit ? head + direction * hit->distance + hit->normal * SKIN : head + direction * DISTANCE;

  const Vec3 middle = player.GetPosition() + up * (player.GetCapsule().Height() / 2);
  const Quat rotation = LookRotation(middle - _bodyPosition, up);
  photoCamera->ForcePose(_bodyPosition, rotation);
  const Vec3 angles = EulerAngles(rotation);
  // EulerAngles has pitch in x and yaw in y, the reverse of _currentRot. The forced pose keeps its
  // true pitch; if that is 30, Look then eases it to 20.
  _currentRot = {angles.y, Clamp(angles.x, -STEEPEST_FIRST_PITCH, STEEPEST_FIRST_PITCH)};
}

void PhotoModeManager::SetPhotoModeState(bool state) {
  isEnabled = state;
  game->SetRemovedPlayerUiRule("photo", state, /*forceExitPause=*/false);
  game->TogglePhotoModeUI(state);
  cameraManager->EnableSmoothTransition(true);
  cameraManager->EnablePhotoCamera(state);
  cameraManager->UseTimeScale(!state);
  postProcessingManager->EnablePhotoModeVolume(state);

  // Being a reference, this changes the main camera itself. Leaving adds the HUD layer whether or
  // not it was there before.
  LayerMask& layers = cameraManager->mainCamera->layers;
  const int hud = Layers::Named("HUD");
  layers = state ? layers.Without(hud) : layers.With(hud);
}

void PhotoModeManager::OnFrame() {
  if (!isEnabled || !_myPlayer || game->photoModeUI->IsPhotoResultScreenOpen()) return;
  const float deltaTime = Time::RealDelta();
  const float distanceAhead = DistanceAhead();
  Travel(distanceAhead, deltaTime);
  Look(deltaTime);
  // At 60 frames a second the weight is 16/60, so a change from 60 to 20 gets to about 49 in the
  // first frame.
  photoCamera->fieldOfView = Lerp(photoCamera->fieldOfView, _targetFov, deltaTime * FOV_RATE);
  if (auto* blur = postProcessingManager->GetPhotoSetting<DepthOfField>())
    blur->focusDistance = distanceAhead;
}

// The ray starts at the body, which the camera trails, but points where the camera looks.
float PhotoModeManager::DistanceAhead() const {
  const auto hit = Physics::Raycast(_bodyPosition, photoCamera->GetObject().Forward(),
                                    FARTHEST_FOCUS, GetCollisionMask());
  return hit ? hit->distance : FARTHEST_FOCUS;
}

void PhotoModeManager::Travel(float roomAhead, float deltaTime) {
  // It slows down for close-ups.
  constexpr float SLOWEST = 2, FASTEST = 15, AMPLE_ROOM = 20;
  // With 10 free ahead, the speed aimed for is 2 + 13 * 0.5 = 8.5; the actual speed eases towards
  // it.
  _moveSpeed =
      Lerp(_moveSpeed, Lerp(SLOWEST, FASTEST, roomAhead / AMPLE_ROOM), deltaTime * SPEED_RATE);

  Object& camera = photoCamera->GetObject();
  if (!game->photoModeUI->IsSettingsPanelOpen()) {
    const Vec2 move = QELInput::rawMoveInput * (_moveSpeed * deltaTime);
    const Vec3 wanted = _bodyPosition + camera.TransformDirection({move.x, 0, move.y});
    const Vec3 bear = _myPlayer->Position();
    // The limit comes before the walls, so that Slide checks the move that is really made. With
    // the bear at 0 and the body at 39.9, a wish for 40.3 becomes a push of 0.1.
    const Vec3 allowed = bear + ClampLength(wanted - bear, MAX_DISTANCE_FROM_PLAYER);
    _bodyPosition = Slide(_bodyPosition, allowed - _bodyPosition);
  }
  // This also runs while the settings panel is open, so the camera finishes catching up with the
  // body.
  camera.SetPosition(Lerp(camera.Position(), _bodyPosition, deltaTime * POSE_RATE));
}

void PhotoModeManager::Look(float deltaTime) {
  Vec2 turn = CameraController::TurnInput(deltaTime) * CameraController::SignedSensitivity();
  if (std::abs(_tilt) > 1) turn = Rotate(turn, _tilt);
  // Pitch stops short of straight up and down, where yaw and tilt would turn about the same axis.
  _currentRot = {_currentRot.x + turn.x,
                 Clamp(_currentRot.y - turn.y, -STEEPEST_PITCH, STEEPEST_PITCH)};
  Object& camera = photoCamera->GetObject();
  camera.SetRotation(
      Lerp(camera.Rotation(), Euler(_currentRot.y, _currentRot.x, _tilt), deltaTime * POSE_RATE));
}

void PhotoModeManager::SetFov(float newFov) {
  // Focal lengths: the longer the lens, the more it blurs.
  constexpr float LONGEST_LENS = 90, SHORTEST_LENS = 12, NORMAL_LENS = 50;
  _targetFov = newFov;
  if (auto* blur = postProcessingManager->GetPhotoSetting<DepthOfField>()) {
    // A field of view of 60 lies halfway, which gives a lens of 51 and a strength of 1.02; 20
    // gives 1.8 and 100 gives 0.24.
    blur->strength =
        QELUtils::Remap(newFov, MIN_FOV, MAX_FOV, LONGEST_LENS, SHORTEST_LENS) / NORMAL_LENS;
  }
}

void PhotoModeManager::SetDofActive(bool active) {
  _isDofEnabled = active;
  if (auto* blur = postProcessingManager->GetPhotoSetting<DepthOfField>()) blur->isActive = active;
}

void PhotoModeManager::SetFilter(int filterId, float contribution) {
  auto* grading = postProcessingManager->GetPhotoSetting<ColorGrading>();
  if (!grading) return;
  grading->isActive = filterId != 0;
  // Slot 0 is looked up even when grading is off, so the list needs an entry there. An id past the
  // end takes the last filter.
  grading->lookUp = filters.at(Clamp(filterId, 0, Count(filters) - 1));
  grading->contribution = contribution;
}

void PhotoModeManager::TakeScreenshot(int width, int height) {
  const bool hadMotionBlur = postProcessingManager->IsMotionBlurVolumeEnabled();
  postProcessingManager->EnableMotionBlurVolume(false);
  screenshot = Texture::FromBitmap(Graphics::Capture({width, height}, Overlays::Skip));
  postProcessingManager->EnableMotionBlurVolume(hadMotionBlur);
}

void PhotoModeManager::SavePhotoOnDisk() {
  if (!screenshot) return;
  const int number = Preferences::GetInt(PHOTO_NUMBER_KEY, 1);
  const std::string fileName = fmt::format("QEL Photo {}.png", number);
  const std::optional<Bytes> png = screenshot->Pixels().EncodePng();
  const bool success = png && Desktop::SaveToGallery(*png, ALBUM, fileName);
  // The number moves on after a failure too, so a failed photo 1 is followed by photo 2.
  Preferences::SetInt(PHOTO_NUMBER_KEY, number + 1);
  OnPhotoSavedToDisk(success, Storage::PathOf(fmt::format("{}/{}", ALBUM, fileName)));
}

void PhotoModeManager::OnPhotoSavedToDisk(bool success, const std::string& path) {
  game->photoModeUI->UpdateSavedPhotoMessage(success, path);
}

}  // namespace Qel
