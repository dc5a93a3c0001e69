/*
 * Flies the plane in two layers: a rigid body, which is given its velocity and rotation outright
 * in each physics step, and a mesh that trails it smoothly and carries the camera's view. Boarding
 * zeroes `_speed` and reads `_dir` from the resting body. The stick and a ring's routine then both
 * turn `_dir`, and the pitch that results feeds back into `_speed`. Boarding and leaving mirror
 * each other in gravity, interpolation, continuous collision and the cinematic camera.
 */
#include "game/world/vehicles/PaperPlane.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/world/triggers/InteractionHelper.h"

namespace Qel {
namespace {

const std::string TAKE_OFF_POSE = "player_plane", FLYING_POSE = "player_plane_loop";
constexpr float TAKE_OFF_POSE_TIME = 1.5f, POSE_FADE = 0.1f;
constexpr float CAMERA_BLEND = 1.5f;
constexpr float MIN_DIVE = -5, MAX_DIVE = 60;  // degrees that count toward speed
constexpr float AIR_DRAG = 0.25f;
constexpr float BOOST_SPEED = 1.05f;
constexpr float MAX_SINK = 10, LIFT = 6, LIFT_TIME = 1;
constexpr float PITCH_RATE = 100, YAW_RATE = 80, BANK = 40;
constexpr float HARD_KNOCK = 10;  // squared relative speed, for each unit of speed
constexpr float MESH_FOLLOW = 16, CAMERA_FOLLOW = 4, CAMERA_LEAN = 10;
constexpr Vec3 CAMERA_SPOT{0, 2.5f, -4};
constexpr float FOV_BASE = 50;
constexpr float RING_TURN_TIME = 1, RING_TURN_RATE = 1.5f;

/// -180..180.
float Signed(float degrees) { return std::remainder(degrees, 360.0f); }

}  // namespace

void PaperPlane::Describe(Type<PaperPlane>& type) {
  using Self = PaperPlane;
  type.Extends<VehicleBase>()
      .Field("maxSpeed", &Self::maxSpeed)
      .Field("planeMesh", &Self::planeMesh, Required)
      .Field("raycastLayers", &Self::raycastLayers)
      .Field("levelBounds", &Self::levelBounds)
      .Field("interactionHelper", &Self::interactionHelper);
}

void PaperPlane::OnCreate() { _body = &Require<Rigidbody>(); }

void PaperPlane::OnStart() {
  VehicleBase::OnStart();
  const Vec3 angles = EulerAngles(_body->Rotation());
  _dir = {angles.x, angles.y};
  if (auto* renderer = planeMesh->GetInChildren<Renderer>())
    planeMaterial = renderer->OwnMaterial();
  ShowPrompt(false);
  ResetMeshPose();
}

void PaperPlane::ShowPrompt(bool show) const {
  if (interactionHelper) interactionHelper->ShowActionHelper(show);
}

// Puts the mesh straight onto the body. The smooth trailing runs only while someone rides, so
// without this the mesh would stay wherever its last frame left it.
void PaperPlane::ResetMeshPose() {
  _meshPosition = _body->Position();
  _meshRotation = _body->Rotation();
  planeMesh->SetPose(_meshPosition, _meshRotation);
}

void PaperPlane::StopAllVelocity() {
  _body->SetVelocity(VEC_ZERO);
  _body->SetAngularVelocity(VEC_ZERO);
}

void PaperPlane::SetPositionAndRotation(Vec3 position, Quat rotation) {
  _body->SetPosition(position);
  _body->SetRotation(rotation);
}

// Boarding

bool PaperPlane::CheckForward() const {
  // The rays follow the plane's own axes. One looks 7 ahead from 1 above the body, one starts 5
  // ahead and ends half a unit below the body's level, and one covers 0.5 to 2 above it. The same
  // test refuses boarding and ends a flight, so nobody boards a plane that would drop them at
  // once.
  const Object& plane = GetObject();
  const Vec3 position = _body->Position(), up = plane.Up(), forward = plane.Forward();
  return Physics::Raycast(position + up, forward, 7, raycastLayers) ||
         Physics::Raycast(position + forward * 5.0f + up, -up, 1.5f, raycastLayers) ||
         Physics::Raycast(position + up * 0.5f, up, 1.5f, raycastLayers);
}

bool PaperPlane::AreEnterConditionsMet() const {
  const bool isKnocked = localPlayer && localPlayer->IsKnocked();
  // A dot product above 0.2 lets the plane lean up to about 78° from upright.
  return !CheckForward() && Dot(GetObject().Up(), VEC_UP) > 0.2f && !isKnocked;
}

void PaperPlane::OnAttackOverlap(PlayerAttackController& attacker, bool isOverlapping) {
  if (!interactionHelper) return;
  ShowPrompt(attacker.GetOwner().IsLocalPlayer() && !IsAnyPlayerDriving() && isOverlapping &&
             AreEnterConditionsMet());
}

void PaperPlane::OnAttackHit(PlayerAttackController& attacker) {
  auto* bear = dynamic_cast<PlayerBearController*>(&attacker.GetOwner());
  if (bear && AreEnterConditionsMet()) TryEnterVehicle(*bear);
}

void PaperPlane::HandlePlayerEnterVehicle(PlayerBearController& rider, int seat) {
  VehicleBase::HandlePlayerEnterVehicle(rider, seat);
  _body->useGravity = false;
  // Steering goes on from the way the plane rests; with an old `_dir` the first physics step would
  // snap it to the last flight's heading.
  const Vec3 angles = EulerAngles(_body->Rotation());
  _dir = {angles.x, angles.y};
  _speed = 0;
  _body->interpolate = true;
  _body->continuous = true;
  GetObject().SetTag("Vehicle");
  rider.animController->PlayAnimWithTransition(TAKE_OFF_POSE, FLYING_POSE, TAKE_OFF_POSE_TIME, 0,
                                               POSE_FADE);
  if (rider.IsLocalPlayer() && cameraManager) {
    // Must be read before the first animation update, which overwrites this field of view.
    if (cameraManager->waitCamera) _cinematicFov = cameraManager->waitCamera->fieldOfView;
    cameraManager->SetTransitionSmoothing(CAMERA_BLEND);
    cameraManager->EnableCinematicCamera(true);
  }
  ShowPrompt(false);
  ResetMeshPose();
}

// Flying

void PaperPlane::HandleDrivingPlayerPhysicsUpdate(PlayerBearController& driver) {
  constexpr float dt = Time::STEP;
  // The return matters: with the driver off, the rest of the step would go on steering an empty
  // plane.
  if (!levelBounds.Contains(_body->Position())) {
    driver.SetVehicle(nullptr, -1);
    driver.StopVelocity();
    driver.ResetPosition();
    return;
  }
  // A climb may read as 350°. Signed turns that into -10, so it counts as a climb and not as the
  // steepest dive.
  const float pitch = Signed(EulerAngles(_body->Rotation()).x);
  // Each degree of dive adds 1 to the speed per second, while drag takes a quarter of the speed.
  // Holding 30 therefore needs a dive of about 7.5°, and a climb costs at most 5 per second
  // besides drag.
  _speed += dt * Clamp(pitch, MIN_DIVE, MAX_DIVE);
  _speed -= _speed * Clamp01(AIR_DRAG * dt);
  _speed = Clamp(_speed, 0.0f, maxSpeed);
  // Comes after the clamp, as the boost goes 5% beyond maxSpeed; the first step after it clamps
  // the speed back.
  if (Time::Now() < _boostEndTime) _speed = BOOST_SPEED * maxSpeed;

  const float sinceBoarding = GetTimeSinceVehicleEnter();
  // A negative sink lifts: 6 upward at boarding, 3 after half a second, none after one. From then
  // on it is 10 divided by the speed, at most 10: a speed of 5 sinks at 2, a speed of 30 at 0.33.
  // Zero speed is handled apart to avoid the division.
  const float sink = sinceBoarding < LIFT_TIME
                         ? LIFT * (sinceBoarding - LIFT_TIME)
                         : std::min(_speed == 0 ? MAX_SINK : MAX_SINK / std::abs(_speed), MAX_SINK);
  _body->SetVelocity(GetObject().Forward() * _speed - Vec3(0, sink, 0));

  const Vec2 stick = driver.inputController.GetStickDirection();
  _dir.x += stick.y * PITCH_RATE * dt;
  _dir.y += stick.x * YAW_RATE * dt;
  // The bank comes straight from the stick and is not kept in `_dir`, so letting go levels the
  // wings.
  _body->MoveRotation(Euler(_dir.x, _dir.y, -BANK * stick.x));
}

void PaperPlane::HandlePassengerPlayerPhysicsUpdate(PlayerBearController& rider) {
  const PlayerInputController& inputs = rider.inputController;
  if (inputs.IsAttackInputPressed() || inputs.IsJumpInputPressed() || CheckForward())
    rider.SetVehicle(nullptr, -1);
}

void PaperPlane::OnCollisionEnter(const Collision& collision) {
  PlayerBearController* driver = TryGetDrivingPlayer();
  // The limit is on the squared knock, so it grows with the root of the speed: about 17 at speed
  // 30, 10 at speed 10. A standing plane throws its driver at any knock.
  if (driver && SqrLength(collision.relativeVelocity) > HARD_KNOCK * _speed)
    driver->SetVehicle(nullptr, -1);
}

void PaperPlane::Boost(Vec2 targetDir) {
  _boostEndTime = Time::Now() + RING_TURN_TIME;
  // Without this, two rings in quick succession would leave two routines pulling `_dir` different
  // ways.
  _ringTurn.Stop();
  _ringTurn = StartRoutine(TurnTowardRing(targetDir));
}

Routine PaperPlane::TurnTowardRing(Vec2 targetDir) {
  const Quat target = Euler(targetDir.x, targetDir.y, 0);
  for (float time = 0; time < RING_TURN_TIME; time += Time::Delta()) {
    // Each frame covers a share of the turn that is left, so it eases in and ends near the target,
    // not on it: about 78% of the way after the second. The stick still acts on `_dir` meanwhile.
    const Vec3 angles =
        EulerAngles(Lerp(Euler(_dir.x, _dir.y, 0), target, RING_TURN_RATE * Time::Delta()));
    _dir = {angles.x, angles.y};
    co_await EndOfFrame();
  }
}

// Its look

void PaperPlane::HandlePlayerAnimationUpdate(PlayerBearController& rider, int seat) {
  const float dt = Time::Delta();
  // At 60 frames a second this closes about 27% of the gap each frame; the clamp keeps a long
  // frame from overshooting the body.
  _meshPosition += (_body->GetObject().Position() - _meshPosition) * Clamp01(MESH_FOLLOW * dt);
  _meshRotation = Lerp(_meshRotation, _body->GetObject().Rotation(), MESH_FOLLOW * dt);
  planeMesh->SetPose(_meshPosition, _meshRotation);

  const float share = _speed / maxSpeed;
  // Wind time is summed frame by frame, so a change of speed alters its pace without making the
  // ripple jump.
  _windTime += share * dt * WIND_TIME_RATE;
  if (planeMaterial) {
    planeMaterial->SetFloat(WindTimeShaderParam, _windTime);
    planeMaterial->SetFloat(WindIntensityShaderParam, share * share * WIND_INTENSITY);
  }

  if (rider.IsLocalPlayer() && cameraManager) {
    const Vec2 move = QELInput::smoothedMoveInput();
    const float follow = Clamp01(CAMERA_FOLLOW * dt);
    _cameraOffset.x += (-CAMERA_LEAN * move.y - _cameraOffset.x) * follow;
    _cameraOffset.y += (CAMERA_LEAN * move.x - _cameraOffset.y) * follow;
    _cameraOffset.z += (CAMERA_LEAN * move.x - _cameraOffset.z) * follow;
    // The camera hangs on the smoothed mesh, not on the body, so it shares none of the physics
    // jerks.
    const Vec3 mesh = EulerAngles(_meshRotation);
    cameraManager->SetCinematicCameraTransform(
        _meshPosition + _meshRotation * CAMERA_SPOT,
        Euler(mesh.x + _cameraOffset.x, mesh.y + _cameraOffset.y, _cameraOffset.z));
    // Standing still gives 50°, speed 30 gives 80°.
    if (cameraManager->waitCamera) cameraManager->waitCamera->fieldOfView = _speed + FOV_BASE;
  }
  const Object& anchor = GetSeatAnchor(seat);
  rider.GetObject().SetPose(anchor.Position(), anchor.Rotation());
}

// Landing

void PaperPlane::HandlePlayerExitVehicle(PlayerBearController& rider, int) {
  _body->useGravity = true;
  if (rider.IsLocalPlayer() && cameraManager) {
    if (cameraManager->waitCamera) cameraManager->waitCamera->fieldOfView = _cinematicFov;
    cameraManager->EnableSmoothTransition(true);
    cameraManager->ForceMovePlayerCam();
    cameraManager->EnableCinematicCamera(false);
  }
  _body->interpolate = false;
  _body->continuous = false;
  GetObject().SetTag("");  // untagged
  ShowPrompt(false);
  ResetMeshPose();
}

}  // namespace Qel
