// A robot vacuum that roams a room: it drives straight for a while, stops, turns on the spot and
// sets off again; when it bumps into something it backs away with a sad face and turns aside. The
// client that decides for its view draws every chance and sends it, each leg puts the vacuum back
// where that client has it, and every client drives the same legs from those calls.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/Event.h"
#include "engine/physics/Contacts.h"
#include "game/online/session/QelNetBehaviour.h"
#include "game/online/sync/NetworkCompressor.h"

namespace Qel {

class Rigidbody;
struct MessageInfo;

class RobotVacuum : public QelNetBehaviour, public ICollisionListener {
 public:
  static constexpr float MIN_ROTATION_DURATION = 0.2f;  // seconds
  static constexpr float MAX_ROTATION_DURATION = 1;
  static constexpr float STRAIGHT_LINE_MOVEMENT_SPEED = 8;  // units a second
  static constexpr float STRAIGHT_LINE_MOVEMENT_DURATION = 5;
  static constexpr float STRAIGHT_LINE_STOP_MOVEMENT_DURATION = 0.5f;
  static constexpr float AVOID_OBSTACLE_MOVEMENT_SPEED = 5;  // backwards
  static constexpr float AVOID_OBSTACLE_MOVEMENT_DURATION = 0.5f;
  static constexpr float AVOID_OBSTACLE_DURATION_BETWEEN_HITS_THRESHOLD = 4;
  static constexpr float AVOID_OBSTACLE_ROTATION_SPEED = 50;  // degrees a second, at ±1 a step

  static void Describe(Type<RobotVacuum>& type);
  void OnStart() override;
  void OnStep() override;
  void OnCollisionEnter(const Collision& collision) override;

  float Speed() const { return speed; }
  float RotationSpeed() const { return rotationSpeed; }
  bool IsSad() const;
  bool IsSwitchedOff() const { return _isSwitchedOff; }
  /// For good, as in a flooded room: it stops where it is, its faces go dark and its motor quiet,
  /// and it heeds no more legs or bumps. Every client switches its own off.
  void SwitchOff();

  // Only the deciding client sends the first two; anyone may send the third.
  void RpcInitialMovement(uint8_t initialRotation, bool turnRight,
                          uint8_t compressedRotationDuration, const MessageInfo& info);
  void RpcMovement(CompressedVector2 compressedPosition, uint8_t compressedRotationY,
                   bool turnRight, uint8_t compressedRotationDuration, const MessageInfo& info);
  void RpcAvoidObstacle(float angle);

  Event<> OnMovementStart, OnMovementStop, OnTurnStart, OnTurnStop;

 protected:
  void OnNetworkStart() override;

 private:
  Routine Move(bool turnRight, float rotationDuration);
  Routine AvoidObstacle(float angle);
  /// The decider sets off on a new leg, for every client.
  void CompleteMovement();
  bool IsFromDecider(const MessageInfo& info) const;
  void ShowFace(bool sad);
  void SetYaw(float yaw);

  Ref<Rigidbody> body;
  Ref<Object> model;        // child 0 is the normal face, child 1 the sad one
  float speed = 0;          // along its forward; below zero it backs up
  float rotationSpeed = 0;  // degrees of yaw added at every step
  float lastHitTime = -AVOID_OBSTACLE_DURATION_BETWEEN_HITS_THRESHOLD;
  bool _isSwitchedOff = false;
};

/// The vacuum's motor and its turning, as loops.
class RobotVacuumAudioSource : public QelBehaviour {
 public:
  static void Describe(Type<RobotVacuumAudioSource>& type);
  void OnStart() override;
  void OnDisable() override;

 private:
  AudioEvent robotVacuumSoundLoopStart, robotVacuumSoundLoopStop;
  AudioEvent robotVacuumTurnSoundLoopStart, robotVacuumTurnSoundLoopStop;
  Ref<RobotVacuum> robotVacuum;
};

}  // namespace Qel
