/*
 * Runs the win, failure and send-back rules of the mission layouts. Reaching the finish or passing
 * the last ring calls `WinMission`, while a race or egg hunt that runs out of time sets the bear's
 * health to zero. Falls, fences and plane landings go through `SendBack`, which gives
 * `TeleportManager` a delayed teleport and a callback for what must wait until the bear is back.
 * `localPlayer` may be null, so it is checked before use. Both ring goals count progress in
 * `_currentRing` and light their child rings through `RingLook`, so the order of the children is
 * the order of the course.
 */
#include "game/levels/missions/MissionGoals.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/motor/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/GameLayers.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/TeleportManager.h"
#include "game/core/flow/TimerManager.h"
#include "game/levels/missions/MissionController.h"
#include "game/player/PlayerBearController.h"
#include "game/world/vehicles/CarVehicleBase.h"
#include "game/world/vehicles/PaperPlane.h"
#include "game/world/water/WaterController.h"

namespace Qel {
namespace {

constexpr float BARRIER_DELAY = 0.2f;      // seconds
constexpr float CAR_SIDE_OFFSET = 5;       // to the left of the start
constexpr float STEP_FOR_HISTORY = 0.15f;  // squared distance between two recorded positions
// Compared with a squared length, so 10 means an egg within about 3.16 units of the bear.
constexpr float EGG_REACH = 10;            // squared
constexpr int FOLLOWER_OFFSETS[EggHunt::EGGS_TO_FIND] = {2, 4, 6};  // entries behind the bear
constexpr float FLOOD_START_DELAY = 0.5f;

bool IsMissionOver() {
  return MissionController::instance && MissionController::instance->MissionEnded();
}

bool IsTeleporting() {
  return TeleportManager::instance && TeleportManager::instance->IsTeleporting();
}

/// Behind a wipe, at the cost of a hit; `arrive` runs once the bear is back at the spawn.
void SendBack(PlayerBearController& bear, float delay, std::function<void()> arrive) {
  if (!TeleportManager::instance) return;
  TeleportParameters parameters = TeleportParameters::AnimationOnly(
      Ref(&bear), [bear = Ref(&bear), arrive = std::move(arrive)] {
        // The callback runs later, when the bear may be gone, so it holds a `Ref` and checks it
        // again. The position is reset before `arrive`, because the camera code run there reads
        // where the bear now stands.
        if (!bear) return;
        bear->ResetPosition();
        arrive();
      });
  parameters.dealDamageOnTeleport = true;
  TeleportManager::instance->TeleportPlayerDelayed(delay, std::move(parameters));
}

/// In degrees, from 0 up to 360.
float Wrap360(float degrees) { return degrees - 360 * std::floor(degrees / 360); }

void CenterCamera() {
  if (const auto& cameraManager = QelBehaviour::cameraManager)
    cameraManager->playerCameraController->CenterCamera();
}

}  // namespace

// The finish and the fences

void RuzazivivTrigger::Describe(Type<RuzazivivTrigger>& type) { type.Extends<PlayerTrigger>(); }

void RuzazivivTrigger::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (enteringPlayer.IsLocalPlayer() && MissionController::instance)
    MissionController::instance->WinMission();
}

void MissionDeathTrigger::Describe(Type<MissionDeathTrigger>& type) {
  type.Extends<PlayerTrigger>();
}

void MissionDeathTrigger::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  // Entering again while a teleport is under way is ignored, so one fall is not charged twice.
  if (!enteringPlayer.IsLocalPlayer() || !localPlayer || IsTeleporting()) return;
  SendBack(*localPlayer, 0, CenterCamera);
}

void VirtualBarrier::Describe(Type<VirtualBarrier>& /*type*/) {}

void VirtualBarrier::OnStep() {
  PlayerBearController* bear = localPlayer;
  // The freeze set below also ends this check on the following steps, so the barrier asks for only
  // one teleport while its 0.2 second delay runs.
  if (!bear || bear->IsFrozen() || !GameManager::canPause || IsTeleporting() || IsMissionOver())
    return;
  const Object* ground = bear->GetGroundObject();
  // Only direct children of this object count as the fence; ground nested deeper does not send the
  // bear back.
  if (!ground || ground->Parent() != &GetObject()) return;
  bear->FreezePlayer(true);
  SendBack(*bear, BARRIER_DELAY, [bear = Ref(bear)] {
    bear->FreezePlayer(false);
    // Places the camera behind the bear's new position, on the side away from where it faces.
    if (const auto& cameraManager = QelBehaviour::cameraManager)
      cameraManager->playerCameraController->SetCameraPos(bear->GetPosition() -
                                                          bear->GetObject().Forward());
  });
}

// The egg hunt

void EggHunt::Describe(Type<EggHunt>& type) {
  type.Field("historySize", &EggHunt::historySize)
      .Field("followEggs", &EggHunt::followEggs, Required)
      .Field("ruzazivivTrigger", &EggHunt::ruzazivivTrigger, Required);
}

void EggHunt::OnStart() {
  // The farthest follower looks 6 entries back, so the size is raised to at least 7. That keeps
  // `historyIndex + historySize - offset` above zero even at index 0; a configured 4 becomes 7.
  historySize = std::max(historySize, FOLLOWER_OFFSETS[EGGS_TO_FIND - 1] + 1);
  const Vec3 start = localPlayer ? localPlayer->GetPosition() : GetObject().Position();
  // Filling every slot with the start gives the followers and the first distance check a real
  // position before the bear has moved.
  playerPosHistory.assign(historySize, start);
  // The eggs to find change from one hunt to the next.
  while (GetObject().ChildCount() > EGGS_TO_FIND) {
    DestroyImmediately(GetObject().Child(Chance().Range(0, GetObject().ChildCount())));
  }
  if (TimerManager::instance) {
    TimerManager::instance->SetCountDown(true);
    TimerManager::instance->SetTimer(DURATION);
  }
  ruzazivivTrigger->SetEnabled(false);
}

void EggHunt::OnStep() {
  if (!localPlayer) return;
  const Vec3 position = localPlayer->GetPosition();
  // `historyIndex` is the slot to write next, so the newest entry lies one before it. Adding the
  // size first avoids a negative index: at index 0 of 16 this reads slot 15.
  const Vec3 last = playerPosHistory[(historyIndex + historySize - 1) % historySize];
  // Recording by distance rather than by time keeps the trail in place when the bear stands still,
  // so the followers do not close in on it.
  if (glm::dot(position - last, position - last) < STEP_FOR_HISTORY) return;
  playerPosHistory[historyIndex] = position;
  historyIndex = (historyIndex + 1) % historySize;
}

void EggHunt::OnTriggerEnter(Collider& other) {
  // This also runs on every trigger stay, so the count check is what stops a fourth egg from
  // asking for a follower that has no offset.
  if (!other.GetObject().HasTag("Player") || eggCount >= EGGS_TO_FIND || !localPlayer) return;
  const Vec3 bear = localPlayer->GetPosition();
  for (Object* egg : GetObject().Children()) {
    const Vec3 offset = egg->Position() - bear;
    // The collider that was touched does not say which egg it belongs to, so the eggs are searched
    // by distance to the bear.
    if (glm::dot(offset, offset) >= EGG_REACH) continue;
    Object& follower = followEggs->Child(eggCount++);
    follower.SetPosition(egg->Position());
    follower.SetActive(true);
    DestroyImmediately(*egg);
    // At most one egg is taken per call. Leaving here also keeps the loop from going on over
    // children after one has been destroyed.
    break;
  }
  if (eggCount == EGGS_TO_FIND) ruzazivivTrigger->SetEnabled(true);
}

void EggHunt::OnFrame() {
  if (!localPlayer) return;
  if (TimerManager::instance && TimerManager::instance->GetTimer() <= 0 && !IsMissionOver()) {
    localPlayer->SetHealth(0);
    return;
  }
  // The share of the remaining way covered this frame: about 0.1 at 60 frames a second. Clamping
  // at 1 makes a frame longer than a sixth of a second land on the target instead of overshooting
  // it.
  const float pull = std::clamp(6 * Time::Delta(), 0.0f, 1.0f);
  for (int i = 0; i < EGGS_TO_FIND && i <= eggCount && i < followEggs->ChildCount(); ++i) {
    const int offset = FOLLOWER_OFFSETS[i];
    Vec3 target = playerPosHistory[(historyIndex + historySize - offset) % historySize];
    // On the ground the followers hop between 0.3 and 1 above the recorded path. Adding the offset
    // to the phase keeps them from hopping in unison.
    if (localPlayer->IsGrounded())
      target.y += 1 - 0.7f * std::abs(std::sin(6 * Time::Now() + static_cast<float>(offset)));
    Object& follower = followEggs->Child(i);
    follower.SetPosition(Lerp(follower.Position(), target, pull));
  }
}

// Rings

void RingLook::Switch(Object& ring, bool on) const {
  if (Collider* collider = ring.Get<Collider>()) collider->SetEnabled(on);
  const std::shared_ptr<Material>& material = on ? activeMaterial : inactiveMaterial;
  if (Renderer* renderer = ring.GetInChildren<Renderer>(); renderer && material)
    renderer->SetMaterial(material);
  // A ring can be switched again before its last pop has ended, so the old tween is stopped before
  // a new one starts on the same scale.
  Tweens::Kill(ring);
  // Copied to a local because `Look()` returns a temporary, which is gone by the time the
  // completion callback runs. The pop is measured from this resting scale, not the current one, so
  // interrupted pops do not add up.
  const float scale = ringScale;
  Tweens::Scale(ring, 1.5f * scale, 0.25f)
      .SetEase(Ease::OutCubic)
      .OnComplete(&ring,
                  [&ring, scale] { Tweens::Scale(ring, scale, 0.5f).SetEase(Ease::InCubic); });
}

void RaceRings::Describe(Type<RaceRings>& type) {
  type.Field("inactiveMaterial", &RaceRings::inactiveMaterial)
      .Field("activeMaterial", &RaceRings::activeMaterial)
      .Field("playerStartPos", &RaceRings::playerStartPos, Required)
      .Field("ruzaziviv", &RaceRings::ruzaziviv, Required);
}

void RaceRings::OnStart() {
  _currentRing = 0;
  // A level whose cars are all taken, or gone, still has a race: the bear runs it on foot.
  if (VehicleBase* car =
          VehicleBase::GetMostRecentAvailableVehicle(VehicleBase::VehicleType::Car)) {
    const Object& start = *playerStartPos;
    car->SetPositionAndRotation(start.Position() - start.Right() * CAR_SIDE_OFFSET,
                                start.Rotation());
  }
  // The clock must wait for the first ring; `PassRing` starts it.
  if (TimerManager::instance) TimerManager::instance->SetAutoStart(false);
  if (GetObject().ChildCount() > 0) _ringScale = GetObject().Child(0).LocalScale().x;
}

void RaceRings::OnFrame() {
  if (!localPlayer) return;
  Object& finish = ruzaziviv->GetObject();
  const float distance = glm::distance(finish.Position(), localPlayer->GetPosition());
  // The finish shrinks as the bear closes in: full scale 4 from 4 units away or more, 1 at 2
  // units, and 0.25 at 1 unit.
  finish.SetLocalScale(Vec3(std::min(distance * distance, 16.0f) * 0.25f));
  // Rings stop counting at 70 seconds but the bear is killed only at 72.5, so for the last 2.5
  // seconds the race can no longer be won.
  if (TimerManager::instance && TimerManager::instance->GetTimer() >= TIME_LIMIT &&
      !IsMissionOver())
    localPlayer->SetHealth(0);
}

bool RaceRings::CountsAsRacer(const Collider& other) const {
  const Object& object = other.GetObject();
  if (object.HasTag("Player")) return true;
  if (!object.HasTag("Vehicle")) return false;
  const auto* car = object.GetInParents<CarVehicleBase>();
  // An empty car pushed through a ring does not count; somebody must be driving it.
  return car && car->IsAnyPlayerDriving();
}

void RaceRings::OnTriggerEnter(Collider& other) {
  const float timer = TimerManager::instance ? TimerManager::instance->GetTimer() : 0;
  if (timer >= LAST_COUNTED_SECOND || !CountsAsRacer(other)) return;
  // Ring 0 is lit a second time as the finish, so this must be tested before `PassRing`, which
  // would otherwise ask for a child past the end.
  if (_lastRing) {
    if (MissionController::instance) MissionController::instance->WinMission();
    return;
  }
  PassRing();
}

// With three rings, the passes light ring 1, then ring 2, then ring 0 again with `_lastRing` set;
// the fourth pass wins. `_currentRing` is never set back during a race, so the clock and the start
// animation are triggered once.
void RaceRings::PassRing() {
  Object& root = GetObject();
  if (_currentRing == 0) {
    ruzaziviv->Play("Start");
    if (TimerManager::instance) TimerManager::instance->StartTimer();
  }
  Look().Switch(root.Child(_currentRing), false);
  ++_currentRing;
  if (_currentRing < root.ChildCount()) return Look().Switch(root.Child(_currentRing), true);
  _lastRing = true;
  Look().Switch(root.Child(0), true);
}

void PlaneRings::Describe(Type<PlaneRings>& type) {
  type.Extends<PlayerTrigger>()
      .Field("inactiveMaterial", &PlaneRings::inactiveMaterial)
      .Field("activeMaterial", &PlaneRings::activeMaterial)
      .Field("plane", &PlaneRings::plane, Required)
      .Field("walkableArea", &PlaneRings::walkableArea);
}

void PlaneRings::OnStart() {
  _currentRing = 0;
  if (GetObject().ChildCount() > 0) _ringScale = GetObject().Child(0).LocalScale().x;
}

// Reads `localPlayer` without a check, so the caller must have ruled out null. Water and a ledge
// grab count as landing even without ground underfoot, while standing on something in the vehicle
// layer does not.
bool PlaneRings::HasLanded() const {
  const PlayerBearController& bear = *localPlayer;
  // A bear just moved somewhere has not yet felt for the ground there.
  if (bear.motor && bear.motor->IsFreshlyPlaced()) return false;
  if (bear.IsInWater() || bear.IsInState(PlayerStateType::LedgeGrab)) return true;
  const Object* ground = bear.IsGrounded() ? bear.GetGroundObject() : nullptr;
  return ground && ground->Layer() != LAYER_VEHICLE;
}

void PlaneRings::OnStep() {
  // `HasLanded` comes last because it relies on the null check at the front.
  if (!localPlayer || IsTeleporting() || (plane && plane->IsAnyPlayerDriving()) ||
      walkableArea.Contains(localPlayer->GetPosition()) || IsMissionOver() || !HasLanded())
    return;
  localPlayer->FreezePlayer(true);
  SendBack(*localPlayer, 0, [rings = Ref(this)] {
    if (localPlayer) localPlayer->FreezePlayer(false);
    CenterCamera();
    // The rings may have been destroyed by the time the teleport arrives, hence the `Ref` and the
    // check.
    if (rings) rings->ResetRings();
  });
}

void PlaneRings::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (!enteringPlayer.IsLocalPlayer()) return;
  Object& root = GetObject();
  // Kept before the index moves on, since the boost points from this ring to the next.
  const Vec3 passed = root.Child(_currentRing).Position();
  Look().Switch(root.Child(_currentRing), false);
  ++_currentRing;
  if (_currentRing < root.ChildCount()) {
    Object& next = root.Child(_currentRing);
    Look().Switch(next, true);
    const Vec3 way = glm::normalize(next.Position() - passed);
    const Vec3 angles = EulerAngles(LookRotation(way));
    // Angles are brought into one turn first: -10 becomes 350, and 370 becomes 10.
    if (plane) plane->Boost({Wrap360(angles.x), Wrap360(angles.y)});
  } else if (MissionController::instance) {
    MissionController::instance->WinMission();
  }
  ForgetPlayers();
}

void PlaneRings::ResetRings() {
  Object& root = GetObject();
  // After the last ring `_currentRing` equals the child count, so there is no lit ring to switch
  // off.
  if (_currentRing < root.ChildCount()) Look().Switch(root.Child(_currentRing), false);
  _currentRing = 0;
  if (root.ChildCount() > 0) Look().Switch(root.Child(0), true);
}

// The flood

void Flooding::Describe(Type<Flooding>& type) {
  type.Field("waterHeight", &Flooding::waterHeight)
      .Field("waterObject", &Flooding::waterObject, Required)
      .Field("drownSpeed", &Flooding::drownSpeed)
      .Field("maxHeight", &Flooding::maxHeight)
      .Field("drownMeter", &Flooding::drownMeter)
      .Field("cratesHolder", &Flooding::cratesHolder);
}

void Flooding::OnStart() {
  if (cameraManager) cam = &cameraManager->mainCamera->GetObject();
  drownColor = {0, 0.7f, 1, 0};
  // Resting heights are stored in child order and matched by index in `OnStep`, so the crates must
  // keep their order while the level runs.
  cratesHeight.clear();
  if (cratesHolder)
    for (const Object* crate : cratesHolder->Children())
      cratesHeight.push_back(crate->Position().y);
  if (drownMeter && drownMeter->GetObject().ChildCount() > 0)
    drownParticles = drownMeter->GetObject().Child(0).Get<ParticleSystem>();
}

bool Flooding::ShouldStart() const {
  return !CinematicManager::IsCinematicRunning() && localPlayer && localPlayer->IsMoving() &&
         Time::SinceLoad() > FLOOD_START_DELAY;
}

// Leaving the water is not enough to be safe: the bear must also stand on dry ground, so jumping
// out does not stop the drowning. At the default speed the amount rises 0.75 a second, giving a
// first hit after about 1.3 seconds and later ones about 1.1 seconds apart, as it restarts from
// 0.2.
void Flooding::Drown(float deltaTime) {
  if (playerSafe) {
    if (localPlayer->IsInWater()) playerSafe = false;
    if (drownAmount > 0) drownAmount -= drownSpeed * deltaTime;
  } else {
    drownAmount += 1.5f * drownSpeed * deltaTime;
    if (localPlayer->IsGrounded() && !localPlayer->IsInWater()) playerSafe = true;
  }
  if (drownAmount > DROWN_LIMIT) {
    localPlayer->DamagePlayer(nullptr);
    localPlayer->StopVelocity();
    drownAmount = DROWN_AFTER_HIT;
  }
}

void Flooding::OnFrame() {
  // Once true this stays true, so stopping again does not halt the flood.
  if (!started) started = ShouldStart();
  if (!started || !localPlayer) return;
  Drown(Time::Delta());
  // The sine makes the rise surge between 0.15 and 0.45 units a second, 0.3 on average. From -0.5
  // to 19.5 takes about 67 seconds.
  if (waterHeight < maxHeight) waterHeight += 0.15f * (std::sin(Time::Now()) + 2) * Time::Delta();
}

void Flooding::OnStep() {
  Object& water = waterObject->GetObject();
  Vec3 place = water.LocalPosition();
  place.y = waterHeight;
  water.SetLocalPosition(place);
  waterObject->UpdateBounds();
  if (!cratesHolder) return;
  // `waterHeight` is local to the parent, but crates are compared in world space, so the surface
  // is read back after the move.
  const float surface = water.Position().y;
  const std::vector<Object*> crates = cratesHolder->Children();
  for (size_t i = 0; i < crates.size() && i < cratesHeight.size(); ++i) {
    // A crate stays put until the surface passes its resting height, and from then on bobs 0.2
    // above and below the surface.
    if (cratesHeight[i] >= surface) continue;
    Vec3 position = crates[i]->Position();
    position.y = surface + 0.2f * std::sin(3 * Time::Now());
    crates[i]->SetPosition(position);
  }
}

void Flooding::OnLateFrame() {
  if (!drownMeter || !cam) return;
  Object& meter = drownMeter->GetObject();
  meter.SetPosition(cam->Position() + cam->Forward());
  meter.SetRotation(cam->Rotation());
  Color tint = drownColor;
  tint.a = drownAmount;
  drownMeter->SetTint(tint);
  if (drownParticles) drownParticles->rate = 50 * drownAmount;
}

// Electric water

void ElectricWater::Describe(Type<ElectricWater>& type) {
  type.Field("electricityHeight", &ElectricWater::electricityHeight)
      .Field("trails", &ElectricWater::trails, Required);
}

void ElectricWater::OnFrame() {
  // With time stopped or almost stopped, as in a pause, the sparks hold still.
  if (Time::Scale() <= 0.1f || !localPlayer) return;
  const Vec3 bear = localPlayer->GetPosition();
  for (Object* trail : trails->Children()) {
    const auto around = [&](float value) {
      // Clamping keeps the sparks in the basin when the bear is near its edge: at x = 20, an
      // offset of -15 gives 5, which becomes 15.
      return std::clamp(value + static_cast<float>(Chance().Range(-20, 20)), LOW, HIGH);
    };
    trail->SetPosition({around(bear.x), electricityHeight, around(bear.z)});
    trail->SetRotation(Euler(0, static_cast<float>(Chance().Range(0, 360)), 0));
  }
}

}  // namespace Qel
