/*
 * Runs what steered characters have in common, around a motor that calls back into it. Before the
 * motor moves, input is sampled or received and then smoothed; during the move, callbacks decide
 * which ground and colliders count; afterwards the position is stored for the next step.
 * Placement, ground and layer settings go through to the motor, while health, spawn point and
 * timers are kept here. By default the start of a level load refills health, and its end chooses
 * by scene name which of the subclass's two load handlers runs.
 */
#include "game/player/PlayerControllerBase.h"

#include "engine/base/Lists.h"
#include "engine/motor/CharacterMotor.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Type.h"
#include "game/core/GameLayers.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/save/SaveGame.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/CharacterRenderersController.h"
#include "game/world/platforms/MovingPlatformBase.h"

namespace Qel {

void PlayerControllerBase::Describe(Type<PlayerControllerBase>& type) {
  // The methods here use the motor without a null check, so it has to be set. The renderers may be
  // missing, which is why Blink tests for them.
  type.Field("motor", &PlayerControllerBase::motor, Required)
      .Field("characterRenderersController", &PlayerControllerBase::characterRenderersController);
}

bool PlayerControllerBase::CanActiveSceneSpawnPlayers(std::string_view levelName) {
  constexpr std::string_view SPAWNABLE_SCENES[] = {"hub",
                                                   "level_1",
                                                   "level_2",
                                                   "level_3",
                                                   "level_4",
                                                   "level_2_underground",
                                                   "level_3_underground",
                                                   "astral_dunes",
                                                   "hive",
                                                   "arcade",
                                                   "backrooms",
                                                   "test_level",
                                                   "credits"};
  // Whole names are compared, so "level_2" does not let in "level_20". A scene that characters
  // should survive into has to be in the list above.
  return IndexOf(SPAWNABLE_SCENES, levelName) >= 0;
}

void PlayerControllerBase::OnCreate() {
  motor->SetController(this);
  InitializePlayer();
  // Done once at creation, and again by OnNewLevelLoaded after each load of a spawnable scene.
  RegisterWithGame();
  LevelLoader::OnStartLoadLevel.Subscribe(this, &PlayerControllerBase::OnStartLoadLevel);
  LevelLoader::OnLevelLoaded.Subscribe(this, &PlayerControllerBase::OnNewLevelLoaded);
}

void PlayerControllerBase::InitializePlayer() {
  // Without the booster this gives 3 health, and an unfinished tutorial then takes it down to 2.
  SetMaxHealth();
  // The tutorial has a heart to teach with.
  if (!gameSaveData().IsTutorialCompleted()) DecreaseHealth();
}

void PlayerControllerBase::OnDisable() {
  Log::Info("Character \"{0}\" is disabled!", GetObject().Name());
}

void PlayerControllerBase::OnNewLevelLoaded(const std::string& levelName) {
  if (!CanActiveSceneSpawnPlayers(levelName)) {
    Log::Info("{} is not a valid scene name.", levelName);
    return OnNonSpawnableSceneLoaded();
  }
  OnSpawnableSceneLoaded();
  RegisterWithGame();
}

void PlayerControllerBase::RegisterWithGame() {
  // For a character that is not a bear the cast gives null, and nothing is registered. The same
  // goes for a time when there is no game.
  auto* bear = dynamic_cast<PlayerBearController*>(this);
  if (game && bear) game->AddPlayerToActiveList(*bear);
}

// The tick

void PlayerControllerBase::OnStep() {
  // Ticks go on while the motor, which otherwise calls these, is off.
  if (motor->IsEnabled()) return;
  // Running these as well as the motor's own calls would sample input twice in a step. The second
  // sample would then see jump already down in the first, and the press would be lost.
  BeforeMotorUpdate(Time::STEP);
  AfterMotorUpdate(Time::STEP);
}

void PlayerControllerBase::BeforeMotorUpdate(float deltaTime) {
  if (IsLocalPlayer())
    inputController.ReadLocalPlayerInputs(GetRelativeCameraAngle(), ShouldUseVehicleInput());
  // Has to stand between the local read and the smoothing. A remote copy receives its input during
  // this event, and the smoothing below needs the input of this tick from either source.
  OnPreTick.Raise();
  QELUtils::SmoothInputDirectionTowardRawDirection(_smoothedMoveDirection, GetCameraRelativeInput(),
                                                   deltaTime);
}

void PlayerControllerBase::AfterMotorUpdate(float) {
  // Raised before the stored position moves on, so a listener can still take GetMotorPosition()
  // minus GetLastPosition() as the movement of this tick.
  OnPostTick.Raise();
  previousMotorPosition = GetMotorPosition();
}

// Place

Vec3 PlayerControllerBase::GetMotorPosition() const { return motor->Position(); }

void PlayerControllerBase::SetPosition(Vec3 position) {
  motor->SetPosition(position);
  // Both positions change together, so that being placed somewhere does not look like a very fast
  // movement to readers of GetLastPosition.
  previousMotorPosition = position;
}

void PlayerControllerBase::SetRotation(Quat newRotation) { motor->SetRotation(newRotation); }

void PlayerControllerBase::SetPositionAndRotation(Vec3 position, Quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void PlayerControllerBase::TeleportPlayer(Vec3 newPosition) {
  SetPosition(newPosition);
  StopVelocity();
}

void PlayerControllerBase::SetSpawnPoint(const Object& spawnPointTransform) {
  // Only the yaw is kept for later. A tilted spawn point tilts the character now, but
  // ResetPosition will stand it upright.
  OverrideSpawnPosition(spawnPointTransform.Position(),
                        EulerAngles(spawnPointTransform.Rotation()).y);
  _smoothedMoveDirection = Vec2(0);
  SetPositionAndRotation(_spawnPosition, spawnPointTransform.Rotation());
  playerVelocity = VEC_ZERO;
  // The additional force is separate from the velocity, so clearing one does not clear the other.
  // Listeners are told last, once place and motion are settled.
  SetAdditionalForce(VEC_ZERO);
  OnSpawnSet.Raise();
}

void PlayerControllerBase::OverrideSpawnPosition(Vec3 position, float rotation) {
  _spawnPosition = position;
  _spawnRotation = rotation;
}

void PlayerControllerBase::ResetPosition() {
  SetPositionAndRotation(_spawnPosition, Euler(0, _spawnRotation, 0));
  StopVelocity();
}

// Motion

void PlayerControllerBase::StopVelocity() {
  playerVelocity = VEC_ZERO;
  _smoothedMoveDirection = Vec2(0);
}

void PlayerControllerBase::SetAdditionalForce(Vec3 newForce, float mandatoryForceDuration) {
  SetAdditionalForce(newForce);
  // A duration of 0.5 given at tick time 10 holds until 10.5. A later call replaces that end, even
  // with an earlier one.
  _canCounterAdditionalForceTime = GetTickTime() + mandatoryForceDuration;
}

Vec2 PlayerControllerBase::GetCameraRelativeInput() const {
  const PlayerTickInputs& inputs = inputController.GetTickInputs();
  // Turns the stick about the vertical axis by the camera's yaw. With the camera at 90 degrees,
  // stick forward (0, 1) becomes (1, 0), which is along world x.
  const Vec3 direction =
      Euler(0, inputs.cameraAngle, 0) * Vec3(inputs.moveDirection.x, 0, inputs.moveDirection.y);
  return {direction.x, direction.z};
}

void PlayerControllerBase::EnableKinematicMotor(bool enable) {
  motor->SetEnabled(enable);
  GetObject().SetLocalScale(VEC_ONE);
  ForgetGround();
  // The object may have been moved while the motor was off, so the motor resumes from where the
  // object stands now and not from its own old place.
  if (enable) motor->SetPosition(GetPosition());
  GetCapsule().SetEnabled(enable);
}

// Ground

void PlayerControllerBase::OnMotorGroundHit(Collider& collider, Vec3 normal, Vec3,
                                            HitStabilityReport&) {
  _groundNormal = normal;
  _groundObject = collider.GetObject();
}

void PlayerControllerBase::AfterGroundProbe(float) {
  // True only on the step where stable ground is lost. Sliding onto ground too steep to stand on
  // counts as leaving, since only stability is compared.
  if (motor->PreviousGrounding().isStableOnGround && !motor->Grounding().isStableOnGround)
    OnPlayerLeaveGround();
}

void PlayerControllerBase::OnPlayerLeaveGround() {
  ForgetGround();
  _lastGroundedTime = GetTickTime();
}

void PlayerControllerBase::ForgetGround() {
  // With no ground the normal points straight up, so readers of it get the same value as on a flat
  // floor.
  _groundObject = nullptr;
  _groundNormal = VEC_UP;
}

// On the way up it never lands on what it brushes.
void PlayerControllerBase::AdjustHitStability(Collider&, Vec3, Vec3, Vec3, Quat,
                                              HitStabilityReport& report) {
  // A rise of up to FLOAT_EPSILON is tolerated, so that rounding noise does not turn good ground
  // into unstable ground.
  if (playerVelocity.y > FLOAT_EPSILON) report.isStable = false;
}

bool PlayerControllerBase::IsGrounded() const { return motor->Grounding().isStableOnGround; }
bool PlayerControllerBase::IsAlmostGrounded() const { return motor->Grounding().foundAnyGround; }
bool PlayerControllerBase::DidLandThisTick() const {
  return !motor->PreviousGrounding().isStableOnGround && IsGrounded();
}
void PlayerControllerBase::SetNotGrounded() { motor->ForceUnground(0.1f); }

void PlayerControllerBase::ForceToGround() {
  constexpr float REACH = 50;
  // Searches along the character's own down direction, and leaves it where it is if nothing is
  // within reach.
  const auto hit = Physics::Raycast(GetPosition(), -GetObject().Up(), REACH, GetGroundLayers());
  if (hit) motor->SetPosition(hit->point);
}

float PlayerControllerBase::GetGroundDistance() const {
  const float radius = motor->Radius();
  // The sphere is slightly thinner than the capsule, so it starts just clear of the floor and not
  // touching it. This adds 0.01 to the result: a flat floor 2 below the position gives 2.01.
  const auto hit = Physics::SphereCast(GetPosition() + VEC_UP * radius, radius - 0.01f, VEC_DOWN,
                                       MAX_GROUND_DISTANCE_CHECK, GetGroundLayers());
  return hit ? hit->distance : MAX_GROUND_DISTANCE_CHECK;
}

bool PlayerControllerBase::IsPlayerOnMovingPlatform() const {
  return motor->AttachedBody() != nullptr;
}

MovingPlatformBase* PlayerControllerBase::GetMovingPlatform() const {
  return IsPlayerOnMovingPlatform() ? motor->AttachedBody()->Get<MovingPlatformBase>() : nullptr;
}

Vec3 PlayerControllerBase::GetParentVelocity(const Rigidbody* parentOverride) const {
  const Rigidbody* body = parentOverride ? parentOverride : motor->AttachedBody();
  return body ? motor->VelocityFrom(*body) : VEC_ZERO;
}

// Collision

CapsuleCollider& PlayerControllerBase::GetCapsule() const { return motor->Capsule(); }
LayerMask PlayerControllerBase::GetGroundLayers() const { return motor->stableGroundLayers; }

void PlayerControllerBase::SetLayerWalkable(int layer, bool walkable) {
  LayerMask& layers = motor->stableGroundLayers;
  layers = walkable ? layers.With(layer) : layers.Without(layer);
}

void PlayerControllerBase::IgnoreLayer(int layer, bool ignore) {
  // The engine's layer pair and the motor's own mask are changed together; with only one changed,
  // the two would disagree on what blocks the character.
  Physics::IgnoreLayerCollision(LAYER_PLAYER, layer, ignore);
  LayerMask& layers = motor->collidableLayers;
  layers = ignore ? layers.Without(layer) : layers.With(layer);
}

void PlayerControllerBase::IgnoreCollider(Collider& collider, bool ignore) {
  RemoveDead(_ignoredColliders);
  if (ignore) {
    _ignoredColliders.emplace_back(collider);
  } else {
    RemoveFirst(_ignoredColliders, &collider);
  }
}

bool PlayerControllerBase::IsColliderSolidForMotor(Collider& collider) {
  return !ignoreAllCollisions && !Contains(_ignoredColliders, &collider);
}

// Health

bool PlayerControllerBase::IsDoubleLifeBoosterActive() {
  return gameSaveData().GetDoubleHealthState() == BoosterState::Active;
}

void PlayerControllerBase::SetHealth(int newHealth) {
  // The range is 0 to 3, or 0 to 6 with the booster. Listeners hear of each call, even one that
  // changes nothing, and they hear before a death is handled.
  _health = Clamp(newHealth, 0, GetMaxHealth());
  OnPlayerHealthUpdated.Raise(_health);
  if (IsPlayerDead()) HandlePlayerDeath();
}

void PlayerControllerBase::SetMaxHealth() {
  SetHealth(GetMaxHealth());
  _isInvulnerable = false;
}

void PlayerControllerBase::DecreaseHealth() {
  // Without this a hit on a dead character would set 0 again, and its death would be handled a
  // second time.
  if (IsPlayerDead()) return;
  SetHealth(GetHealth() - 1);
  _lastDamageTime = GetTickTime();
}

bool PlayerControllerBase::IsInvulnerable() const {
  return _isInvulnerable || GameManager::IsPlayerInvulnerableInLevel();
}

bool PlayerControllerBase::IsRepellingEnemies() const {
  return GetTickTime() - _lastDamageTime < 0.5f;
}

RoutineHandle PlayerControllerBase::MakePlayerBlink(int blinkCount) {
  return StartRoutine(Blink(blinkCount));
}

void PlayerControllerBase::StopPlayerBlink(RoutineHandle& blink) {
  // A blink that ran to its end has already undone itself. Going on here could cut short a newer
  // one.
  if (!blink.IsRunning()) return;
  QELUtils::TryStopRoutine(blink);
  SetBlinking(false);
}

void PlayerControllerBase::InterruptRoutines() {
  StopAllRoutines();
  if (isInvulnerabilityBlinking) SetBlinking(false);
}

Routine PlayerControllerBase::Blink(int blinkCount) {
  constexpr float BLINK_DURATION = 0.3f;
  SetBlinking(true);
  // Even halves end by hiding the renderers and odd ones by showing them, so a full run ends
  // visible. Two blinks hide at 0.15 s, show at 0.30, hide at 0.45 and show at 0.60.
  for (int half = 0; half < 2 * blinkCount; ++half) {
    co_await Seconds(BLINK_DURATION / 2);
    if (characterRenderersController)
      characterRenderersController->EnablePlayerRenderers(half % 2 == 1);
  }
  SetBlinking(false);
}

void PlayerControllerBase::SetBlinking(bool isBlinking) {
  // SetInvulnerable writes this same flag, so the end of a blink also ends an invulnerability
  // given that way.
  _isInvulnerable = isInvulnerabilityBlinking = isBlinking;
  IgnoreLayer(LAYER_CHARACTER, isBlinking);
}

}  // namespace Qel
