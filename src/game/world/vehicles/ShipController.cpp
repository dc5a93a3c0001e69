/*
 * Sails a ship by means of a separate floating body. That body lies inactive while the ship is
 * moored; taking the wheel detaches it and hands it to physics, and each step then pushes it up at
 * its float points, rights it and updates sound and dust. The share of float points that touch
 * ground governs drag, thrust, dust and part of the sound. Letting go clears
 * `_canPlayerControlShip` at once, while `_arePhysicsActive` stays set until a delayed call moors
 * the ship. Network messages only correct a client's own simulation when it strays.
 */
#include "game/world/vehicles/ShipController.h"

#include "engine/base/Lists.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/QELUtils.h"
#include "game/creatures/npcs/NPC.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/world/vehicles/ShipSailRenderer.h"
#include "game/world/vehicles/VehicleFreezeTrigger.h"

namespace Qel {
namespace {

constexpr float GROUND_TEST_RADIUS = 4.5f;
constexpr float PROBE_RADIUS = 0.01f;  // as thin as a ray, but seeing past the ship's own hull
constexpr float FLOAT_MIN_DISTANCE = 0.2f;
constexpr float FLAT_ENOUGH = 60;  // degrees from up, for a float point to count as touching
constexpr float DRAG_ON_SAND = 0.8f;
constexpr float RIGHTING_ANGLE = 35;
constexpr float LAUNCH_SPEED = 2;
constexpr float DUST_EMISSION = 15;
constexpr float STICK_DEAD_ZONE = 0.1f;
constexpr float SLOPE_FOR_FULL_CHANGE = 45;  // degrees
constexpr float SHIP_CAMERA_PRIORITY = 90;
constexpr float WHEEL_TURN = 270, FRONT_MAST_TURN = -30, BACK_MAST_TURN = 15;
constexpr float RIDER_ROLL = 20;
constexpr float CAMERA_TURN_RATE = 150, CAMERA_LOWEST = -30, CAMERA_HIGHEST = 70;
constexpr float SEND_SQR_DISTANCE = 0.01f;  // moved less than this, it sends nothing
constexpr float CATCH_UP_SQR_DISTANCE = 1, CATCH_UP_ANGLE = 5;

}  // namespace

void ShipController::Describe(Type<ShipController>& type) {
  using Self = ShipController;
  type.Extends<VehicleBase>()
      .Field("simulatedBody", &Self::simulatedBody, Required)
      .Field("floatingPoints", &Self::floatingPoints)
      .Field("floatForce", &Self::floatForce)
      .Field("floatPointDistance", &Self::floatPointDistance)
      .Field("accelerationForce", &Self::accelerationForce)
      .Field("steeringTorque", &Self::steeringTorque)
      .Field("centerOfMass", &Self::centerOfMass, Required)
      .Field("physicsLayerMask", &Self::physicsLayerMask)
      .Field("mapColliders", &Self::mapColliders)
      .Field("shipModel", &Self::shipModel)
      .Field("dustEmitter", &Self::dustEmitter)
      .Field("sailsRenderers", &Self::sailsRenderers)
      .Field("drivingWheel", &Self::drivingWheel)
      .Field("leftHandAnchor", &Self::leftHandAnchor)
      .Field("rightHandAnchor", &Self::rightHandAnchor)
      .Field("frontMast", &Self::frontMast)
      .Field("backMast", &Self::backMast)
      .Field("vehicleFreezeTrigger", &Self::vehicleFreezeTrigger)
      .Field("shipCamera", &Self::shipCamera)
      .Field("cameraTargetAnchor", &Self::cameraTargetAnchor)
      .Field("cameraFollowTarget", &Self::cameraFollowTarget)
      .Field("npcFennec", &Self::npcFennec)
      .Field("npcFennecCollider", &Self::npcFennecCollider)
      .Field("npcDialogueCalm", &Self::npcDialogueCalm)
      .Field("npcDialogueExcited", &Self::npcDialogueExcited)
      .Field("moveLoopStart", &Self::moveLoopStart)
      .Field("moveLoopStop", &Self::moveLoopStop)
      .Field("groundVolumeParam", &Self::groundVolumeParam)
      .Field("woodWindVolumeParam", &Self::woodWindVolumeParam)
      .Field("movePitchParam", &Self::movePitchParam)
      .Field("audioSource", &Self::audioSource)
      .Field("OnStartSailing", &Self::OnStartSailing)
      .Operation("OnPlayerInteractWithShipWheel", &Self::OnPlayerInteractWithShipWheel);
}

// The search through the ship's children can also find the floating body's own colliders; the
// Rigidbody test leaves those out, so only pairs of body against hull are ignored. The body is
// switched off once this setup is done and waits for a helmsman.
void ShipController::OnStart() {
  VehicleBase::OnStart();
  Rigidbody& body = *simulatedBody;
  body.SetCenterOfMass(centerOfMass->LocalPosition());
  // The floating body sails inside the walkable hull, and must not fight it.
  for (Collider* own : body.GetObject().GetAllInChildren<Collider>(Inactive::Include))
    for (Collider* hull : GetObject().GetAllInChildren<Collider>(Inactive::Include))
      if (hull->GetObject().GetInParents<Rigidbody>() != &body)
        Physics::IgnoreCollision(*own, *hull);
  body.GetObject().SetActive(false);
  if (dustEmitter) dustEmitter->Stop();
  if (mapColliders) mapColliders->SetActive(false);
  if (shipCamera) shipCamera->GetObject().SetActive(false);
}

// Boarding

void ShipController::OnPlayerInteractWithShipWheel(Ref<PlayerControllerBase> player) {
  // Nothing happens while someone steers or a cinematic runs, and a player that is not a bear
  // fails the cast below.
  if (IsAnyPlayerDriving() || CinematicManager::IsCinematicRunning() || !player) return;
  if (auto* bear = dynamic_cast<PlayerBearController*>(player.Get())) TryEnterVehicle(*bear);
}

bool ShipController::CanPlayerEnterVehicle(const PlayerBearController& player) const {
  // Physics outlasts the helmsman by a moment. Refusing a new one until the ship has moored keeps
  // the delayed StopSailing from cutting short a voyage that has just begun.
  return VehicleBase::CanPlayerEnterVehicle(player) && !_arePhysicsActive;
}

bool ShipController::ShouldAllowPlayerToExit(const PlayerBearController& player) const {
  // Besides the minimum time, something other than the ship must lie within 4.5 units of its
  // centre of mass, so nobody gets off in mid-air.
  return VehicleBase::ShouldAllowPlayerToExit(player) &&
         Time::Now() - _shipEntranceTime > MIN_SAILING_DURATION && IsShipGrounded();
}

/// Its hull and what it carries are not the ground it sails on.
bool ShipController::IsOwn(const Collider& collider) const {
  return collider.GetObject().GetInParents<ShipController>() == this;
}

bool ShipController::IsShipGrounded() const {
  return std::ranges::any_of(
      Physics::OverlapSphere(centerOfMass->Position(), GROUND_TEST_RADIUS, physicsLayerMask),
      [this](const Collider* collider) { return !IsOwn(*collider); });
}

std::optional<RaycastHit> ShipController::Probe(Vec3 from, Vec3 direction) const {
  // All hits are gathered because a single cast could end at the ship's own hull and hide the
  // ground behind it. With nothing foreign within floatPointDistance the result is empty, and that
  // float point gets no push.
  for (const RaycastHit& hit :
       Physics::SphereCastAll(from, PROBE_RADIUS, direction, floatPointDistance, physicsLayerMask))
    if (!IsOwn(*hit.collider)) return hit;
  return std::nullopt;
}

void ShipController::HandlePlayerEnterVehicle(PlayerBearController& rider, int seat) {
  VehicleBase::HandlePlayerEnterVehicle(rider, seat);
  _shipEntranceTime = Time::Now();
  _canPlayerControlShip = true;
  EnableShipPhysics(true);
  if (dustEmitter) {
    dustEmitter->rate = DUST_EMISSION;
    dustEmitter->Play();
  }
  if (audioSource) Audio::Post(moveLoopStart, *audioSource);
  SetNpcDialogueExcited(true);
  // Only the helmsman's own client changes its camera; the steps above and the event below run for
  // any rider.
  if (rider.IsLocalPlayer() && cameraManager && shipCamera) {
    _targetCameraAngle = {0, 0};
    cameraManager->EnableSmoothTransition(true);
    shipCamera->priority = SHIP_CAMERA_PRIORITY;
    shipCamera->GetObject().SetActive(true);
  }
  OnStartSailing.Raise();
}

// The one place that switches between moored and sailing. Either way the body takes the ship
// object's pose, so a voyage starts where the ship is moored. Its surroundings switch along with
// it: while it sails, the map colliders are on, the freeze trigger holds other vehicles and the
// fennec's collider is off; mooring reverses all three.
void ShipController::EnableShipPhysics(bool on) {
  _arePhysicsActive = on;
  Rigidbody& body = *simulatedBody;
  Object& bodyObject = body.GetObject();
  bodyObject.SetParent(on ? nullptr : &GetObject());
  body.SetKinematic(!on);
  bodyObject.SetPose(GetObject().Position(), GetObject().Rotation());
  bodyObject.SetActive(on);
  // Set only once the body is no longer kinematic and is active, since a kinematic body is not
  // moved by its velocity. The small upward speed lifts the ship off the ground as it starts.
  if (on) body.SetVelocity(bodyObject.Up() * LAUNCH_SPEED);
  if (!on) body.SetVelocity(VEC_ZERO);
  if (mapColliders) mapColliders->SetActive(on);
  if (vehicleFreezeTrigger)
    on ? vehicleFreezeTrigger->FreezeVehicles() : vehicleFreezeTrigger->UnfreezeVehicles();
  if (npcFennecCollider) npcFennecCollider->SetEnabled(!on);
}

void ShipController::SetNpcDialogueExcited(bool excited) {
  if (npcFennec) npcFennec->SetDialogue(excited ? npcDialogueExcited : npcDialogueCalm);
}

// Sailing, on every client

void ShipController::OnStep() {
  if (!_arePhysicsActive) return;
  // A helmsman who left the room let go of the wheel without getting off.
  if (_canPlayerControlShip && !IsAnyPlayerDriving()) LetGoOfTheWheel();
  Float();
  // LetGoOfTheWheel clears this flag, so it runs once from this step, not in every step. Until the
  // ship moors it goes on floating, but is no longer righted and its sound and dust stay as they
  // are.
  if (!_canPlayerControlShip) return;
  RightItself();
  UpdateSoundAndDust();
}

// Each float point probes along the ship's own down and is pushed along the normal of the ground
// it finds, which holds the hull above the sand and tilts it to the slope. It also leaves the
// count and share of touching points that driving, sound and dust read.
void ShipController::Float() {
  Rigidbody& body = *simulatedBody;
  const Vec3 down = body.Rotation() * VEC_DOWN;
  // With nobody at the wheel the push doubles for the short time until the ship moors.
  const float strength = floatForce * (IsAnyPlayerDriving() ? 1.0f : 2.0f);
  _touchingFloatPointCount = 0;
  for (const Object* point : Living(floatingPoints)) {
    const std::optional<RaycastHit> hit = Probe(point->Position(), down);
    if (!hit || hit->distance <= FLOAT_MIN_DISTANCE) continue;
    // The push falls with the square of the distance: 4 times the strength at 0.5, a quarter of it
    // at 2. Points at 0.2 or closer are skipped, which caps it at 25 times; they do not count as
    // touching either.
    body.AddForceAtPosition(hit->normal * (strength / Square(hit->distance)), point->Position(),
                            ForceMode::Acceleration);
    // Steeper ground still pushes but does not count as touching, so a wall gives no grip. A zero
    // normal has no angle to measure and is counted.
    if (SqrLength(hit->normal) == 0 || Angle(hit->normal, VEC_UP) < FLAT_ENOUGH)
      ++_touchingFloatPointCount;
  }
  const int points = Count(Living(floatingPoints));
  // Three of four points touching give 0.75 and so a drag of 0.6; in the air the drag is 0. A ship
  // without float points gets 0 instead of a division by zero.
  _touchingFloatersPercentage =
      points > 0 ? static_cast<float>(_touchingFloatPointCount) / static_cast<float>(points) : 0;
  body.drag = DRAG_ON_SAND * _touchingFloatersPercentage;
}

/// Tipped past 35°, it is turned back upright, the harder the further it leans.
void ShipController::RightItself() {
  Rigidbody& body = *simulatedBody;
  const Vec3 up = body.Rotation() * VEC_UP;
  const float angle = Angle(up, VEC_UP);
  if (angle <= RIGHTING_ANGLE) return;
  // This axis turns the ship's up toward the world's by the shortest way. Normalizing it leaves
  // the strength to the angle alone; the bare cross product would weaken again past 90°.
  const Vec3 axis = Normalized(Cross(up, VEC_UP));
  body.AddTorque(axis * angle * floatForce, ForceMode::Force);
}

void ShipController::UpdateSoundAndDust() {
  if (_isFadingLoopAudio) return;
  // A speed of 10 gives 0.66. Below about 3 it stays at 0.2, so the loop is never quite silent,
  // and above about 18 it stays at 1.2.
  const float intensity = Clamp(Length(simulatedBody->Velocity()) * 0.066f, 0.2f, 1.2f);
  // Closes the gap at a rate of 2 per second, so a sudden stop or bump does not make the sound
  // jump.
  _loopAudioIntensity += (intensity - _loopAudioIntensity) * Clamp01(2 * Time::STEP);
  if (audioSource) {
    Audio::SetParam(movePitchParam, _loopAudioIntensity, *audioSource);
    Audio::SetParam(groundVolumeParam, _loopAudioIntensity, *audioSource);
    Audio::SetParam(woodWindVolumeParam, _touchingFloatersPercentage * _loopAudioIntensity,
                    *audioSource);
  }
  // With no float point touching, the rate is 0 and a ship in the air raises no dust.
  if (dustEmitter)
    dustEmitter->rate = _loopAudioIntensity * _touchingFloatersPercentage * DUST_EMISSION;
}

// The helmsman

void ShipController::HandleDrivingPlayerPhysicsUpdate(PlayerBearController& driver) {
  const Vec2 stick = driver.inputController.GetStickDirection();
  // Steering sits behind this check too, so the ship cannot turn on the spot: it needs ground
  // contact and the stick pushed forward or back.
  if (_touchingFloatPointCount == 0 || std::abs(stick.y) <= STICK_DEAD_ZONE) return;
  Rigidbody& body = *simulatedBody;
  const Vec3 forward = body.Rotation() * VEC_FORWARD, right = body.Rotation() * VEC_RIGHT;
  const float way = Sign(stick.y);
  // Positive with the bow up, negative with it down. Times `way`, it is positive whenever the ship
  // climbs, also in reverse.
  const float slope = SignedAngle(forward, Horizontal(forward), right);
  const float change = way * slope / SLOPE_FOR_FULL_CHANGE;
  // A climb of 9° gives a change of 0.2 and 80% thrust, the same descent 120%. The clamp is
  // reached at 22.5°, so thrust stays between half and one and a half times. Reverse has half the
  // power, and fewer touching points mean less push.
  const float thrust = (way < 0 ? 0.5f : 1.0f) * (1 - Clamp(change, -0.5f, 0.5f)) * stick.y *
                       accelerationForce * _touchingFloatersPercentage;
  body.AddForce(forward * thrust, ForceMode::Acceleration);
  // `way` flips the turn in reverse, so the ship backs round like a car.
  if (std::abs(stick.x) > STICK_DEAD_ZONE)
    body.AddTorque(body.Rotation() * VEC_UP * (way * stick.x * steeringTorque),
                   ForceMode::Acceleration);
}

void ShipController::HandlePassengerPlayerPhysicsUpdate(PlayerBearController& rider) {
  if (_canPlayerControlShip && rider.inputController.IsAttackInputPressed() &&
      ShouldAllowPlayerToExit(rider))
    rider.SetVehicle(nullptr, -1);
}

void ShipController::HandlePlayerAnimationUpdate(PlayerBearController& rider, int seat) {
  const float dt = Time::Delta();
  const Vec2 stick = rider.inputController.GetStickDirection();
  if (_canPlayerControlShip) {
    // The wheel follows the stick slowly, closing about a full gap's worth per second. The masts
    // below read the same value, so they swing along with it, in opposite directions to each
    // other.
    _drivingWheelRotation += (-stick.x - _drivingWheelRotation) * Clamp01(dt);
    if (drivingWheel)
      drivingWheel->SetLocalRotation(Euler(0, 0, WHEEL_TURN * _drivingWheelRotation));
    if (frontMast)
      frontMast->SetLocalRotation(Euler(0, FRONT_MAST_TURN * _drivingWheelRotation, 0));
    if (backMast) backMast->SetLocalRotation(Euler(0, BACK_MAST_TURN * _drivingWheelRotation, 0));
    if (rider.IsLocalPlayer() && cameraManager && cameraManager->mainCamera)
      for (ShipSailRenderer* sail : Living(sailsRenderers))
        sail->UpdateSailTransparency(cameraManager->mainCamera->GetObject().Forward());
  }
  const Object& anchor = GetSeatAnchor(seat);
  // The rider leans against the turn, reaching the full 20° at a yaw rate of 1.
  const float roll =
      Clamp(-RIDER_ROLL * simulatedBody->AngularVelocity().y, -RIDER_ROLL, RIDER_ROLL);
  rider.GetObject().SetPose(anchor.Position(), anchor.Rotation() * Euler(0, 0, roll));
  const PlayerAnimController& looks = *rider.animController;
  if (looks.leftHand && leftHandAnchor)
    looks.leftHand->SetPose(leftHandAnchor->Position(), leftHandAnchor->Rotation());
  if (looks.rightHand && rightHandAnchor)
    looks.rightHand->SetPose(rightHandAnchor->Position(), rightHandAnchor->Rotation());

  if (rider.IsLocalPlayer() && cameraTargetAnchor) {
    // Stick input is a rate and is scaled by the frame time; the touch drag is added as it is.
    const Vec2 turn = QELInput::cameraInput * CAMERA_TURN_RATE * dt + QELInput::touchCameraDrag;
    _targetCameraAngle.x += turn.x;
    // Only the pitch is limited; the yaw may go round and round.
    _targetCameraAngle.y = Clamp(_targetCameraAngle.y - turn.y, CAMERA_LOWEST, CAMERA_HIGHEST);
    cameraTargetAnchor->SetLocalRotation(Euler(_targetCameraAngle.y, _targetCameraAngle.x, 0));
  }
}

void ShipController::HandlePlayerExitVehicle(PlayerBearController& rider, int seat) {
  const Object& anchor = GetSeatAnchor(seat);
  // The bear is set down at its seat before the ship is let go.
  rider.SetPositionAndRotation(anchor.Position(), anchor.Rotation());
  LetGoOfTheWheel();
  // A priority above 0 shows that boarding took the camera, so it is given back only then.
  if (shipCamera && shipCamera->priority > 0 && rider.IsLocalPlayer()) {
    if (cameraManager) cameraManager->EnableSmoothTransition(true);
    shipCamera->GetObject().SetActive(false);
    shipCamera->priority = 0;
    // The sails fade only during a local helmsman's animation updates, so without this they would
    // stay as see-through as the last frame left them.
    UpdateSailsTransparency(true);
  }
}

/// Half a second after the helmsman lets go, it moors where it is.
void ShipController::LetGoOfTheWheel() {
  // Cleared first, so steering, righting and a second call from OnStep end at once, while the
  // mooring waits for the delay.
  _canPlayerControlShip = false;
  QELUtils::Invoke(*this, EXIT_DURATION, [this] { StopSailing(); });
  if (audioSource) Audio::Post(moveLoopStop, *audioSource);
}

void ShipController::StopSailing() {
  EnableShipPhysics(false);
  if (dustEmitter) dustEmitter->Stop();
  SetNpcDialogueExcited(false);
}

void ShipController::UpdateSailsTransparency(bool forceOpaque) {
  for (ShipSailRenderer* sail : Living(sailsRenderers)) {
    if (forceOpaque) {
      sail->RevertSailTransparency();
    } else if (cameraManager && cameraManager->mainCamera) {
      sail->UpdateSailTransparency(cameraManager->mainCamera->GetObject().Forward());
    }
  }
}

// The room

void ShipController::OnMemberEntered(RoomMember&) { _sendsEverything = true; }

// Writing and reading must keep the same order: sailing flag, position, rotation, velocity.
void ShipController::OnSerializeNetworkView(NetStream& stream, const MessageInfo&) {
  Rigidbody& body = *simulatedBody;
  Object& ship = GetObject();
  if (stream.IsWriting()) {
    const Vec3 position = _arePhysicsActive ? body.Position() : ship.Position();
    // The limit is squared, so it means 0.1 units. A resting ship sends nothing, which would leave
    // a newcomer without its position; OnMemberEntered therefore sets a flag that forces one full
    // message, and reading it here clears it.
    if (!std::exchange(_sendsEverything, false) &&
        SqrDistance(position, _sentPosition) < SEND_SQR_DISTANCE)
      return;
    // Stored only when something is sent, so slow drift adds up: four moves of 0.03 in one
    // direction go past the limit.
    _sentPosition = position;
    stream.Write(_arePhysicsActive);
    stream.Write(position);
    stream.Write(_arePhysicsActive ? body.Rotation() : ship.Rotation());
    stream.Write(_arePhysicsActive ? body.Velocity() : VEC_ZERO);
    return;
  }
  const bool isSailing = stream.Read<bool>();
  const Vec3 position = stream.Read<Vec3>();
  const Quat rotation = stream.Read<Quat>();
  const Vec3 velocity = stream.Read<Vec3>();
  // While both sides sail, small differences are left to the local simulation, as correcting each
  // one would make the ship jerk. Beyond 1 unit or 5° it takes over position, rotation and
  // velocity together. If only one side sails, the values are read and dropped.
  if (isSailing && _arePhysicsActive) {
    if (SqrDistance(position, body.Position()) > CATCH_UP_SQR_DISTANCE ||
        Angle(rotation, body.Rotation()) > CATCH_UP_ANGLE) {
      body.SetPosition(position);
      body.SetRotation(rotation);
      body.SetVelocity(velocity);
    }
  } else if (!isSailing && !_arePhysicsActive &&
             SqrDistance(position, ship.Position()) > SEND_SQR_DISTANCE) {
    ship.SetPose(position, rotation);  // moored where the helmsman left it
  }
}

// Like SetPositionAndRotation, this acts on the floating body and leaves the ship object alone.
void ShipController::StopAllVelocity() {
  simulatedBody->SetVelocity(VEC_ZERO);
  simulatedBody->SetAngularVelocity(VEC_ZERO);
}

void ShipController::SetPositionAndRotation(Vec3 position, Quat rotation) {
  simulatedBody->SetPosition(position);
  simulatedBody->SetRotation(rotation);
}

}  // namespace Qel
