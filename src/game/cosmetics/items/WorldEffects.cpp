/*
 * Runs the item effects that act on the world, the screen or other objects instead of just hanging
 * on the bear. Putting an item on is where most of them take hold: they move objects out of the
 * model, subscribe to events or set a flag on the player, and the frame and step methods then work
 * from what was stored. Taking the item off undoes this, and OnDestroy repeats the undoing for a
 * bear that goes while still wearing it. Both may run for one item, so the clean-up has to bear
 * being called twice. References to bears, players and bodies are tested before use, since these
 * can go first.
 */
#include "game/cosmetics/items/WorldEffects.h"

#include "engine/base/Random.h"
#include "engine/content/Assets.h"
#include "engine/net/Net.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/effects/TrailRenderer.h"
#include "engine/world/Type.h"
#include "game/core/PostProcessingManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/BearAnimationEvents.h"
#include "game/player/looks/CharacterRenderersController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/world/vehicles/CarVehicleArcadeController.h"
#include "game/world/vehicles/VehicleBase.h"
#include "game/world/vehicles/VehicleReplacer.h"

namespace Qel {
namespace {

constexpr float BALL_RAY_LENGTH = 1;
constexpr float TUMBLEWEED_RAY_HEIGHT = 5;
constexpr float TUMBLEWEED_RAY_LENGTH = 20;
constexpr float TUMBLEWEED_SHRUNK = 0.1f;
constexpr float TUMBLEWEED_SCALE_TIME = 0.5f;
constexpr float TUMBLEWEED_WIND_SPEED = 5;
constexpr float FOOTPRINT_SIDE = 0.18f;
constexpr float BOARD_SLIDE_TIME = 0.2f;
constexpr int VEHICLE_REPLACE_FRAMES = 2;

/// Takes an object out of the model to the world's origin, upright.
void TakeOutOfModel(Object& part) {
  // Once it has no parent, the part no longer goes when the model does. Whoever calls this must
  // destroy it both when the item comes off and in OnDestroy.
  part.SetParent(nullptr);
  part.SetPose(VEC_ZERO, NO_ROTATION);
}

// Emptying the reference makes a second call harmless, as when OnDestroy follows the taking off.
void DestroyIfAlive(Ref<Object>& part) {
  if (part) Destroy(*part);
  part = nullptr;
}

}  // namespace

// Dust

void GroundParticlesSpawner::OnStart() {
  _particleSystem = GetObject().GetInChildren<ParticleSystem>(Inactive::Include);
  // The authored rate is kept here because OnLateFrame overwrites it with 0 while the local player
  // is off the ground, and needs it back on landing.
  if (_particleSystem) _particleAmount = _particleSystem->rateOverDistance;
}

/// The local player's footing decides for every wearer.
void GroundParticlesSpawner::OnLateFrame() {
  if (!localPlayer) return;
  if (_particleSystem) {
    _particleSystem->rateOverDistance = localPlayer->IsGrounded() ? _particleAmount : 0;
  }
  // Climbs three parents in all, one here and two in the loop: the item's root, what the root
  // hangs on, then the bear. If the chain ends sooner, the pose is left alone.
  Object* bear = GetObject().Parent();
  for (int level = 1; bear && level < 3; ++level) bear = bear->Parent();
  if (bear) GetObject().SetPose(bear->Position(), NO_ROTATION);
}

// Balls from a hat

void SpawnerHat::Describe(Type<SpawnerHat>& type) {
  type.Field("spawnedObject", &SpawnerHat::spawnedObject, Required)
      .Field("ballHolder", &SpawnerHat::ballHolder, Required)
      .Field("maxBallCount", &SpawnerHat::maxBallCount)
      .Field("minDistBetweenSpawns", &SpawnerHat::minDistBetweenSpawns);
}

void SpawnerHat::OnCosmeticEquiped(CosmeticEventData eventData) {
  // Bears that are not players drop no balls. An item whose holder was destroyed by an earlier
  // taking off also stops here.
  if (!eventData.bear || !eventData.bear->IsPlayer() || !ballHolder) return;
  _lastSpawnPos = GetObject().Position();
  TakeOutOfModel(*ballHolder);
  _isActive = true;
  SpawnBall();
}

void SpawnerHat::OnCosmeticUnequiped(CosmeticEventData) {
  _isActive = false;
  DestroyIfAlive(ballHolder);
}

void SpawnerHat::OnDestroy() { DestroyIfAlive(ballHolder); }

void SpawnerHat::OnFrame() {
  // The distance is a straight line from the last ball, not the path walked. With the default of
  // 20, a ball comes once the hat is more than about 4.5 units away, as 4.5 squared is just over
  // 20.
  if (_isActive && SqrLength(GetObject().Position() - _lastSpawnPos) > minDistBetweenSpawns) {
    SpawnBall();
  }
}

int SpawnerHat::BallCount() const { return ballHolder ? ballHolder->ChildCount() : 0; }

void SpawnerHat::SpawnBall() {
  if (!localPlayer || !ballHolder || !spawnedObject) return;
  const Object& hat = GetObject();
  const Vec3 origin = hat.Position() + VEC_UP;
  Object& ball =
      Instantiate(*spawnedObject, origin + hat.Forward() * 0.5f, hat.Rotation(), ballHolder.Get());
  // Whole numbers divided by ten give a sideways speed in tenths, between -1 and 1.
  const float sideways = static_cast<float>(Chance().Range(-10, 10)) / 10;
  Vec3 velocity = hat.Rotation() * Vec3(sideways, 2, 15);
  // If something solid lies within one unit ahead, the velocity is mirrored off its surface, so
  // that the ball isn't thrown into a wall. Against a wall with normal (0, 0, -1), a velocity of
  // (0, 2, 15) has a dot product of -15 and becomes (0, 2, -15).
  if (const auto hit = Physics::Raycast(origin, velocity, BALL_RAY_LENGTH,
                                        localPlayer->GetGroundLayers(), Triggers::Ignore)) {
    velocity -= 2 * Dot(velocity, hit->normal) * hit->normal;
  }
  if (auto* body = ball.Get<Rigidbody>()) body->SetVelocity(velocity);
  _lastSpawnPos = hat.Position();
  // Each call adds one ball, so removing one is enough to hold the limit: with 20 allowed, the
  // 21st makes the first child go. Destroying it at once keeps BallCount true straight away.
  if (ballHolder->ChildCount() > maxBallCount) DestroyImmediately(ballHolder->Child(0));
}

// Tumbleweeds

void TumbleweedSpawner::Describe(Type<TumbleweedSpawner>& type) {
  type.Field("tumbleweedHolder", &TumbleweedSpawner::tumbleweedHolder, Required)
      .Field("windDirection", &TumbleweedSpawner::windDirection)
      .Field("tumbleweedScaleFactor", &TumbleweedSpawner::tumbleweedScaleFactor)
      .Field("spawnLayer", &TumbleweedSpawner::spawnLayer)
      .Field("spawnDistance", &TumbleweedSpawner::spawnDistance)
      .Field("destroyDistance", &TumbleweedSpawner::destroyDistance);
}

void TumbleweedSpawner::OnCosmeticEquiped(CosmeticEventData) {
  if (!IsActiveAndEnabled() || !tumbleweedHolder) return;
  _ballCount = tumbleweedHolder->ChildCount();
  TakeOutOfModel(*tumbleweedHolder);
  _sqrDestroyDistance = destroyDistance * destroyDistance;
  _spawnLayers = localPlayer ? localPlayer->GetGroundLayers() : LayerMask::All();
  // Both lists must have their full size before the loop, since SpawnNewBall writes to the
  // respawning states by index. A child without a Rigidbody leaves an empty entry, which OnStep
  // passes over.
  _ballRigidbodies.assign(_ballCount, nullptr);
  _ballRespawningStates.assign(_ballCount, false);
  for (int i = 0; i < _ballCount; ++i) {
    Object& weed = tumbleweedHolder->Child(i);
    _ballRigidbodies[i] = weed.Get<Rigidbody>();
    weed.SetLayer(spawnLayer);
    // At first the weeds may land on any side of the wearer, hence 180 degrees either way. Later
    // ones come within 45 degrees of straight ahead.
    if (_ballRigidbodies[i]) SpawnNewBall(*_ballRigidbodies[i], i, 180);
  }
}

void TumbleweedSpawner::OnCosmeticUnequiped(CosmeticEventData) {
  DestroyIfAlive(tumbleweedHolder);
  // With the lists empty OnStep has nothing to push, and a tween that still finishes finds its
  // index out of range and leaves the states alone.
  _ballRigidbodies.clear();
  _ballRespawningStates.clear();
}

void TumbleweedSpawner::OnDestroy() { DestroyIfAlive(tumbleweedHolder); }

// Picks a random direction within randomAngle of the item's forward, looks for ground there, then
// shrinks the weed, moves it while it is small and grows it again. The move happens in the first
// tween's callback, so the weed stays where it was for the first half second.
void TumbleweedSpawner::SpawnNewBall(Rigidbody& ball, int ballIndex, float randomAngle) {
  const Object& item = GetObject();
  const Vec3 ahead = WithY(item.Forward(), 0);
  const float turn = Chance().Range(-randomAngle, randomAngle);
  const Vec3 direction = Euler(0, turn, 0) * ahead;
  // The ray starts 5 units above the item's height and is 20 long, so it finds ground from 5 above
  // to 15 below the wearer.
  const Vec3 above = item.Position() + direction * spawnDistance + VEC_UP * TUMBLEWEED_RAY_HEIGHT;
  const auto hit =
      Physics::Raycast(above, -VEC_UP, TUMBLEWEED_RAY_LENGTH, _spawnLayers, Triggers::Ignore);
  // Without ground the state is not set, so OnStep tries again at the next step with another
  // random direction as long as the weed is too far away.
  if (!hit) return;
  // Set before the tweens start, or OnStep would find the weed still far away at the next step and
  // start all over again.
  _ballRespawningStates[ballIndex] = true;
  Object& weed = ball.GetObject();
  Tweens::Kill(weed);
  // The callback holds a reference that can be tested instead of a bare pointer, because the weed
  // may be destroyed while it shrinks.
  const Ref<Rigidbody> body = ball;
  // One unit out from the surface, along its normal, so that the weed does not appear sunk in the
  // ground.
  const Vec3 place = hit->point + hit->normal;
  Tweens::Scale(weed, TUMBLEWEED_SHRUNK, TUMBLEWEED_SCALE_TIME).OnComplete(this, [=, this] {
    if (!body) return;
    Object& shown = body->GetObject();
    shown.SetPosition(place);
    // Speed and spin from the old place are dropped. The wind's height is flattened out, so the
    // default (0, 0, 1) starts the weed at (0, 0, 5).
    body->SetVelocity(WithY(windDirection, 0) * TUMBLEWEED_WIND_SPEED);
    body->SetAngularVelocity(VEC_ZERO);
    Tweens::Scale(shown, tumbleweedScaleFactor, TUMBLEWEED_SCALE_TIME)
        .OnComplete(this, [this, ballIndex] {
          if (ballIndex < static_cast<int>(_ballRespawningStates.size())) {
            // Cleared after the weed has fully grown, about a second after the start. Until then
            // its distance is not tested.
            _ballRespawningStates[ballIndex] = false;
          }
        });
  });
}

void TumbleweedSpawner::OnStep() {
  const Vec3 here = GetObject().Position();
  for (int i = 0; i < static_cast<int>(_ballRigidbodies.size()); ++i) {
    Rigidbody* ball = _ballRigidbodies[i].Get();
    if (!ball) continue;
    ball->AddForce(windDirection, ForceMode::Acceleration);
    // Squared lengths are compared, which saves a root: the default distance of 40 is tested as
    // 1600.
    if (!_ballRespawningStates[i] &&
        SqrLength(ball->GetObject().Position() - here) > _sqrDestroyDistance) {
      SpawnNewBall(*ball, i, 45);
    }
  }
}

// Footprints

void SpecialFootstepFX::Describe(Type<SpecialFootstepFX>& type) {
  type.Field("footstepFx", &SpecialFootstepFX::footstepFx, Required);
}

void SpecialFootstepFX::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (!eventData.bear) return;
  Object& bear = eventData.bear->GetObject();
  if (auto* steps = bear.Get<BearAnimationEvents>()) {
    // The bear's object is kept so that StopListening can find the same event source again, and
    // can tell when the bear has gone.
    _steps = bear;
    steps->footstepEvent.Subscribe(this, &SpecialFootstepFX::SpawnFootstepFx);
  }
  // Leaves a pair of prints at once, 0.18 units to the right and left of the bear, so the effect
  // shows before the first step is taken.
  for (const float side : {FOOTPRINT_SIDE, -FOOTPRINT_SIDE}) {
    SpawnFootstepFx(bear.Position() + bear.Rotation() * Vec3(side, 0, 0));
  }
}

void SpecialFootstepFX::OnCosmeticUnequiped(CosmeticEventData) { StopListening(); }
void SpecialFootstepFX::OnDestroy() { StopListening(); }

void SpecialFootstepFX::StopListening() {
  if (_steps) {
    if (auto* steps = _steps->Get<BearAnimationEvents>()) steps->footstepEvent.Unsubscribe(this);
  }
  _steps = nullptr;
}

/// The effect goes by itself.
void SpecialFootstepFX::SpawnFootstepFx(Vec3 footstepPos) {
  if (footstepFx) Instantiate(*footstepFx, footstepPos, NO_ROTATION);
}

// A ribbon

void SpeedrunTrail::Describe(Type<SpeedrunTrail>& type) {
  type.Field("trailRenderer", &SpeedrunTrail::trailRenderer, Required);
}

void SpeedrunTrail::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (!eventData.bear || !trailRenderer) return;
  // Under the bear's own object the ribbon no longer belongs to the item's model. _isDetached
  // records this, so that taking off and OnDestroy destroy it separately.
  trailRenderer->GetObject().SetParent(&eventData.bear->GetObject());
  _isDetached = true;
  if (PlayerBearController* player = eventData.bear->GetPlayer();
      player && player->networkPlayerController) {
    _networkPlayer = player->networkPlayerController;
    _networkPlayer->OnPlayerIdUpdated.Subscribe(this, &SpeedrunTrail::UpdateTrailColor);
    // The event reports later changes of the id, so the present one has to be applied by hand.
    UpdateTrailColor(_networkPlayer->playerId);
  }
  LevelLoader::OnLevelLoaded.Subscribe(this, &SpeedrunTrail::OnLevelLoaded);
}

void SpeedrunTrail::OnCosmeticUnequiped(CosmeticEventData) {
  if (_isDetached && trailRenderer) Destroy(trailRenderer->GetObject());
  StopListening();
}

void SpeedrunTrail::OnDestroy() {
  if (_isDetached && trailRenderer) Destroy(trailRenderer->GetObject());
  StopListening();
}

void SpeedrunTrail::StopListening() {
  if (_networkPlayer) _networkPlayer->OnPlayerIdUpdated.Unsubscribe(this);
  LevelLoader::OnLevelLoaded.Unsubscribe(this);
}

/// Offline the authored colours stay. The alpha of each end is kept.
void SpeedrunTrail::UpdateTrailColor(int slotID) {
  if (!QELSessionManager::IsOnline() || !trailRenderer) return;
  Gradient& gradient = trailRenderer->color;
  const Color color = QELMultiplayerManager::GetPlayerColor(slotID);
  // The new keys are worked out before they replace the old ones, so both ends are read from the
  // gradient as it was. A ribbon fading from alpha 1 to 0 still does so in the new colour, and
  // repeated calls keep the same ends. Keys in between are dropped.
  gradient.keys = {{0, color.WithAlpha(gradient.Evaluate(0).a)},
                   {1, color.WithAlpha(gradient.Evaluate(1).a)}};
}

void SpeedrunTrail::OnLevelLoaded(const std::string&) {
  // The bear is somewhere else after a load, and the old points would otherwise draw a ribbon
  // across the level to its new place.
  if (trailRenderer) trailRenderer->Clear();
}

// An outline

void OutlineCosmetic::Describe(Type<OutlineCosmetic>& type) {
  type.Field("outlineTemplate", &OutlineCosmetic::outlineTemplate, Required)
      .Field("materialLevels", &OutlineCosmetic::materialLevels);
}

void OutlineCosmetic::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (!eventData.bear || !outlineTemplate) return;
  _outlineObjects.clear();
  _bearCosmetics = eventData.bear;
  _bearCosmetics->onEquipmentChanged.Subscribe(this, &OutlineCosmetic::OnNewCosmeticEquipped);
  if (eventData.itemLevel > 1 && !materialLevels.empty()) {
    // Levels count from 1 and entries from 0, and levels beyond the list take its last material:
    // with two materials, level 5 gives min(2, 5) - 1 = 1. Level 1 keeps the template's own.
    const int entry = std::min(static_cast<int>(materialLevels.size()), eventData.itemLevel) - 1;
    outlineTemplate->SetMaterial(materialLevels[entry]);
  }
  outlineTemplate->GetObject().SetActive(false);
  // Rebuilding waits for the next OnFrame, so several changes of outfit in one frame cost a single
  // rebuild.
  _outlineNeedsRebuild = true;
}

void OutlineCosmetic::OnCosmeticUnequiped(CosmeticEventData) {
  ClearOutlines();
  if (_bearCosmetics) _bearCosmetics->onEquipmentChanged.Unsubscribe(this);
  _bearCosmetics = nullptr;
  _outlineNeedsRebuild = false;
}

/// The outlines hang under the bear's parts, which outlive the item.
void OutlineCosmetic::OnDestroy() {
  ClearOutlines();
  if (_bearCosmetics) _bearCosmetics->onEquipmentChanged.Unsubscribe(this);
}

void OutlineCosmetic::OnFrame() {
  // The flag is cleared before the work starts, so a change reported during the rebuild is kept
  // for the next frame.
  if (std::exchange(_outlineNeedsRebuild, false)) RebuildOutlines();
}

void OutlineCosmetic::OnNewCosmeticEquipped(CosmeticWithLevelV2, bool, Object*) {
  _outlineNeedsRebuild = true;
}

void OutlineCosmetic::RebuildOutlines() {
  ClearOutlines();
  if (!_bearCosmetics) return;
  for (Renderer* part : _bearCosmetics->GetObject().GetAllInChildren<Renderer>()) {
    // Skipping the tag keeps outlines from being outlined themselves. Parts that are switched off
    // or have no mesh would give nothing to draw round.
    if (part->GetObject().HasTag("Outline") || !part->IsEnabled() || !part->GetMesh()) continue;
    const std::shared_ptr<Material>& material = part->SharedMaterial();
    if (!material || QELUtils::IsTransparent(*material)) continue;
    AddOutlineToMesh(*part);
  }
}

void OutlineCosmetic::ClearOutlines() {
  // An outline may have gone already, along with the part it hung under. DestroyIfAlive accepts
  // the empty reference.
  for (Ref<Object>& outline : _outlineObjects) DestroyIfAlive(outline);
  _outlineObjects.clear();
}

void OutlineCosmetic::AddOutlineToMesh(Renderer& meshFilter) {
  Object& part = meshFilter.GetObject();
  Object& outline =
      Instantiate(outlineTemplate->GetObject(), part.Position(), part.Rotation(), &part);
  // As a child of the part, with a scale of one, the copy takes on the part's own scale and so
  // fits its mesh.
  outline.SetLocalScale(VEC_ONE);
  Renderer& drawn = outline.Require<Renderer>();
  drawn.SetMesh(meshFilter.GetMesh());
  outline.SetName(part.Name() + " outline");
  outline.SetActive(true);
  _outlineObjects.emplace_back(outline);
  if (_bearCosmetics && _bearCosmetics->characterRenderersController) {
    _bearCosmetics->characterRenderersController->AddRendererToPlayer(&drawn);
  }
}

// A screen filter

void SpecialFilter::Describe(Type<SpecialFilter>& type) {
  type.Field("lut", &SpecialFilter::lut, Required);
}

void SpecialFilter::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (!eventData.IsEquippedOnLocalPlayer() || !postProcessingManager) return;
  postProcessingManager->SetSpecialFilter(lut);
  _isApplied = true;
}

void SpecialFilter::OnCosmeticUnequiped(CosmeticEventData eventData) {
  if (!eventData.IsEquippedOnLocalPlayer() || !postProcessingManager) return;
  postProcessingManager->SetSpecialFilter(nullptr);
  _isApplied = false;
}

/// The local bear goes without taking the item off when the game leaves for the title.
void SpecialFilter::OnDestroy() {
  // The flag is set on the local player's item alone, so when another bear goes, its item leaves
  // the local player's filter in place.
  if (_isApplied && postProcessingManager) postProcessingManager->SetSpecialFilter(nullptr);
}

// A surfboard

void Surfboard::Describe(Type<Surfboard>& type) {
  type.Field("board", &Surfboard::board, Required)
      .Field("bodyOffset", &Surfboard::bodyOffset)
      .Field("surfPositionOffset", &Surfboard::surfPositionOffset);
}

void Surfboard::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (!eventData.bear || !board) return;
  _playerBody = eventData.bear->bodyTransform;
  _myPlayer = eventData.bear->GetPlayer();
  // Set even when there is no player, so that OnLateFrame holds the board on the back of a preview
  // bear too.
  _isSetup = true;
  if (!_myPlayer) return;
  if (_myPlayer->animController) _myPlayer->animController->isUsingSurfboard = true;
  Vec3 position;
  Quat rotation;
  GetBackPositionAndRotation(position, rotation);
  // Placed at once, so that the board isn't seen at its authored place before the first
  // OnLateFrame.
  board->SetPose(position, rotation);
}

void Surfboard::OnCosmeticUnequiped(CosmeticEventData) {
  if (_myPlayer && _myPlayer->animController) _myPlayer->animController->isUsingSurfboard = false;
  _isSetup = false;
}

void Surfboard::OnDestroy() {
  if (_myPlayer && _myPlayer->animController) _myPlayer->animController->isUsingSurfboard = false;
}

void Surfboard::GetBackPositionAndRotation(Vec3& position, Quat& rotation) const {
  // Falls back from the bear's body to the item's parent, and then to the item itself, so there is
  // something to measure from.
  const Object* body = _playerBody ? _playerBody.Get() : GetObject().Parent();
  if (!body) body = &GetObject();
  const Vec3 bottom = body->TransformPoint(bodyOffset);
  // The board runs one unit up the body and leans back by 0.1. For an upright body at the origin
  // facing +z, with no offset, the top is (0, 1, -0.1) and the board's centre (0, 0.5, -0.05).
  const Vec3 top = bottom + body->Up() - 0.1f * body->Forward();
  position = (bottom + top) / 2.0f;
  const Object* parent = GetObject().Parent();
  const Vec3 up = -(parent ? parent->Forward() : GetObject().Forward());
  // The board's forward axis runs along its length, from bottom to top, and its up axis points
  // away from the bear's back.
  rotation = LookRotation(top - bottom, up);
}

void Surfboard::GetSurfPositionAndRotation(Vec3& position, Quat& rotation) const {
  const Object* parent = GetObject().Parent();
  if (!parent) parent = &GetObject();
  position = parent->TransformPoint(surfPositionOffset);
  rotation = parent->Rotation();
}

void Surfboard::OnLateFrame() {
  if (!_isSetup || !board) return;
  Vec3 backPosition;
  Quat backRotation;
  GetBackPositionAndRotation(backPosition, backRotation);
  if (!_myPlayer) return board->SetPose(backPosition, backRotation);

  const bool isSwimming = _myPlayer->IsInState(PlayerStateType::SwimSurface);
  if (isSwimming != _lastSwimmingState) {
    // The old slide is stopped first, or two tweens would write the same field when the bear
    // leaves the water before the board has arrived.
    _boardInterpolator.Kill();
    _boardInterpolator = Tweens::Field(*this, _swimmingBoardInterpolation, isSwimming ? 1.0f : 0.0f,
                                       BOARD_SLIDE_TIME)
                             .SetEase(Ease::InOutCubic);
  }
  _lastSwimmingState = isSwimming;
  Vec3 surfPosition;
  Quat surfRotation;
  GetSurfPositionAndRotation(surfPosition, surfRotation);
  const float t = Clamp01(_swimmingBoardInterpolation);
  // Both poses are worked out again in each frame because the bear keeps moving, and the board is
  // blended between them: 0 is on the back, 1 under the bear.
  board->SetPose(backPosition + (surfPosition - backPosition) * t,
                 Slerp(backRotation, surfRotation, t));
}

// A vehicle of one's own

void VehicleSkinReplacerCosmetic::Describe(Type<VehicleSkinReplacerCosmetic>& type) {
  type.Field("newVehicleTemplate", &VehicleSkinReplacerCosmetic::newVehicleTemplate, Required)
      .Field("replaceArcadeVehicle", &VehicleSkinReplacerCosmetic::replaceArcadeVehicle);
}

void VehicleSkinReplacerCosmetic::OnCosmeticEquiped(CosmeticEventData eventData) {
  // The event data is copied into the callback, since it is needed again at each later load. A
  // load first clears the spawned flag, then tries again once the new level is there.
  LevelLoader::OnLevelLoaded.Subscribe(this, [this, eventData] { TryReplaceVehicle(eventData); });
  LevelLoader::OnStartLoadLevel.Subscribe(this, [this] { MarkVehicleNotSpawned(); });
  TryReplaceVehicle(eventData);
}

void VehicleSkinReplacerCosmetic::OnCosmeticUnequiped(CosmeticEventData) { StopListening(); }
void VehicleSkinReplacerCosmetic::OnDestroy() { StopListening(); }

void VehicleSkinReplacerCosmetic::StopListening() {
  LevelLoader::OnLevelLoaded.Unsubscribe(this);
  LevelLoader::OnStartLoadLevel.Unsubscribe(this);
}

void VehicleSkinReplacerCosmetic::TryReplaceVehicle(CosmeticEventData eventData) {
  if (!IsAlive() || _hasSpawnedVehicle || !eventData.bear) return;
  PlayerBearController* player = eventData.bear->GetPlayer();
  if (!player || !player->networkPlayerController) return;
  const NetView* view = player->networkPlayerController->FindView();
  // Net::Instantiate makes the vehicle for the whole room, so clients that don't own this player
  // must stop here, or the party would get several.
  if (!view || !view->IsMine()) return;
  const Ref<PlayerBearController> owner = player;
  // The player may go during the wait, so a reference is held and tested afterwards. Two tries can
  // also be waiting at once, which is why ReplaceVehicle tests the spawned flag again.
  QELUtils::InvokeAfterFrames(*this, VEHICLE_REPLACE_FRAMES, [this, owner] {
    if (owner) ReplaceVehicle(*owner);
  });
}

void VehicleSkinReplacerCosmetic::ReplaceVehicle(PlayerBearController& owner) {
  if (_hasSpawnedVehicle || !game || !newVehicleTemplate || !owner.networkPlayerController) return;
  const int slot = owner.networkPlayerController->playerId;
  // The slot is an index into the vehicle list, so slot 2 needs at least three entries. A negative
  // id is turned away before it can be used as one.
  if (slot < 0 || static_cast<int>(game->vehicleList.size()) < slot + 1) return;
  VehicleBase* vehicle = game->vehicleList[slot].Get();
  const VehicleBase* body = newVehicleTemplate->GetInChildren<VehicleBase>(Inactive::Include);
  // The item's body has to be of the same kind as the level's vehicle in that slot. Otherwise
  // nothing is replaced and the flag stays clear.
  if (!vehicle || !body || vehicle->GetVehicleType() != body->GetVehicleType()) return;
  // Put on again in the same level, the item finds its body there already.
  if (vehicle->GetObject().GetInParents<VehicleReplacer>()) return;
  if (dynamic_cast<CarVehicleArcadeController*>(vehicle) && !replaceArcadeVehicle) return;
  if (!Net::IsInRoom()) return;
  const Object& place = vehicle->GetObject();
  // The slot travels as one byte counted from 1, so slot 0 is sent as 1.
  Net::Instantiate(*newVehicleTemplate, place.Position(), place.Rotation(),
                   {NetValue::Of<uint8_t>(static_cast<uint8_t>(slot + 1))});
  _hasSpawnedVehicle = true;
}

}  // namespace Qel
