// A cannon that a bear climbs into by walking into it. Once the barrel has swung up, the bear aims
// with the stick while a dotted arc shows the flight, and fires itself with an attack or climbs out
// with a jump. Every client runs it from the rider's inputs; the relay on its view passes on the
// entry, the shot and the climb, in case a client saw them otherwise.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/Event.h"
#include "engine/world/SceneEvent.h"
#include "game/online/session/QelNetBehaviour.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class LineRenderer;
class NetworkPlayerController;

class Cannon : public PlayerTrigger {
 public:
  static void Describe(Type<Cannon>& type);
  void OnStart() override;
  void OnStep() override;

  /// Both do nothing while the cannon is empty.
  void FireCannon();
  /// As walking in does; nothing while a bear is inside.
  void TakeIn(PlayerBearController& rider);
  void MakePlayerJumpOutOfCannon();
  Quat GetCameraRotation() const;
  PlayerBearController* GetPlayerInCannon() const { return _playerInCannon.Get(); }
  bool CanFire() const { return _canFire; }
  /// Yaw and barrel tilt, in degrees.
  Vec2 GetAim() const { return _targetRot; }

  bool isLocallyControlled = true;
  Event<PlayerBearController&> OnPlayerEnteredCannon;
  Event<Vec2> OnCannonMoved;  // for the relay; nothing raises it
  Event<PlayerBearController&> OnCannonFired;
  Event<PlayerBearController&> OnPlayerJumpOutOfCannon;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void Aim(PlayerBearController& bear);
  void UpdatePredictionLine();
  void RemovePlayerFromCannon(float onCannonExitDelay);
  void SetCollidersActive(bool active);
  void ResetBarrelPos();
  void CannonStartAnimation();
  void OnCannonReadyToFire();
  void ShowLine(bool show);

  Ref<Object> barrel;
  Ref<Object> wheelRight;
  Ref<Object> wheelLeft;
  Ref<Object> key;
  Ref<Object> cameraPos;
  Ref<LineRenderer> line;
  std::vector<Ref<Collider>> colliders;
  AudioEvent fireSoundEvent;
  AudioEvent enterSoundEvent;
  AudioEvent aimSoundLoopStart;
  AudioEvent aimSoundLoopStop;
  AudioParam aimCannonParam;
  float fireForce = 70;
  int simulationPointCount = 40;
  float simulationDuration = 3;  // seconds of flight that the arc shows
  float keyRotationMultiplier = 10;
  float defautBarrelXRotation = 45;
  Vec2 minAngle{-10, -80};  // yaw, barrel tilt
  Vec2 maxAngle{10, -2};
  Vec2 cameraRotationOffset{170, -42};
  Vec2 cameraRotationMultiplier{1, 0.5f};
  SceneEvent<> onCannonEnter;
  SceneEvent<> onCannonExit;

  Vec3 _orientationBase;
  Vec2 _targetRot{0, 0};
  bool _canFire = false;
  Ref<PlayerBearController> _playerInCannon;
  Vec2 _smoothedInput{0, 0};
  float _nextEntryTime = 0;
};

/// Tells the room when a bear gets into its cannon, is fired or climbs out.
class NetworkCannonController : public QelNetBehaviour {
 public:
  static void Describe(Type<NetworkCannonController>& type);

  void RpcSetPlayerInCannon(NetworkPlayerController* player, const MessageInfo& info);
  void RpcCannonFired();
  void RpcJumpOutOfCannon();

 private:
  void OnNetworkStart() override;
  void OnNetworkStop() override;
  void HandlePlayerEnteredCannon(PlayerBearController& bear);
  void HandleCannonMoved(Vec2) {}
  void HandleCannonFired(PlayerBearController& bear);
  void HandlePlayerJumpOutOfCannon(PlayerBearController& bear);

  Ref<Cannon> cannonController;
};

}  // namespace Qel
