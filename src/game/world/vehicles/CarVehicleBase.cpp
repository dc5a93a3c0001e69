/*
 * Runs a ride from the hit that gets a bear in to the spot where it gets out, leaving the motion
 * itself to the derived cars. A hit leads to TryEnterVehicle, and HandlePlayerEnterVehicle then
 * starts the hop routine and the sound loops. UpdateInput smooths the stick into input; the
 * sounds, the lean and the handle read that together with currentSpeed, which a derived class must
 * keep up to date. The hop routine and the animation update both write the rider's pose, so the
 * second holds off until the first has ended.
 */
#include "game/world/vehicles/CarVehicleBase.h"

#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/flow/GameManager.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/states/Framing.h"
#include "game/world/triggers/InteractionHelper.h"

namespace Qel {
namespace {

constexpr float RIDER_FADE = 0.3f;
constexpr float DRIVER_CAMERA_MIN = 5, DRIVER_CAMERA_MAX = 6;
constexpr float FOV = 60, FOV_WIDENING = 30;
constexpr float MAX_LEAN = 10;     // degrees
constexpr float STEER_LEAN = 5;    // degrees of roll at full steer
constexpr float HANDLE_TURN = 20;  // degrees at full steer
constexpr float EXIT_PROBE = 2;
// A factor on playerRelativePosition, not a length in itself: with the default of one unit up, the
// rider comes out 1.5 units above the car.
constexpr float EXIT_DISTANCE = 1.5f;

}  // namespace

void CarVehicleBase::Describe(Type<CarVehicleBase>& type) {
  using Self = CarVehicleBase;
  // Covers the tunable fields only. Running state such as input, currentSpeed and _engineVolume
  // stays out and starts from the defaults in the class.
  type.Extends<VehicleBase>()
      .Field("acceleration", &Self::acceleration)
      .Field("maxSpeed", &Self::maxSpeed)
      .Field("accelerationCurve", &Self::accelerationCurve)
      .Field("idleSoundLoopStart", &Self::idleSoundLoopStart)
      .Field("idleSoundLoopStop", &Self::idleSoundLoopStop)
      .Field("engineSoundLoopStart", &Self::engineSoundLoopStart)
      .Field("engineSoundLoopStop", &Self::engineSoundLoopStop)
      .Field("windSoundLoopStart", &Self::windSoundLoopStart)
      .Field("windSoundLoopStop", &Self::windSoundLoopStop)
      .Field("driftSoundLoopStart", &Self::driftSoundLoopStart)
      .Field("driftSoundLoopStop", &Self::driftSoundLoopStop)
      .Field("impactSoundEvent", &Self::impactSoundEvent)
      .Field("driftSparklesSoundEvent", &Self::driftSparklesSoundEvent)
      .Field("driftBoostSoundEvent", &Self::driftBoostSoundEvent)
      .Field("pauseVehicleSoundEvent", &Self::pauseVehicleSoundEvent)
      .Field("resumeVehicleSoundEvent", &Self::resumeVehicleSoundEvent)
      .Field("engineVolumeParam", &Self::engineVolumeParam)
      .Field("windVolumeParam", &Self::windVolumeParam)
      .Field("enginePitchParam", &Self::enginePitchParam)
      .Field("impactIntensityParam", &Self::impactIntensityParam)
      .Field("driftPitchParam", &Self::driftPitchParam)
      .Field("enginePitchCurve", &Self::enginePitchCurve)
      .Field("interactionHelper", &Self::interactionHelper)
      .Field("handle", &Self::handle)
      .Field("handleAxis", &Self::handleAxis)
      .Field("brakeLights", &Self::brakeLights)
      .Field("driftBoostParticles", &Self::driftBoostParticles)
      .Field("leftHandAnchor", &Self::leftHandAnchor)
      .Field("rightHandAnchor", &Self::rightHandAnchor)
      .Field("followHandAnchorRotation", &Self::followHandAnchorRotation)
      .Field("playerRelativePosition", &Self::playerRelativePosition)
      .Field("playerDriveAnimation", &Self::playerDriveAnimation)
      .Field("playerDriveReverseAnimation", &Self::playerDriveReverseAnimation)
      .Field("playerSecondPassengerAnimation", &Self::playerSecondPassengerAnimation)
      .Field("playerOtherPassengerAnimation", &Self::playerOtherPassengerAnimation)
      .Field("playerHopOnAnimationHeight", &Self::playerHopOnAnimationHeight);
}

void CarVehicleBase::OnStart() {
  VehicleBase::OnStart();
  ShowPrompt(false);
  // Taken once, before any steering, because each later turn of the handle is built on this angle
  // and the exit returns to it.
  if (handle) _handleStartEuler = EulerAngles(handle->LocalRotation());
}

// The idle loop starts with the network and needs no rider, unlike the engine and wind loops,
// which start when someone gets in.
void CarVehicleBase::OnNetworkStart() { Audio::Post(idleSoundLoopStart, GetObject()); }

void CarVehicleBase::OnNetworkStop() {
  VehicleBase::OnNetworkStop();
  Audio::Post(idleSoundLoopStop, GetObject());
}

void CarVehicleBase::OnDisable() {
  VehicleBase::OnDisable();
  Object& car = GetObject();
  // Includes the drift loop, which only a derived class starts, so that no loop outlives a car
  // disabled in the middle of a ride.
  for (const AudioEvent* stop :
       {&idleSoundLoopStop, &engineSoundLoopStop, &windSoundLoopStop, &driftSoundLoopStop})
    Audio::Post(*stop, car);
}

void CarVehicleBase::ShowPrompt(bool show) const {
  if (interactionHelper) interactionHelper->ShowActionHelper(show);
}

// Getting in

void CarVehicleBase::OnAttackOverlap(PlayerAttackController& attacker, bool isOverlapping) {
  // The prompt belongs to this screen, so another player's bear coming near must neither show nor
  // hide it.
  if (!interactionHelper || !attacker.GetOwner().IsLocalPlayer()) return;
  ShowPrompt(isOverlapping && !IsVehicleFull() && !IsPlayerInThisVehicle(&attacker.GetOwner()));
}

void CarVehicleBase::OnAttackHit(PlayerAttackController& attacker) {
  // The owner of an attack need not be a bear, hence the cast, and a bear already aboard must not
  // be seated a second time.
  if (IsVehicleFull() || CinematicManager::IsCinematicRunning()) return;
  auto* bear = dynamic_cast<PlayerBearController*>(&attacker.GetOwner());
  if (bear && !IsPlayerInThisVehicle(bear)) TryEnterVehicle(*bear);
}

void CarVehicleBase::HandlePlayerEnterVehicle(PlayerBearController& rider, int seat) {
  VehicleBase::HandlePlayerEnterVehicle(rider, seat);
  _cameraFovOffset = 0;
  ShowPrompt(false);
  // One handle serves all the seats, so a new hop ends any that is still under way.
  _playerEnterAnimationRoutine.Stop();
  _playerEnterAnimationRoutine = StartRoutine(PlayerEnterAnimation(&rider, seat));
  const std::string& pose = seat == 0   ? playerDriveAnimation
                            : seat == 1 ? playerSecondPassengerAnimation
                                        : playerOtherPassengerAnimation;
  rider.animController->PlayAnimSmooth(pose, RIDER_FADE);
  if (rider.IsLocalPlayer()) {
    if (CameraController* camera = Framing::CameraOf(rider))
      camera->SetCameraDistance(DRIVER_CAMERA_MIN, DRIVER_CAMERA_MAX);
    QELInput::SkipFrame();
  }
  Audio::Post(windSoundLoopStart, GetObject());
  Audio::Post(engineSoundLoopStart, GetObject());
}

/// An arc from where the bear stood onto its seat.
Routine CarVehicleBase::PlayerEnterAnimation(Ref<PlayerBearController> rider, int seat) {
  const Vec3 startPosition = rider->GetObject().Position();
  const Quat startRotation = rider->GetObject().Rotation();
  const Ref<Object> anchor = &GetSeatAnchor(seat);
  // The anchor is read again each frame, so the arc still ends on the seat of a moving car. The
  // lift is sin(PI * t) times the height: zero at both ends and, by default, 0.5 units at t = 0.5.
  // The loop stops short of posing at t = 1; the next animation update sets the exact seat pose.
  for (float t = 0; t < 1; t += Time::Delta() / HOP_ON_DURATION) {
    // Either object may be gone after a wait, so both are checked before they are used again.
    if (!rider || !anchor) co_return;
    const float lift = std::sin(PI * t) * playerHopOnAnimationHeight;
    rider->GetObject().SetPose(Lerp(startPosition, anchor->Position(), Clamp01(t)) + VEC_UP * lift,
                               Lerp(startRotation, anchor->Rotation(), t));
    co_await NextFrame();
  }
}

// Driving

void CarVehicleBase::HandleDrivingPlayerPhysicsUpdate(PlayerBearController& driver) {
  UpdateInput(driver);
}

void CarVehicleBase::UpdateInput(PlayerBearController& driver) {
  const Vec2 stick = driver.inputController.GetStickDirection();
  // Closes a fixed share of the gap each step. If a step were 0.02 s, the share would be 0.12, and
  // a stick pushed fully from rest would read 0.12, then about 0.226. The clamp keeps a long step
  // from overshooting.
  input += (stick - input) * Clamp01(6 * Time::STEP);
  isInReverse = currentSpeed < 0 && stick.y < 0;
  const float motion = currentSpeed >= 0 ? 1.0f : -1.0f;
  // True when the stick is more than halfway against the motion. Rolling forward with the stick at
  // -0.8 gives |-0.8 + 1| = 0.2, which brakes; at -0.3 it gives 0.7, which does not. A speed of
  // zero counts as forward, so pulling back from a standstill brakes until the car starts to roll
  // backward.
  isBraking = std::abs(stick.y + motion) < 0.5f;
}

void CarVehicleBase::HandlePassengerPlayerPhysicsUpdate(PlayerBearController& rider) {
  VehicleBase::HandlePassengerPlayerPhysicsUpdate(rider);
  UpdateSounds(rider);
}

void CarVehicleBase::UpdateSounds(const PlayerBearController& rider) {
  constexpr float dt = Time::STEP;
  Object& car = GetObject();
  // Full load needs the stick past half and no braking. At half top speed that settles the pitch
  // input at 0.5, against 0.25 when coasting; the default curve turns these into 0.75 and 0.625.
  const float load = std::abs(input.y) > 0.5f ? (isBraking ? 0.5f : 1.0f) : 0.5f;
  const float ratio = std::abs(currentSpeed) / maxSpeed;
  _enginePitchInterpolation += (ratio * load - _enginePitchInterpolation) * Clamp01(8 * dt);
  Audio::SetParam(enginePitchParam, enginePitchCurve.Evaluate(_enginePitchInterpolation), car);
  // Reaches full volume at a speed of 10, whatever the top speed is.
  _engineVolume +=
      (std::min(std::abs(currentSpeed) * 0.1f, 1.0f) - _engineVolume) * Clamp01(8 * dt);
  Audio::SetParam(engineVolumeParam, _engineVolume, car);

  if (rider.IsLocalPlayer()) {
    // Taking off 0.1 leaves the view alone below about a third of top speed. At top speed the
    // offset settles at 0.9, a view of 60 + 30 * 0.9 = 87 degrees.
    _cameraFovOffset += (Clamp01(ratio * ratio - 0.1f) - _cameraFovOffset) * Clamp01(8 * dt);
    if (CameraController* camera = Framing::CameraOf(rider))
      camera->SetFov(FOV + FOV_WIDENING * _cameraFovOffset);
    Audio::SetParam(windVolumeParam, ratio * ratio, car);
  } else {
    Audio::SetParam(windVolumeParam, 0, car);
  }

  // The flag remembers which of the two events went out last, so each change of pause posts once
  // and not at every step. It starts false, so the first call outside a pause posts the resume
  // event.
  if (GameManager::isGamePaused && _isEnginePaused) {
    Audio::Post(pauseVehicleSoundEvent, car);
    _isEnginePaused = false;
  } else if (!GameManager::isGamePaused && !_isEnginePaused) {
    Audio::Post(resumeVehicleSoundEvent, car);
    _isEnginePaused = true;
  }
}

// The rider's look

void CarVehicleBase::HandlePlayerAnimationUpdate(PlayerBearController& rider, int seat) {
  // During the hop the routine owns the pose, and setting it here too would snap the bear onto the
  // seat.
  if (!IsHoppingOn()) {
    const float speedChange = (currentSpeed - _lastSpeed) / Time::STEP;
    // The lean goes against the change of speed: a gain of 4 units a second squared aims at -4
    // degrees, and hard braking stops at 10.
    const float targetLean = Clamp(-speedChange, -MAX_LEAN, MAX_LEAN);
    _playerLeanAngle += (targetLean - _playerLeanAngle) * Clamp01(10 * Time::Delta());
    const Object& anchor = GetSeatAnchor(seat);
    rider.GetObject().SetPose(
        anchor.Position(), anchor.Rotation() * Euler(_playerLeanAngle, 0, -STEER_LEAN * input.x));
  }
  if (seat > 0) return;
  // Built from the starting angle and not from the present one, so the turn cannot pile up from
  // frame to frame. Steering at 0.5 gives 10 degrees.
  if (handle)
    handle->SetLocalRotation(Euler(_handleStartEuler + handleAxis * HANDLE_TURN * input.x));
  // Comes last so that the paws are placed against this frame's seat pose and handle angle.
  PlaceHands(rider);
}

void CarVehicleBase::PlaceHands(PlayerBearController& rider) const {
  const PlayerAnimController& looks = *rider.animController;
  if (!leftHandAnchor || !rightHandAnchor) return;
  if (looks.leftHand) MoveHand(*looks.leftHand, *leftHandAnchor);
  // Reversing, the driver looks back over its shoulder with that paw off the handle.
  if (looks.rightHand && looks.GetState() != playerDriveReverseAnimation)
    MoveHand(*looks.rightHand, *rightHandAnchor);
}

void CarVehicleBase::MoveHand(Object& hand, const Object& anchor) const {
  if (!followHandAnchorRotation) return hand.SetPosition(anchor.Position());
  // Taking the parent's rotation out of the hand's leaves its local rotation, which is then
  // applied on top of the anchor's. The grip thus follows the anchor while the animated twist of
  // the paw is kept.
  const Quat parent = hand.Parent() ? hand.Parent()->Rotation() : NO_ROTATION;
  hand.SetPose(anchor.Position(), anchor.Rotation() * Inverse(parent) * hand.Rotation());
}

// Getting out

void CarVehicleBase::HandlePlayerExitVehicle(PlayerBearController& rider, int) {
  // Must come before the rider is moved, or a hop still running would pull it back to the seat on
  // the next frame.
  _playerEnterAnimationRoutine.Stop();
  SetSpeedParticles(&rider, false);
  const Object& car = GetObject();
  // Looks along the car's own up, so the ground under an overturned car counts as a roof too. The
  // offset is then taken in world axes: turned with the car, the default upward offset would point
  // into the ground.
  const bool isRoofed = Physics::Raycast(car.Position() + car.Up() * 0.5f, car.Up(), EXIT_PROBE,
                                         rider.GetGroundLayers())
                            .has_value();
  const Vec3 offset = isRoofed ? playerRelativePosition : car.Rotation() * playerRelativePosition;
  rider.SetPosition(car.Position() + offset * EXIT_DISTANCE);

  if (handle) handle->SetLocalRotation(Euler(_handleStartEuler));
  Object& emitter = GetObject();
  Audio::SetParam(engineVolumeParam, 0, emitter);
  Audio::SetParam(enginePitchParam, ENGINE_PITCH_DEFAULT, emitter);
  Audio::Post(windSoundLoopStop, emitter);
  Audio::Post(engineSoundLoopStop, emitter);
  ShowPrompt(false);
  QELInput::exitVehicle = false;
}

Vec3 CarVehicleBase::GetPlayerEjectForce() const {
  // For an unturned car moving at (0, 0, 20) this is (0, 0, 10) + (0, 8, -6) = (0, 8, 4).
  return GetCarVelocity() * PLAYER_EJECT_SPEED_FACTOR + GetObject().Rotation() * PLAYER_EJECT_FORCE;
}

// A null rider passes the local player test, which lets a caller stop the particles when the
// driver may already have left.
void CarVehicleBase::SetSpeedParticles(const PlayerBearController* rider, bool play) const {
  if (cameraManager && (!rider || rider->IsLocalPlayer())) cameraManager->PlaySpeedParticles(play);
}

}  // namespace Qel
