// The sand ship: a big walkable vessel, boarded at its wheel. While someone steers, a separate body
// floats on the sand on springy float points, is pushed by the stick and turned by torque, and
// rights itself when it tips; the deck, with whoever stands on it and the cars tied down there,
// follows that body. The helmsman watches through a camera that orbits the ship, and the sails in
// the way of it fade.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/net/NetStream.h"
#include "engine/physics/Physics.h"
#include "engine/world/Layers.h"
#include "engine/world/SceneEvent.h"
#include "game/world/vehicles/VehicleBase.h"

namespace Qel {

class Collider;
class NPC;
class ParticleSystem;
class Rigidbody;
class ShipSailRenderer;
class VehicleFreezeTrigger;
class VirtualCamera;

class ShipController : public VehicleBase, public INetObservable {
 public:
  static constexpr float MIN_SAILING_DURATION = 1;  // seconds
  static constexpr float EXIT_DURATION = 0.5f;      // seconds

  static void Describe(Type<ShipController>& type);
  void OnStart() override;
  void OnStep() override;

  VehicleType GetVehicleType() const override { return VehicleType::Ship; }
  bool CanPlayerEnterVehicle(const PlayerBearController& player) const override;
  bool ShouldAllowPlayerToExit(const PlayerBearController& player) const override;
  void HandlePlayerEnterVehicle(PlayerBearController& rider, int seat) override;
  void HandleDrivingPlayerPhysicsUpdate(PlayerBearController& driver) override;
  void HandlePassengerPlayerPhysicsUpdate(PlayerBearController& rider) override;
  void HandlePlayerAnimationUpdate(PlayerBearController& rider, int seat) override;
  void HandlePlayerExitVehicle(PlayerBearController& rider, int seat) override;
  void StopAllVelocity() override;
  void SetPositionAndRotation(Vec3 position, Quat rotation) override;

  /// The helmsman's client streams where the ship is, and the others catch up when they lag.
  void OnSerializeNetworkView(NetStream& stream, const MessageInfo& info) override;
  /// Someone who comes in, or back, is sent where it lies, though it stands still.
  void OnMemberEntered(RoomMember& member) override;

  /// The wheel's interaction volume calls it.
  void OnPlayerInteractWithShipWheel(Ref<PlayerControllerBase> player);
  /// Something of the sand within 4.5 of the centre of mass.
  bool IsShipGrounded() const;
  void EnableShipPhysics(bool on);
  void SetNpcDialogueExcited(bool excited);
  void UpdateSailsTransparency(bool forceOpaque);

  bool ArePhysicsActive() const { return _arePhysicsActive; }
  bool CanPlayerControlShip() const { return _canPlayerControlShip; }
  float TouchingShare() const { return _touchingFloatersPercentage; }
  Rigidbody& SimulatedBody() const { return *simulatedBody; }
  float FloatForce() const { return floatForce; }

 private:
  bool IsOwn(const Collider& collider) const;
  std::optional<RaycastHit> Probe(Vec3 from, Vec3 direction) const;
  void Float();
  void RightItself();
  void UpdateSoundAndDust();
  void LetGoOfTheWheel();
  void StopSailing();

  bool _arePhysicsActive = false;
  float _shipEntranceTime = -INFINITE;
  Ref<Rigidbody> simulatedBody;
  std::vector<Ref<Object>> floatingPoints;
  float floatForce = 10;
  float floatPointDistance = 5;
  float accelerationForce = 20;
  float steeringTorque = 20;
  Ref<Object> centerOfMass;
  LayerMask physicsLayerMask = LayerMask::Of({0});
  Ref<Object> mapColliders;
  bool _canPlayerControlShip = false;
  int _touchingFloatPointCount = 0;
  float _touchingFloatersPercentage = 0;
  Ref<Object> shipModel;  // scene data that the ship does not read
  Ref<ParticleSystem> dustEmitter;
  std::vector<Ref<ShipSailRenderer>> sailsRenderers;
  Ref<Object> drivingWheel, leftHandAnchor, rightHandAnchor, frontMast, backMast;
  float _drivingWheelRotation = 0;
  Ref<VehicleFreezeTrigger> vehicleFreezeTrigger;
  Ref<VirtualCamera> shipCamera;
  Ref<Object> cameraTargetAnchor;
  Ref<Object> cameraFollowTarget;  // scene data that the ship does not read
  Vec2 _targetCameraAngle{0, 0};
  Ref<NPC> npcFennec;
  Ref<Collider> npcFennecCollider;
  std::string npcDialogueCalm, npcDialogueExcited;
  AudioEvent moveLoopStart, moveLoopStop;
  AudioParam groundVolumeParam, woodWindVolumeParam, movePitchParam;
  Ref<Object> audioSource;
  float _baseShipLoopVolume = 1, _baseGroundLoopVolume = 1;  // not read
  float _loopAudioIntensity = 0.2f;
  bool _isFadingLoopAudio = false;  // never set: the loop always follows the motion
  SceneEvent<> OnStartSailing;
  Vec3 _sentPosition{INFINITE, 0, 0};
  bool _sendsEverything = false;
};

}  // namespace Qel
