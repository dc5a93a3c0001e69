/*
 * Gives each mechanism its answer to a pressure plate. Most of the work hangs on the base's two
 * hooks, for the press and for the release; the mechanisms that go on while a plate is held ask
 * pressurePlate in OnStep instead. Who acts differs from one to the next: the clothes, the car and
 * the falling block answer only to the local player's own press, the hopper works only on the
 * master when in a room, and the block then falls through a call sent to all clients.
 */
#include "game/world/mechanisms/PlateReceivers.h"

#include <limits>

#include "engine/animation/AnimationPlayer.h"
#include "engine/base/Random.h"
#include "engine/net/Net.h"
#include "engine/net/NetView.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/online/sync/NetworkRigidbody.h"
#include "game/player/PlayerBearController.h"
#include "game/sound/AudioManager.h"
#include "game/world/areas/OutfitOverrideArea.h"
#include "game/world/physics/QelRigidbody.h"
#include "game/world/puzzles/SlidingPuzzle.h"
#include "game/world/puzzles/TemplePath.h"
#include "game/world/vehicles/PaperPlane.h"
#include "game/world/vehicles/VehicleBase.h"

namespace Qel {

// Callbacks

void PressurePlateCallbacks::Describe(Type<PressurePlateCallbacks>& type) {
  using Self = PressurePlateCallbacks;
  type.Extends<PressurePlateEvents>()
      .Field("onlyProcessOnHostPlayer", &Self::onlyProcessOnHostPlayer)
      .Field("callbackON", &Self::callbackON)
      .Field("callbackOFF", &Self::callbackOFF)
      .Field("callbackDelayON", &Self::callbackDelayON)
      .Field("callbackDelayOFF", &Self::callbackDelayOFF);
}

bool PressurePlateCallbacks::ShouldProcess() const {
  // Outside a room the lone player counts as the host. The question is settled when the plate
  // changes, not when the delayed callback is raised.
  return !onlyProcessOnHostPlayer || !Net::IsInRoom() || Net::IsMaster();
}

void PressurePlateCallbacks::OnPressurePlateActivated(PlayerControllerBase&) {
  // The two callbacks run on separate delays, so their order can differ from that of the plate:
  // with 2 seconds for on and none for off, a press of one second raises off first.
  if (ShouldProcess()) QELUtils::Invoke(*this, callbackDelayON, [this] { callbackON.Raise(); });
}

void PressurePlateCallbacks::OnPressurePlateDeactivated() {
  if (ShouldProcess()) QELUtils::Invoke(*this, callbackDelayOFF, [this] { callbackOFF.Raise(); });
}

// A wheel of the code lock

void EgyptianPuzzleButton::Describe(Type<EgyptianPuzzleButton>& type) {
  type.Extends<PressurePlateEvents>()
      .Field("wheelController", &EgyptianPuzzleButton::wheelController, Required)
      .Field("direction", &EgyptianPuzzleButton::direction);
}

void EgyptianPuzzleButton::OnPressurePlateActivated(PlayerControllerBase&) {
  wheelController->OnButtonInputUpdated(direction, true);
}

void EgyptianPuzzleButton::OnPressurePlateDeactivated() {
  wheelController->OnButtonInputUpdated(direction, false);
}

// The sliding puzzle's reset

void SlidingPuzzleReset::Describe(Type<SlidingPuzzleReset>& type) {
  type.Extends<PressurePlateEvents>().Field("puzzle", &SlidingPuzzleReset::puzzle);
}

void SlidingPuzzleReset::OnPressurePlateActivated(PlayerControllerBase&) {
  if (puzzle) puzzle->ResetPuzzle();
}

// Clothes

void OutfitPressurePlate::Describe(Type<OutfitPressurePlate>& type) {
  type.Extends<PressurePlateEvents>()
      .Field("outfitOverrideArea", &OutfitPressurePlate::outfitOverrideArea)
      .Field("itemsToAddV2", &OutfitPressurePlate::itemsToAddV2)
      .Field("itemsToRemoveV2", &OutfitPressurePlate::itemsToRemoveV2);
}

void OutfitPressurePlate::OnPressurePlateActivated(PlayerControllerBase& activatorPlayer) {
  auto* bear = dynamic_cast<PlayerBearController*>(&activatorPlayer);
  // The change of clothes is left to the wearer's own client.
  if (!bear || !bear->IsLocalPlayer()) return;
  // Reverted before the plate's own changes, so that reverting can't undo them.
  if (outfitOverrideArea) outfitOverrideArea->RevertOutfit(*bear);
  BearCosmetics& cosmetics = *bear->cosmeticsController;
  // Equipping what the slot already holds takes it off.
  for (const CosmeticWithLevelV2& item : itemsToAddV2) cosmetics.EquipCosmetic(item);
  // The check leaves a slot alone when it holds something other than the listed item.
  for (const CosmeticDataV2* item : itemsToRemoveV2)
    if (item && cosmetics.IsCosmeticEquipped(item)) cosmetics.ForceUnequipSlot(item->slot);
}

// The car park

void VehicleSpawner::Describe(Type<VehicleSpawner>& type) {
  type.Extends<PressurePlateEvents>().Field("spawnFx", &VehicleSpawner::spawnFx);
}

void VehicleSpawner::OnPressurePlateActivated(PlayerControllerBase& activatorPlayer) {
  if (!activatorPlayer.IsLocalPlayer() || activatorPlayer.IsInVehicle()) return;
  // Brings over a car that already exists and makes none, so when no car is available the press
  // does nothing.
  VehicleBase* vehicle = VehicleBase::GetMostRecentAvailableVehicle(VehicleBase::VehicleType::Car);
  if (!vehicle) return;
  // In a room this client takes the car over before moving it, so that the move comes from its
  // owner.
  if (NetView* view = vehicle->FindView(); view && Net::IsInRoom())
    view->TransferOwnership(Net::LocalMember());
  const Object& spawner = GetObject();
  // Three units ahead of the spawner and one up, which keeps the car clear of the plate and lets
  // it drop into place.
  const Vec3 place = spawner.Position() + spawner.Forward() * 3.0f + VEC_UP;
  vehicle->SetPositionAndRotation(place, spawner.Rotation());
  // Any speed left from its last drive would carry the car away from the new spot.
  vehicle->StopAllVelocity();
  Object& car = vehicle->GetObject();
  car.SetLocalScale(VEC_ONE * 0.1f);
  Tweens::Scale(car, 1, 0.5f).SetEase(Ease::OutBounce);
  if (spawnFx) Instantiate(*spawnFx, place, NO_ROTATION);
}

// The paper plane and the temple path

void PlaneSpawner::Describe(Type<PlaneSpawner>& type) {
  type.Extends<PressurePlateEvents>().Field("spawnPos", &PlaneSpawner::spawnPos, Required);
}

void PlaneSpawner::OnPressurePlateActivated(PlayerControllerBase& activatorPlayer) {
  if (activatorPlayer.IsInVehicle()) return;
  const Vec3 here = GetObject().Position();
  PaperPlane* nearest = nullptr;
  // Starts at infinity so that the first plane found is accepted. Squared distances put the planes
  // in the same order as real ones, without a square root.
  float nearestSqrDistance = std::numeric_limits<float>::infinity();
  for (PaperPlane* plane : FindAll<PaperPlane>()) {
    const float sqrDistance = SqrDistance(plane->GetObject().Position(), here);
    if (sqrDistance >= nearestSqrDistance) continue;  // the first found wins a tie
    nearest = plane;
    nearestSqrDistance = sqrDistance;
  }
  if (!nearest) return;
  nearest->SetPositionAndRotation(spawnPos->Position(), spawnPos->Rotation());
  nearest->StopAllVelocity();
}

void TempleButton::Describe(Type<TempleButton>& type) {
  type.Extends<PressurePlateEvents>().Field("path", &TempleButton::path);
}

void TempleButton::OnStep() {
  // Repeated on each step while the plate is held, not just at the press; the sound waits for the
  // release.
  if (path && pressurePlate->IsActivated()) path->Activate();
}

void TempleButton::OnPressurePlateDeactivated() {
  if (path) path->StartSound();
}

// Bodies from a hopper

void RigidbodySpawner::Describe(Type<RigidbodySpawner>& type) {
  using Self = RigidbodySpawner;
  type.Extends<PressurePlateEvents>()
      .Field("rigidbodyTemplate", &Self::rigidbodyTemplate, Required)
      .Field("spawnDelay", &Self::spawnDelay)
      .Field("randomSpawnForce", &Self::randomSpawnForce)
      .Field("maxSpawnedObjectCount", &Self::maxSpawnedObjectCount)
      .Field("onlineMaxSpawnedObjectCount", &Self::onlineMaxSpawnedObjectCount)
      .Field("objectPoolParent", &Self::objectPoolParent, Required);
}

void RigidbodySpawner::OnStep() {
  // While the plate is held, a body comes every spawnDelay seconds. Spawn moves the time on only
  // when it succeeds, so a failed try is repeated on the next step, and a client that becomes the
  // master while the plate is held can take over at once.
  if (pressurePlate->IsActivated() && Time::Now() >= _nextBallSpawnTime) Spawn();
}

void RigidbodySpawner::Spawn() {
  const bool inRoom = Net::IsInRoom();
  if (inRoom && !Net::IsMaster()) return;
  Object* spawned = MakeOrRecycle(inRoom ? onlineMaxSpawnedObjectCount : maxSpawnedObjectCount);
  auto* body = spawned ? spawned->Get<QelRigidbody>() : nullptr;
  if (!body) return;

  RandomStream& chance = Chance();
  const Vec3 low = randomSpawnForce.Min(), high = randomSpawnForce.Max();
  const Vec3 local{chance.Range(low.x, high.x), chance.Range(low.y, high.y),
                   chance.Range(low.z, high.z)};
  // The force is drawn in the spawner's own space and then turned into the world's, so it follows
  // the way the hopper faces.
  body->AddForce(GetObject().TransformDirection(local));
  _nextBallSpawnTime = Time::Now() + spawnDelay;

  auto* networked = inRoom ? spawned->Get<NetworkRigidbody>() : nullptr;
  // In a room the effect goes through the networked body if there is one; otherwise it is played
  // on this client's body.
  if (networked) {
    networked->PlaySyncedSpawnFx();
  } else {
    body->PlaySpawnFX(0);
  }
}

/// The pool grows to one more than the limit before it recycles its oldest.
Object* RigidbodySpawner::MakeOrRecycle(int limit) {
  Object& pool = *objectPoolParent;
  // With a limit of 10, a pool of 10 still gets an eleventh child, and from 11 on the oldest is
  // used again.
  if (pool.ChildCount() <= limit) {
    Object& made = Net::IsInRoom()
                       ? Net::Instantiate(*rigidbodyTemplate, pool.Position(), pool.Rotation())
                       : Instantiate(*rigidbodyTemplate, pool.Position(), pool.Rotation());
    made.SetParent(&pool);
    return &made;
  }
  // The order of the children stands for their age: new ones join at the end and a recycled one is
  // moved there below, which leaves the oldest at index 0.
  Object& oldest = pool.Child(0);
  auto* body = oldest.Get<QelRigidbody>();
  if (!body) return nullptr;
  if (NetView* view = oldest.Get<NetView>(); view && Net::IsInRoom())
    view->TransferOwnership(Net::LocalMember());
  oldest.SetPose(pool.Position(), pool.Rotation());
  oldest.SetSiblingIndex(pool.ChildCount() - 1);
  // The old motion has to go, or it would add to the force that Spawn applies next.
  body->StopVelocity();
  return &oldest;
}

// The rolling ball and the key

void SpawnPuzzleBall::Describe(Type<SpawnPuzzleBall>& type) {
  using Self = SpawnPuzzleBall;
  type.Extends<PressurePlateEvents>()
      .Field("ball", &Self::ball, Required)
      .Field("ballGravity", &Self::ballGravity)
      .Field("keyTransform", &Self::keyTransform)
      .Field("collectKeySqrDistance", &Self::collectKeySqrDistance);
}

void SpawnPuzzleBall::OnCreate() {
  // This override hides the base's own setup, so it has to be called from here.
  PressurePlateEvents::OnCreate();
  // Noted before the ball first rolls, as the place that each press returns it to.
  _ballStartPosition = ball->GetObject().Position();
}

void SpawnPuzzleBall::OnStep() {
  if (!ball) return;
  // The extra pull goes on after the key is collected; only the check for the key stops.
  ball->AddForce(VEC_DOWN * ballGravity);
  if (_keyCollected || !keyTransform) return;
  // Both sides are squared: a setting of 4 means that the ball must come within 2 units of the
  // key.
  if (SqrDistance(ball->Position(), keyTransform->Position()) < collectKeySqrDistance) {
    // Set before the routine starts, so that a ball resting near the key sends it off only once.
    _keyCollected = true;
    StartRoutine(FlyKeyToPlayer());
  }
}

Routine SpawnPuzzleBall::FlyKeyToPlayer() {
  const PlayerBearController* target =
      game ? game->GetNearestPlayerFromPoint(keyTransform->Position(), true) : localPlayer.Get();
  // t is both the clock and the share of the remaining way covered in a frame. The key starts
  // slowly and then closes in fast: at t = 0.5 it covers half of what is left in that single
  // frame. The target's position is read anew each time, so the key follows a moving player.
  for (float t = 0; t < 1 && keyTransform && target; t += Time::Delta()) {
    keyTransform->SetPosition(
        Lerp(keyTransform->Position(), target->GetPosition(), std::clamp(t, 0.0f, 1.0f)));
    co_await EndOfFrame();
  }
}

void SpawnPuzzleBall::OnPressurePlateActivated(PlayerControllerBase&) {
  if (!ball) return;
  ball->SetPosition(_ballStartPosition);
  ball->SetVelocity(VEC_ZERO);
  ball->SetAngularVelocity(VEC_ZERO);
  Object& ballObject = ball->GetObject();
  // A ball without a child has been put back all the same; it only misses the growing effect.
  if (ballObject.ChildCount() == 0) return;
  Object& model = ballObject.Child(0);
  // The child is scaled rather than the ball itself, whose own size stays as it was.
  model.SetLocalScale(VEC_ZERO);
  Tweens::Scale(model, 1, 1).SetEase(Ease::OutElastic);
}

// The falling block

void DesertBossButton::Describe(Type<DesertBossButton>& type) {
  using Self = DesertBossButton;
  type.Extends<PressurePlateEvents>()
      .Field("block", &Self::block, Required)
      .Field("disabledIndicator", &Self::disabledIndicator)
      .Field("soundEvent", &Self::soundEvent)
      .Operation("OnHammerImpact", &Self::OnHammerImpact)
      .With(RemoteCall("DesertBossButtonRPC", &Self::DesertBossButtonRPC));
}

void DesertBossButton::OnStart() {
  if (disabledIndicator) disabledIndicator->SetEnabled(false);
}

// The block's own animation serves as the lock: the plate is refused until it has finished.
bool DesertBossButton::CanBeActivated() const { return !block->IsPlaying(); }

void DesertBossButton::OnPressurePlateActivated(PlayerControllerBase& activatorPlayer) {
  if (!activatorPlayer.IsLocalPlayer() || block->IsPlaying()) return;
  // The call goes to this client as well, so the block falls here by the same path as everywhere
  // else. If no view is found, nothing falls.
  if (NetView* view = GetObject().GetInParents<NetView>())
    view->Rpc(RpcTarget::All, &DesertBossButton::DesertBossButtonRPC);
}

void DesertBossButton::DesertBossButtonRPC() {
  // Stopped first so that the fall starts from the beginning, even if the call arrives while this
  // client's block is still playing.
  block->Stop();
  block->Play();
  // An older routine still waiting or fading would switch the indicator off in the middle of the
  // new fall.
  QELUtils::TryStopRoutine(_disabledRoutine);
  _disabledRoutine = StartRoutine(ShowDisabled());
}

/// Dark while the block is down, fading out in its last quarter second.
Routine DesertBossButton::ShowDisabled() {
  constexpr float FADE_TIME = 0.25f;
  constexpr float ALPHA = 0.75f;
  if (!disabledIndicator) co_return;
  disabledIndicator->SetEnabled(true);
  disabledIndicator->SetTint(Color(0, 0, 0, ALPHA));
  co_await Seconds(blockAnimationDuration - FADE_TIME);
  for (float t = 0; t < FADE_TIME; t += Time::Delta()) {
    // The alpha falls by 4 a second from 0.75, so it reaches 0 after 0.1875 seconds, and the clamp
    // holds it there for the rest of the quarter second.
    disabledIndicator->SetTint(Color(0, 0, 0, Clamp01(ALPHA - 4 * t)));
    co_await NextFrame();
  }
  disabledIndicator->SetEnabled(false);
}

// Registered as an operation under its own name, apart from the plate's hooks, so the sound and
// the shake can be timed to the impact rather than to the press.
void DesertBossButton::OnHammerImpact() {
  if (audioManager) audioManager->CreateSoundEvent(soundEvent, block->GetObject().Position());
  if (cameraManager) cameraManager->ShakeScreen(0.5f, 0.4f);
}

}  // namespace Qel
