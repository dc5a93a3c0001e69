/*
 * Takes a bear through one ride: TakeIn seats it and starts the barrel's swing, the end of the
 * swing opens aiming, and a shot or a climb puts the bear outside and swings everything back.
 * _playerInCannon marks the cannon as taken, while _canFire holds the rider's input back until the
 * barrel is up. The relay listens to the cannon's events and has other clients call the same
 * public methods. Those do nothing when the cannon is already full or already empty, so a client
 * that acted on its own does not act twice.
 */
#include "game/world/mechanisms/Cannon.h"

#include "engine/base/Lists.h"
#include "engine/physics/Collider.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/core/QELUtils.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/player/states/Framing.h"

namespace Qel {
namespace {

constexpr Vec3 SEAT{0, 1.5f, 0};  // in the barrel
constexpr float LOAD_TIME = 1.5f;
constexpr float RESET_TIME = 0.5f;
constexpr float ARC_GRAVITY = 24;  // a little under the bear's own, as the arc always was
constexpr float EXIT_DISTANCE = 4;
constexpr float CLIMB_OUT_FORCE = 5;
constexpr float COLLIDERS_OFF_TIME = 0.1f;
constexpr float REENTRY_DELAY = 1.5f;
constexpr float FIRE_ZOOM_KICK = 30;
constexpr float FIRE_SHAKE = 2;

Vec2 Clamp(Vec2 value, Vec2 low, Vec2 high) {
  return {std::clamp(value.x, low.x, high.x), std::clamp(value.y, low.y, high.y)};
}

}  // namespace

void Cannon::Describe(Type<Cannon>& type) {
  using Self = Cannon;
  type.Extends<PlayerTrigger>()
      .Field("barrel", &Self::barrel, Required)
      .Field("wheelRight", &Self::wheelRight)
      .Field("wheelLeft", &Self::wheelLeft)
      .Field("key", &Self::key)
      .Field("cameraPos", &Self::cameraPos, Required)
      .Field("line", &Self::line)
      .Field("colliders", &Self::colliders)
      .Field("fireSoundEvent", &Self::fireSoundEvent)
      .Field("enterSoundEvent", &Self::enterSoundEvent)
      .Field("aimSoundLoopStart", &Self::aimSoundLoopStart)
      .Field("aimSoundLoopStop", &Self::aimSoundLoopStop)
      .Field("aimCannonParam", &Self::aimCannonParam)
      .Field("fireForce", &Self::fireForce)
      .Field("simulationPointCount", &Self::simulationPointCount)
      .Field("simulationDuration", &Self::simulationDuration)
      .Field("keyRotationMultiplier", &Self::keyRotationMultiplier)
      .Field("defautBarrelXRotation", &Self::defautBarrelXRotation)
      .Field("minAngle", &Self::minAngle)
      .Field("maxAngle", &Self::maxAngle)
      .Field("cameraRotationOffset", &Self::cameraRotationOffset)
      .Field("cameraRotationMultiplier", &Self::cameraRotationMultiplier)
      .Field("onCannonEnter", &Self::onCannonEnter)
      .Field("onCannonExit", &Self::onCannonExit)
      .Operation("FireCannon", &Self::FireCannon)
      .Operation("MakePlayerJumpOutOfCannon", &Self::MakePlayerJumpOutOfCannon);
}

void Cannon::OnStart() {
  _orientationBase = EulerAngles(GetObject().LocalRotation());
  _targetRot = {0, 0};
  // The number of points is settled here, as UpdatePredictionLine only overwrites the ones that
  // exist. A negative count is taken as none.
  if (line) line->points.assign(std::max(simulationPointCount, 0), GetObject().Position());
  ShowLine(false);
}

void Cannon::ShowLine(bool show) {
  if (line) line->GetObject().SetActive(show);
}

// Pitch and yaw follow the aim at their own rates. With the default offsets and multipliers, a
// tilt of -45 and a yaw of 10 give a pitch of -42 + 22.5 = -19.5 and a yaw of 170 + 10 = 180, both
// added to the resting angles.
Quat Cannon::GetCameraRotation() const {
  return Euler(
      _orientationBase.x + cameraRotationOffset.y - _targetRot.y * cameraRotationMultiplier.y,
      _orientationBase.y + cameraRotationOffset.x + _targetRot.x * cameraRotationMultiplier.x,
      _orientationBase.z);
}

// Getting in

void Cannon::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (auto* bear = dynamic_cast<PlayerBearController*>(&enteringPlayer)) TakeIn(*bear);
}

void Cannon::TakeIn(PlayerBearController& rider) {
  PlayerBearController* bear = &rider;
  if (rider.IsPlayerDead() || _playerInCannon) return;
  // A bear that climbs out of an upright barrel falls back through the trigger: it must walk in.
  if (Time::Now() < _nextEntryTime) return;
  // From here on the cannon counts as full, so a relayed entry that arrives later for the same
  // bear does nothing.
  _playerInCannon = bear;
  Object& cannon = GetObject();
  Audio::Post(aimSoundLoopStart, cannon);
  Audio::SetParam(aimCannonParam, 0, cannon);
  _smoothedInput = {0, 0};

  // The rider's own client is sure to see it get in; another may see it go still first.
  if (isLocallyControlled || bear->IsLocalPlayer()) OnPlayerEnteredCannon.Raise(*bear);
  if (bear->IsLocalPlayer()) onCannonEnter.Raise();
  Audio::Post(enterSoundEvent, cannon);

  // Fired or climbing out, the bear comes down elsewhere: what it stood in must hear it leave.
  bear->GetCapsule().SwitchOffKeepingContacts();
  bear->SetActive(false);
  Object& body = bear->GetObject();
  // The parent comes first, because the seat and the half turn below are measured in the barrel's
  // space. The bear then swings and tilts with the barrel.
  body.SetParent(barrel.Get());
  body.SetLocalPosition(SEAT);
  body.SetLocalRotation(Euler(0, 180, 0));
  CannonStartAnimation();

  if (bear->IsLocalPlayer() && cameraManager) {
    cameraManager->EnableCinematicCamera(true);
    // CannonStartAnimation has already set the target tilt, so the camera goes straight to the
    // view for a raised barrel instead of following the swing.
    cameraPos->SetRotation(GetCameraRotation());
    cameraManager->SetCinematicCameraTransform(*cameraPos);
  }
}

void Cannon::CannonStartAnimation() {
  // The last ride leaves this true, since neither exit clears it. Without this line a new rider
  // could aim and fire during the swing.
  _canFire = false;
  _targetRot = {0, -defautBarrelXRotation};
  Tweens::Kill(*barrel);
  Tweens::RotateLocal(*barrel, Euler(-defautBarrelXRotation, 0, 0), LOAD_TIME)
      .SetEase(Ease::OutBounce)
      .OnComplete(this, [this] { OnCannonReadyToFire(); });
}

void Cannon::OnCannonReadyToFire() {
  _canFire = true;
  _targetRot.y = -defautBarrelXRotation;
  // The arc is shown to the rider alone; on other clients it stays hidden.
  if (_playerInCannon && _playerInCannon->IsLocalPlayer()) {
    ShowLine(true);
    UpdatePredictionLine();
  }
}

// Aiming

void Cannon::OnStep() {
  PlayerBearController* bear = _playerInCannon.Get();
  if (!bear || !_canFire) return;
  Aim(*bear);
  // An attack wins over a jump pressed in the same step.
  if (bear->inputController.IsAttackInputPressed()) {
    FireCannon();
  } else if (bear->inputController.IsJumpInputPressed()) {
    MakePlayerJumpOutOfCannon();
  }
}

/// The stick is a rate: up to a degree a step.
void Cannon::Aim(PlayerBearController& bear) {
  const Vec2 stick = bear.inputController.GetStickDirection();
  // Moves a share of the way towards the stick each step, with the share capped at 1 so that it
  // can't overshoot. Were the share 0.2, a full push would give 0.2, then 0.36, then 0.488, and a
  // released stick lets the aim glide to a stop.
  _smoothedInput += (stick - _smoothedInput) * Clamp01(10 * Time::STEP);
  // x is yaw from the resting direction and y is barrel tilt. With the default limits, yaw stays
  // within 10 degrees either way and tilt runs from -80, nearly flat, to -2, nearly upright
  // against the barrel's parent.
  _targetRot = Clamp(_targetRot + _smoothedInput, minAngle, maxAngle);
  Object& cannon = GetObject();
  // Taken from the smoothed input, so the value sinks as the barrel slows rather than dropping to
  // 0 when the stick is let go.
  Audio::SetParam(aimCannonParam,
                  std::min(std::abs(_smoothedInput.x) + std::abs(_smoothedInput.y), 1.0f), cannon);

  barrel->SetLocalRotation(Euler(_targetRot.y, 0, 0));
  cannon.SetRotation(
      Euler(_orientationBase.x, _orientationBase.y + _targetRot.x, _orientationBase.z));
  // Another bear's aim must not turn this client's camera.
  if (bear.IsLocalPlayer() && cameraManager)
    cameraManager->SetCinematicCameraTransform(cameraPos->Position(), GetCameraRotation());
  // The wheels turn against each other, as they do when a cart pivots on the spot: a yaw of 10
  // gives 20 on the right and -20 on the left.
  if (wheelRight) wheelRight->SetLocalRotation(Euler(2 * _targetRot.x, 0, 0));
  if (wheelLeft) wheelLeft->SetLocalRotation(Euler(-2 * _targetRot.x, 0, 0));
  if (key) key->SetLocalRotation(Euler(-keyRotationMultiplier * _targetRot.x, 0, 0));
  UpdatePredictionLine();
}

// Steps through the flight in equal slices of time, starting one unit along the barrel with the
// speed that FireCannon gives. With the defaults a slice is 3 / 40 = 0.075 seconds, and each takes
// 24 * 0.075 = 1.8 off the upward speed before the point moves. The floor of 1 avoids dividing by
// zero when there are no points.
void Cannon::UpdatePredictionLine() {
  if (!line) return;
  const Vec3 up = barrel->Up();
  Vec3 position = barrel->Position() + up;
  Vec3 velocity = up * fireForce;
  const float step = simulationDuration / static_cast<float>(std::max(simulationPointCount, 1));
  for (Vec3& point : line->points) {
    velocity += VEC_DOWN * ARC_GRAVITY * step;
    position += velocity * step;
    point = position;
  }
}

// Getting out

void Cannon::FireCannon() {
  PlayerBearController* bear = _playerInCannon.Get();
  if (!bear) return;
  // The bear has to be active, unparented and outside before it is launched. _playerInCannon is
  // cleared only further down because this call reads it too, and the barrel is reset last because
  // the launch needs its direction.
  RemovePlayerFromCannon(1);
  bear->OnFiredByCannon(barrel->Up() * fireForce);
  Audio::Post(fireSoundEvent, GetObject());
  if (bear->IsLocalPlayer()) {
    if (CameraController* camera = Framing::CameraOf(*bear)) camera->ZoomKick(FIRE_ZOOM_KICK);
    if (cameraManager) cameraManager->ShakeScreen(FIRE_SHAKE, 1);
  }
  // With the relay running, the shot is reported by the rider's client and by the one that owns
  // the cannon's view; other clients act it out without passing it on.
  if (isLocallyControlled || bear->IsLocalPlayer()) OnCannonFired.Raise(*bear);
  _playerInCannon = nullptr;
  ResetBarrelPos();
}

void Cannon::MakePlayerJumpOutOfCannon() {
  PlayerBearController* bear = _playerInCannon.Get();
  if (!bear) return;
  RemovePlayerFromCannon(0);
  bear->SetAdditionalForce(barrel->Up() * CLIMB_OUT_FORCE);
  OnPlayerJumpOutOfCannon.Raise(*bear);
  _playerInCannon = nullptr;
  ResetBarrelPos();
}

// The part that both exits share. The delay applies to onCannonExit alone: it follows a shot by 1
// second and a climb by 0. The caller clears _playerInCannon and resets the barrel afterwards.
void Cannon::RemovePlayerFromCannon(float onCannonExitDelay) {
  PlayerBearController* bear = _playerInCannon.Get();
  if (!bear) return;
  Audio::Post(aimSoundLoopStop, GetObject());
  _nextEntryTime = Time::Now() + REENTRY_DELAY;
  // Switched off before the bear is set down, so that the cannon's own colliders don't catch it as
  // it leaves; they return after 0.1 seconds.
  SetCollidersActive(false);
  QELUtils::Invoke(*this, COLLIDERS_OFF_TIME, [this] { SetCollidersActive(true); });

  Object& body = bear->GetObject();
  body.SetParent(nullptr);
  body.KeepAcrossLoads();
  bear->SetActive(true);
  bear->SetPosition(GetObject().Position() + barrel->Up() * EXIT_DISTANCE);
  // The half turn matches the one the bear was seated with, so it comes out facing the way it sat.
  bear->SetRotation(EulerAngles(GetObject().Rotation()).y + 180);
  if (bear->IsLocalPlayer()) {
    if (cameraManager) {
      cameraManager->EnableCinematicCamera(false);
      cameraManager->ForceMovePlayerCam();
    }
    QELInput::SkipFrame();
    QELUtils::Invoke(*this, onCannonExitDelay, [this] { onCannonExit.Raise(); });
  }
  ShowLine(false);
}

/// Off, it also forgets who was inside, so that the bear leaving does not count as there.
void Cannon::SetCollidersActive(bool active) {
  for (Collider* collider : Living(colliders)) collider->SetEnabled(active);
  if (!active) ForgetPlayers();
}

void Cannon::ResetBarrelPos() {
  _targetRot = {0, 0};
  _smoothedInput = {0, 0};
  // A relayed shot or climb can arrive while the barrel is still swinging up on this client, so
  // that swing is dropped before the return begins.
  Tweens::Kill(*barrel);
  Tweens::RotateLocal(*barrel, NO_ROTATION, RESET_TIME).SetEase(Ease::OutBounce);
  Tweens::Rotate(GetObject(), Euler(_orientationBase), RESET_TIME);
  if (wheelRight) Tweens::RotateLocal(*wheelRight, NO_ROTATION, RESET_TIME);
  if (wheelLeft) Tweens::RotateLocal(*wheelLeft, NO_ROTATION, RESET_TIME);
}

// The relay

using Self = NetworkCannonController;

void NetworkCannonController::Describe(Type<NetworkCannonController>& type) {
  type.Extends<QelNetBehaviour>()
      .Field("cannonController", &Self::cannonController, Required)
      .With(RemoteCall("RpcSetPlayerInCannon", &Self::RpcSetPlayerInCannon))
      .With(RemoteCall("RpcCannonFired", &Self::RpcCannonFired))
      .With(RemoteCall("RpcJumpOutOfCannon", &Self::RpcJumpOutOfCannon));
}

void NetworkCannonController::OnNetworkStart() {
  Cannon& cannon = *cannonController;
  // Decides whether this client also reports entries and shots of bears that are not its own.
  cannon.isLocallyControlled = View().IsMine();
  cannon.OnPlayerEnteredCannon.Subscribe(this, &Self::HandlePlayerEnteredCannon);
  cannon.OnCannonMoved.Subscribe(this, &Self::HandleCannonMoved);
  cannon.OnCannonFired.Subscribe(this, &Self::HandleCannonFired);
  cannon.OnPlayerJumpOutOfCannon.Subscribe(this, &Self::HandlePlayerJumpOutOfCannon);
}

void NetworkCannonController::OnNetworkStop() {
  // The cannon may be destroyed before its relay, and then there is nothing left to unsubscribe
  // from.
  if (!cannonController) return;
  Cannon& cannon = *cannonController;
  // Back to the default, under which a cannon without a relay raises its events for any rider.
  cannon.isLocallyControlled = true;
  cannon.OnPlayerEnteredCannon.Unsubscribe(this);
  cannon.OnCannonMoved.Unsubscribe(this);
  cannon.OnCannonFired.Unsubscribe(this);
  cannon.OnPlayerJumpOutOfCannon.Unsubscribe(this);
}

// The cannon's owner hears of other players' bears too. Those are dropped here, since the
// receivers accept an entry only from the bear's own client.
void NetworkCannonController::HandlePlayerEnteredCannon(PlayerBearController& bear) {
  if (bear.IsLocalPlayer() && bear.networkPlayerController)
    Rpc(RpcTarget::Others, &Self::RpcSetPlayerInCannon, bear.networkPlayerController.Get());
}

void NetworkCannonController::HandleCannonFired(PlayerBearController&) {
  Rpc(RpcTarget::Others, &Self::RpcCannonFired);
}

void NetworkCannonController::HandlePlayerJumpOutOfCannon(PlayerBearController&) {
  Rpc(RpcTarget::Others, &Self::RpcJumpOutOfCannon);
}

/// Only a bear's own client says that it got in.
void NetworkCannonController::RpcSetPlayerInCannon(NetworkPlayerController* player,
                                                   const MessageInfo& info) {
  // TakeIn still makes its own checks, so the entry is dropped for a dead bear, for a full cannon,
  // or within 1.5 seconds of the last exit.
  if (player && player->View().Owner() == &info.sender && player->playerController)
    cannonController->TakeIn(*player->playerController);
}

void NetworkCannonController::RpcCannonFired() { cannonController->FireCannon(); }
void NetworkCannonController::RpcJumpOutOfCannon() {
  cannonController->MakePlayerJumpOutOfCannon();
}

}  // namespace Qel
