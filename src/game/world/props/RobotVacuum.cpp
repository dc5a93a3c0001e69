/*
 * Runs the vacuum as timed routines that set speed and rotationSpeed, which OnStep turns into
 * velocity and yaw on the body. RpcMovement starts Move, and the end of Move has the deciding
 * client send the next RpcMovement, so the legs form a chain. A bump cuts in through
 * RpcAvoidObstacle and rejoins that chain through CompleteMovement. A call that is accepted stops
 * the running routine before starting its own, and SwitchOff breaks the chain for good. The
 * movement and turn events drive the loops of the audio source.
 */
#include "game/world/props/RobotVacuum.h"

#include <cmath>
#include <utility>

#include "engine/base/Random.h"
#include "engine/net/Net.h"
#include "engine/net/RemoteCall.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/online/session/QELNetUtils.h"

namespace Qel {
namespace {

constexpr int NORMAL_FACE = 0, SAD_FACE = 1;
/// A contact whose normal rises more steeply than this is the floor under it, not an obstacle.
constexpr float FLOOR_NORMAL = 0.7f;

float RandomRotationDuration(RandomStream& chance) {
  return chance.Range(RobotVacuum::MIN_ROTATION_DURATION, RobotVacuum::MAX_ROTATION_DURATION);
}

bool RandomTurnRight(RandomStream& chance) { return chance.Range(0, 2) == 0; }

}  // namespace

void RobotVacuum::Describe(Type<RobotVacuum>& type) {
  using Self = RobotVacuum;
  type.Extends<QelNetBehaviour>()
      .Field("model", &Self::model, Required)
      .Operation("SwitchOff", &Self::SwitchOff)
      .With(RemoteCall("RpcInitialMovement", &Self::RpcInitialMovement))
      .With(RemoteCall("RpcMovement", &Self::RpcMovement))
      .With(RemoteCall("RpcAvoidObstacle", &Self::RpcAvoidObstacle));
}

void RobotVacuum::OnStart() {
  body = &GetObject().Require<Rigidbody>();
  // SwitchOff may already have run, and ShowFace would light a face again.
  if (!_isSwitchedOff) ShowFace(false);
}

bool RobotVacuum::IsSad() const { return model->Child(SAD_FACE).IsActiveSelf(); }

void RobotVacuum::ShowFace(bool sad) {
  model->Child(NORMAL_FACE).SetActive(!sad);
  model->Child(SAD_FACE).SetActive(sad);
}

// The whole velocity is set, its fall too: the vacuum keeps to a flat floor.
void RobotVacuum::OnStep() {
  // The body is found in OnStart; until then there is nothing to drive.
  if (!body) return;
  body->SetVelocity(body->Rotation() * VEC_FORWARD * speed);
  // The speed is in degrees per step, not per second, so the rate of turning depends on the
  // physics step: 1 a step gives 50 degrees a second at 50 steps a second.
  if (rotationSpeed != 0) SetYaw(EulerAngles(body->Rotation()).y + rotationSpeed);
}

void RobotVacuum::SetYaw(float yaw) { body->SetRotation(Euler(0, yaw, 0)); }

void RobotVacuum::SwitchOff() {
  if (std::exchange(_isSwitchedOff, true)) return;
  // Stopped before the speeds are cleared, since a leg left waiting would set them again when it
  // resumed.
  StopAllRoutines();
  speed = 0;
  rotationSpeed = 0;
  if (body) body->SetVelocity(VEC_ZERO);
  // Whichever loop was playing ends.
  OnMovementStop.Raise();
  OnTurnStop.Raise();
  // Both faces are set by hand because ShowFace always leaves one of them lit.
  model->Child(NORMAL_FACE).SetActive(false);
  model->Child(SAD_FACE).SetActive(false);
}

// Accepts a call when the view has no controller, when the controller sent it, or when the
// controller cannot be reached. The last case lets another client's call through while the
// controller is away.
bool RobotVacuum::IsFromDecider(const MessageInfo& info) const {
  const RoomMember* controller = View().Controller();
  return !controller || controller == &info.sender || !controller->IsReachable();
}

// Legs

void RobotVacuum::OnNetworkStart() {
  if (!IsFirstReachableController()) return;
  const float yaw = Chance().Range(0.0f, 360.0f);
  // Yaw travels as a fraction of a full turn in one byte. The duration is sent unscaled, which
  // works because its range, 0.2 to 1 second, lies within 0 to 1; a longer maximum would need
  // scaling on both sides.
  Rpc(RpcTarget::All, &RobotVacuum::RpcInitialMovement, QELUtils::Float01ToByte(yaw / 360),
      RandomTurnRight(Chance()), QELUtils::Float01ToByte(RandomRotationDuration(Chance())));
}

void RobotVacuum::RpcInitialMovement(uint8_t initialRotation, bool turnRight,
                                     uint8_t compressedRotationDuration, const MessageInfo& info) {
  if (!IsFromDecider(info) || !body || _isSwitchedOff) return;
  SetYaw(QELUtils::ByteToFloat01(initialRotation) * 360);
  // Two routines at once would both write the speeds, so the old one goes first.
  StopAllRoutines();
  StartRoutine(Move(turnRight, QELUtils::ByteToFloat01(compressedRotationDuration)));
}

void RobotVacuum::RpcMovement(CompressedVector2 compressedPosition, uint8_t compressedRotationY,
                              bool turnRight, uint8_t compressedRotationDuration,
                              const MessageInfo& info) {
  if (!IsFromDecider(info) || !body || _isSwitchedOff) return;
  // The owner of the view keeps its exact pose, and the others snap to the one sent. Only x and z
  // travel, so each client keeps its own height.
  if (!View().IsMine()) {
    const Vec2 flat = NetworkCompressor::DecompressVector2InLevelBounds(compressedPosition.bytes);
    body->SetPosition({flat.x, body->Position().y, flat.y});
    SetYaw(QELUtils::ByteToFloat01(compressedRotationY) * 360);
  }
  StopAllRoutines();
  StartRoutine(Move(turnRight, QELUtils::ByteToFloat01(compressedRotationDuration)));
}

// One leg: 5 seconds at 8 units a second, 40 units if nothing is in the way, then half a second at
// rest, then a turn on the spot. The turn lasts 0.2 to 1 second, or about 10 to 50 degrees at 50
// steps a second. A new call may drop the routine at any of its waits, and the lines after that
// wait then never run.
Routine RobotVacuum::Move(bool turnRight, float rotationDuration) {
  OnMovementStart.Raise();
  speed = STRAIGHT_LINE_MOVEMENT_SPEED;
  rotationSpeed = 0;
  co_await Seconds(STRAIGHT_LINE_MOVEMENT_DURATION);
  speed = 0;
  co_await Seconds(STRAIGHT_LINE_STOP_MOVEMENT_DURATION);
  OnMovementStop.Raise();
  rotationSpeed = turnRight ? -1 : 1;
  OnTurnStart.Raise();
  co_await Seconds(rotationDuration);
  OnTurnStop.Raise();
  // The others turn on until the decider's next leg puts them right.
  if (IsFirstReachableController()) CompleteMovement();
}

// Sends the pose at the end of this leg together with the chances for the next, so that a single
// call both corrects the other clients and starts them off.
void RobotVacuum::CompleteMovement() {
  const Vec3 place = body->Position();
  const float yaw = EulerAngles(body->Rotation()).y;
  Rpc(RpcTarget::All, &RobotVacuum::RpcMovement,
      CompressedVector2{NetworkCompressor::CompressVector2InLevelBounds({place.x, place.z})},
      QELUtils::Float01ToByte(yaw / 360), RandomTurnRight(Chance()),
      QELUtils::Float01ToByte(RandomRotationDuration(Chance())));
}

// Obstacles

void RobotVacuum::OnCollisionEnter(const Collision& collision) {
  // The first contact alone stands for the collision, so an empty list has to be refused before it
  // is read.
  if (!body || _isSwitchedOff || collision.contacts.empty()) return;
  const ContactPoint& contact = collision.contacts.front();
  if (contact.normal.y > FLOOR_NORMAL) return;
  // Bears are the decider's to report, so that a bump is told once.
  const bool isBear = collision.collider->GetObject().Tag() == "Player";
  // Anything that is not a bear is reported by whichever client collides with it.
  if (isBear && !View().IsMine()) return;
  // Measured across the floor: a wall met head on is at 0 degrees, however high it touches.
  Vec3 toContact = contact.point - body->Position();
  toContact.y = 0;
  const float angle = SignedAngle(toContact, body->Rotation() * VEC_FORWARD, VEC_UP);
  Rpc(RpcTarget::All, &RobotVacuum::RpcAvoidObstacle, angle);
}

void RobotVacuum::RpcAvoidObstacle(float angle) {
  // A NaN or infinite angle would otherwise carry through to the length of the turn.
  if (!std::isfinite(angle) || !body || _isSwitchedOff) return;
  StopAllRoutines();
  // The round trip through a byte makes the routine work with the same coarse steps of angle on
  // every client.
  StartRoutine(AvoidObstacle(QELUtils::ByteToSignedAngle(QELUtils::SignedAngleToByte(angle))));
}

Routine RobotVacuum::AvoidObstacle(float angle) {
  ShowFace(true);
  speed = -AVOID_OBSTACLE_MOVEMENT_SPEED;
  co_await Seconds(AVOID_OBSTACLE_MOVEMENT_DURATION);
  OnMovementStop.Raise();
  speed = 0;
  rotationSpeed = angle < 0 ? -1 : 1;
  OnTurnStart.Raise();
  // Turned until the contact lies square to its side; a second bump soon after turns it round.
  const float now = Time::Now();
  // A contact 30 degrees off the nose gives (90 - 30) / 50 = 1.2 seconds of turning; on a second
  // bump it is (180 - 30) / 50 = 3 seconds.
  float turn = (90 - std::abs(angle)) / AVOID_OBSTACLE_ROTATION_SPEED;
  if (now - lastHitTime < AVOID_OBSTACLE_DURATION_BETWEEN_HITS_THRESHOLD) {
    turn = (180 - std::abs(angle)) / AVOID_OBSTACLE_ROTATION_SPEED;
    // Set back by the whole threshold so that the next bump counts as a first one. With turns
    // starting at 10 s and 13 s, the second is long and stores 9, and one at 14 s is then 5
    // seconds away and short again.
    lastHitTime = now - AVOID_OBSTACLE_DURATION_BETWEEN_HITS_THRESHOLD;
  } else {
    lastHitTime = now;
  }
  co_await Seconds(turn);
  OnTurnStop.Raise();
  ShowFace(false);
  if (IsFirstReachableController()) CompleteMovement();
}

// Sound

void RobotVacuumAudioSource::Describe(Type<RobotVacuumAudioSource>& type) {
  using Self = RobotVacuumAudioSource;
  type.Field("robotVacuumSoundLoopStart", &Self::robotVacuumSoundLoopStart)
      .Field("robotVacuumSoundLoopStop", &Self::robotVacuumSoundLoopStop)
      .Field("robotVacuumTurnSoundLoopStart", &Self::robotVacuumTurnSoundLoopStart)
      .Field("robotVacuumTurnSoundLoopStop", &Self::robotVacuumTurnSoundLoopStop)
      .Field("robotVacuum", &Self::robotVacuum);
}

void RobotVacuumAudioSource::OnStart() {
  if (!robotVacuum) return;
  const auto post = [this](const AudioEvent& event) {
    // The handler holds a reference to the event, so post must be given a field of this component
    // and not a temporary.
    return [this, &event] { Audio::Post(event, GetObject()); };
  };
  robotVacuum->OnMovementStart.Subscribe(this, post(robotVacuumSoundLoopStart));
  robotVacuum->OnMovementStop.Subscribe(this, post(robotVacuumSoundLoopStop));
  robotVacuum->OnTurnStart.Subscribe(this, post(robotVacuumTurnSoundLoopStart));
  robotVacuum->OnTurnStop.Subscribe(this, post(robotVacuumTurnSoundLoopStop));
}

void RobotVacuumAudioSource::OnDisable() {
  if (!robotVacuum) return;
  // The subscriptions were made under this object, so one call for each event removes them.
  for (Event<>* event : {&robotVacuum->OnMovementStart, &robotVacuum->OnMovementStop,
                         &robotVacuum->OnTurnStart, &robotVacuum->OnTurnStop})
    event->Unsubscribe(this);
}

}  // namespace Qel
