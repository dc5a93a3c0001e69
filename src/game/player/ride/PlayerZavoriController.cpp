/*
 * Drives the giant in steps of the motor: UpdateMotorVelocity works out a velocity within the
 * gravity frame and turns it into the world's, UpdateMotorRotation does the same for the heading,
 * and AfterMotorUpdate feeds the animator and marks the ground run along. Dashes, enemy pushes and
 * outside forces share one decaying push, which replaces steering while it is strong. Attack, Dash
 * and Flinch are routines that hold flags across waits, so the end of a ride has to reset those
 * flags. Activate begins a ride, and OnDisable ends it, whichever way the object came to be
 * hidden. Health is read from and written to the driver.
 */
#include "game/player/ride/PlayerZavoriController.h"

#include "engine/animation/Animator.h"
#include "engine/base/Lists.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/camera/staging/ZavoriCamera.h"
#include "game/core/QELUtils.h"
#include "game/creatures/bosses/ZavoriPathController.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/player/looks/CharacterRenderersController.h"
#include "game/world/vehicles/GiantZavoriVehicle.h"

namespace Qel {
namespace {

constexpr float GRAVITY = 25;
// Applied once for each motor step and not scaled by deltaTime, so a different step rate changes
// how long a push lasts.
constexpr float KNOCKBACK_FORCE_DECAY = 0.92f;  // each step
constexpr float MIN_KNOCKBACK_VELOCITY = 8;     // a slower push no longer overrides steering
constexpr float BASE_ROTATION_SPEED = 500;      // degrees a second
constexpr float DASH_ROTATION_SPEED = 1000;

// Seconds
constexpr float ATTACK_DURATION = 0.6f;
constexpr float ATTACK_COOLDOWN = 0.2f;
constexpr float DASH_DURATION = 0.4f;
constexpr float DASH_FADE = 0.1f;
constexpr float FLINCH_DURATION = 0.4f;
constexpr float ENEMY_PUSH_DURATION = 20;

constexpr int BLINKS_AFTER_HURT = 5;
constexpr float MIN_SKIN_TRANSPARENCY = 0.5f;
constexpr float SHADOW_REACH = 5;
constexpr float SHADOW_LIFT = 0.15f;

// After a fall it is put back this many seconds of running before the place where it left the
// ground, so that a rider who holds the stick on does not run straight into the same hole.
constexpr float SAFE_GROUND_RUN_TIME = 1.5f;
// A step longer than this on the ground is a teleport: the ground before it is no longer behind.
constexpr float TELEPORT_STEP = 4;
constexpr float TRAIL_SPACING = 0.25f;  // between the places kept

}  // namespace

void PlayerZavoriController::Describe(Type<PlayerZavoriController>& type) {
  using Self = PlayerZavoriController;
  // Required fields are mostly used without a null check. pathController and the two honey sea
  // objects may be left empty, and are tested before use.
  type.Extends<PlayerControllerBase>()
      .Field("vehicleComponent", &Self::vehicleComponent, Required)
      .Field("animator", &Self::animator, Required)
      .Field("attackController", &Self::attackController, Required)
      .Field("cameraController", &Self::cameraController, Required)
      .Field("headTransform", &Self::headTransform)
      .Field("shadow", &Self::shadow, Required)
      .Field("gravityTransform", &Self::gravityTransform, Required)
      .Field("gravitySourcePosition", &Self::gravitySourcePosition)
      .Field("speed", &Self::speed)
      .Field("dashForce", &Self::dashForce)
      .Field("pathController", &Self::pathController)
      .Field("honeySeaTeleporter", &Self::honeySeaTeleporter)
      .Field("honeySeaDamageTrigger", &Self::honeySeaDamageTrigger)
      .Field("objectsToDisable", &Self::objectsToDisable)
      .Field("attackSoundEvent", &Self::attackSoundEvent)
      .Field("dashSoundEvent", &Self::dashSoundEvent)
      .Operation("Activate", &Self::Activate)
      .Operation("DisableZavori", &Self::DisableZavori)
      .Operation("Dismount", &Self::Dismount)
      .Operation("UseSphericalGravity", &Self::UseSphericalGravity)
      .Operation("SetGravityDirection", &Self::SetGravityDirection);
}

// Beginning and end

void PlayerZavoriController::Initialize() {
  // Both OnStart and Activate come here, in either order. Without the guard, an OnStart that came
  // after Activate would hide a giant already being ridden.
  if (std::exchange(_isInit, true)) return;
  _localRotation = GetObject().Rotation();
  // The giant's rotation is built from this frame in each step. As a child of the giant the frame
  // would turn along with it, and each turn would feed into the next.
  gravityTransform->SetParent(nullptr);
  gravityTransform->SetPosition(gravitySourcePosition);
  attackController->SetOwner(*this);
  attackController->EnableAttackHitbox(false);
  MakeHoneySeaHurt(false);
  if (pathController) pathController->SetZavori(*this);
  GetObject().SetActive(false);
}

void PlayerZavoriController::Activate() {
  if (_isActive) return;
  // This must come before _isActive is set: Initialize hides the object, and OnDisable would take
  // that for the end of a ride.
  Initialize();
  _isActive = true;
  GetObject().SetActive(true);
  cameraController->EnableCamera(true);

  localPlayer->SetInvulnerable(true);
  localPlayer->SetVehicle(vehicleComponent, 0);
  EnableKinematicMotor(true);
  _lastGroundedPosition = GetPosition();
  _groundTrail.clear();
  // With the trail empty and this false, the first step on the ground starts a new trail, and no
  // mark of an earlier ride can be a place to return to.
  _wasGrounded = false;

  MakeHoneySeaHurt(true);
  if (pathController) pathController->Activate();
  for (Object* object : Living(objectsToDisable)) object->SetActive(false);
  RememberSkinColor();
}

void PlayerZavoriController::DisableZavori() {
  // Hiding the object is enough, since OnDisable does the rest. It also clears _isActive, so a
  // second call does nothing.
  if (_isActive) GetObject().SetActive(false);
}

// Getting off the only seat hides the giant.
void PlayerZavoriController::Dismount() {
  if (!_isActive || !localPlayer || localPlayer->GetVehicle() != vehicleComponent.Get()) return;
  // Taken while the ride still lasts, and given to the bear only once it is out of the seat, so
  // that this is the last word on where it stands.
  const Vec3 feet = GetPosition();
  localPlayer->SetVehicle(nullptr, -1);
  localPlayer->SetPosition(feet);
}

void PlayerZavoriController::SetActive(bool isActive) {
  if (isActive) return Activate();
  // The object stays visible and its routines go on; only the flag changes, which makes both motor
  // hooks return at once.
  _isActive = false;
}

void PlayerZavoriController::OnDisable() {
  // The exchange lets the ending run once for each ride, and skips it when the object is hidden
  // without one, as in Initialize.
  if (!std::exchange(_isActive, false)) return;
  PlayerControllerBase::OnDisable();
  AbandonMoves();
  if (pathController) pathController->KillAllEnemiesOnPath();
  if (cameraController) cameraController->EnableCamera(false);
}

/// Routines end with the object, and would leave their flags set for the next ride.
void PlayerZavoriController::AbandonMoves() {
  InterruptRoutines();
  SetInvulnerable(false);
  attackController->SetHitting(false);
  // An attack cut off after 0.3 s, for example, would never reach the lines that allow the next
  // attack and dash.
  _canAttack = _canDash = true;
  _isDashing = false;
}

bool PlayerZavoriController::IsLocalPlayer() const {
  return localPlayer && vehicleComponent->TryGetDrivingPlayer() == localPlayer.Get();
}

void PlayerZavoriController::MakeHoneySeaHurt(bool hurts) {
  // The two are switched as a pair, so that the honey either hurts or teleports. With one of them
  // lacking, the other is left as it is.
  if (!honeySeaTeleporter || !honeySeaDamageTrigger) return;
  honeySeaDamageTrigger->SetActive(hurts);
  honeySeaTeleporter->SetActive(!hurts);
}

// Gravity

void PlayerZavoriController::SetGravityDirection(Vec3 direction) {
  // World forward is kept as the heading, and up is the reverse of the pull. A direction of (0,
  // -1, 0) gives an up of (0, 1, 0), so the frame then matches the world.
  if (!_useSphericalGravity) gravityTransform->SetRotation(LookRotation(VEC_FORWARD, -direction));
}

void PlayerZavoriController::SetGravityRotation(Quat rotation) {
  gravityTransform->SetRotation(rotation);
  // The old heading belonged to the old frame, so the giant starts out aligned with the new one.
  // The camera is told at once, and need not wait for the next UpdateMotorRotation.
  _localRotation = NO_ROTATION;
  cameraController->SetZavoriGravityRotation(rotation);
}

/// The frame keeps its heading, and its up comes to point at the source.
void PlayerZavoriController::AimFrameAtSource() {
  const Vec3 up = Normalized(gravitySourcePosition - GetMotorPosition());
  // LookRotation meets its first axis exactly and the second only as nearly as it can, so up goes
  // first. The quarter turn about x then moves that axis from forward to up, and brings the old
  // heading back to forward.
  gravityTransform->SetRotation(LookRotation(up, -gravityTransform->Forward()) * Euler(90, 0, 0));
}

// Motion

void PlayerZavoriController::UpdateMotorVelocity(Vec3& currentVelocity, float deltaTime) {
  if (!_isActive) return;
  // Held at zero on the ground and in a dash, so a fall starts from rest, and a dash over a gap
  // does not gather speed downwards. After one second in the air it is -25.
  _yVelocity = IsGrounded() || _isDashing ? 0 : _yVelocity - GRAVITY * deltaTime;
  // A push has no part along the frame's up, so while it rules the giant moves level. A dash of 60
  // loses 8% a step: it is still 8.11 after 24 steps and 7.46 after 25, so it overrides steering
  // for 25 steps.
  if (SqrLength(_knockbackDirection) > Square(MIN_KNOCKBACK_VELOCITY)) {
    _localDirection = _knockbackDirection;
    _knockbackDirection *= KNOCKBACK_FORCE_DECAY;
  } else {
    const Vec2 steering = GetSmoothedMoveDirection() * speed;
    _localDirection = {steering.x, _yVelocity, steering.y};
  }
  playerVelocity = currentVelocity = gravityTransform->Rotation() * _localDirection;
  // Last, because the test for running reads the _localDirection just set; a push from a dash
  // therefore shows from the next step on.
  StartRequestedMoves();
}

void PlayerZavoriController::StartRequestedMoves() {
  if (_isDashing) return;
  if (inputController.IsAttackInputPressed() && _canAttack) StartRoutine(Attack());
  // The dash shares the jump button, and the coyote time still allows it shortly after the giant
  // has run off an edge.
  const bool isRunning =
      !QELUtils::IsNearZero(_localDirection) && GetTimeSinceGroundLeft() < COYOTE_TIMER;
  if (inputController.IsJumpInputPressed() && _canDash && isRunning) StartRoutine(Dash());
}

void PlayerZavoriController::UpdateMotorRotation(Quat& currentRotation, float deltaTime) {
  if (!_isActive) return;
  if (_useSphericalGravity) AimFrameAtSource();
  if (!QELUtils::IsNearZero(QELInput::smoothedMoveInput())) {
    const float turn = (_isDashing ? DASH_ROTATION_SPEED : BASE_ROTATION_SPEED) * deltaTime;
    // The direction is negated because the model faces -z. A half turn takes 0.36 s at the base
    // speed and 0.18 s in a dash. Without input the heading stays, so a push alone does not turn
    // the giant.
    _localRotation = RotateTowards(_localRotation, Euler(0, YawOf(-_localDirection), 0), turn);
  }
  currentRotation = gravityTransform->Rotation() * _localRotation;
  cameraController->SetZavoriGravityRotation(gravityTransform->Rotation());
}

void PlayerZavoriController::AfterMotorUpdate(float deltaTime) {
  PlayerControllerBase::AfterMotorUpdate(deltaTime);
  // The animator gets the square of the speed: running at 12 sends 144, and any thresholds in its
  // graph have to be squared too.
  animator->SetFloat("speed", IsGrounded() ? SqrLength(_localDirection) : 0);
  if (DidLandThisTick()) animator->SetBool("grounded", true);
  TrackGround();
}

void PlayerZavoriController::TrackGround() {
  const bool grounded = IsGrounded();
  const bool wasGrounded = std::exchange(_wasGrounded, grounded);
  if (!grounded) return;
  const Vec3 position = GetMotorPosition();
  // A landing starts a new trail, because a hole may lie between the new ground and the old.
  if (!wasGrounded || _groundTrail.empty() ||
      Distance(position, _groundTrail.back().position) > TELEPORT_STEP) {
    _groundTrail.assign(1, {position, 0});
    return;
  }
  const float step = Distance(position, _groundTrail.back().position);
  // The distance is taken from the last mark kept, not from the last step, so slow steps add up
  // until they reach the spacing.
  if (step < TRAIL_SPACING) return;
  const float run = _groundTrail.back().run + step;
  _groundTrail.push_back({position, run});
  // At the default speed of 12 this is 18 units. The front mark goes once the second is also that
  // far back: when the run reaches 18.25, the mark at 0 is dropped and the one at 0.25 becomes the
  // place to return to. The spacing keeps the trail to at most 73 marks at that speed.
  const float safeRun = speed * SAFE_GROUND_RUN_TIME;
  while (_groundTrail.size() > 1 && run - _groundTrail[1].run >= safeRun) _groundTrail.pop_front();
}

Vec3 PlayerZavoriController::SafeGroundPosition() const {
  // The fallback serves a giant that has not touched the ground since Activate.
  return _groundTrail.empty() ? _lastGroundedPosition : _groundTrail.front().position;
}

void PlayerZavoriController::OnPlayerLeaveGround() {
  PlayerControllerBase::OnPlayerLeaveGround();
  _lastGroundedPosition = GetLastPosition();
  animator->SetBool("grounded", false);
}

float PlayerZavoriController::GetRelativeCameraAngle() const {
  return cameraController->GetTargetRotationVector().x;
}

void PlayerZavoriController::SetAdditionalForce(Vec3 force) {
  SetLocalSpaceKnockbackForce(gravityTransform->InverseTransformDirection(force));
}

void PlayerZavoriController::SetLocalSpaceKnockbackForce(Vec3 localForce) {
  // The direction is flattened but the strength is not lost: a local force of (3, 4, 0) becomes a
  // push of (5, 0, 0).
  _knockbackDirection = Normalized(Horizontal(localForce)) * Length(localForce);
}

Routine PlayerZavoriController::Dash() {
  _isDashing = true;
  // The dash goes where the stick points now, not where the smoothed input is still on its way to.
  QELInput::SnapMoveInputToRaw();
  const Vec2 direction = Normalized(GetCameraRelativeInput());
  SetLocalSpaceKnockbackForce(Vec3(direction.x, 0, direction.y) * dashForce);
  animator->CrossFade("Dash", DASH_FADE);
  Audio::Post(dashSoundEvent, GetObject());
  // This times only the flag, which stops the fall, speeds up turning and blocks new moves. The
  // push itself ends by its own decay.
  co_await Seconds(DASH_DURATION);
  _isDashing = false;
}

Routine PlayerZavoriController::Attack() {
  _canAttack = _canDash = false;
  attackController->SetHitting(true);
  animator->Play("Attack");
  Audio::Post(attackSoundEvent, GetObject());
  co_await Seconds(ATTACK_DURATION);
  attackController->SetHitting(false);
  // Dashing is allowed again after 0.6 s, but the next attack only after 0.8 s.
  _canDash = true;
  co_await Seconds(ATTACK_COOLDOWN);
  _canAttack = true;
}

Quat PlayerZavoriController::GetGravityRotation() const {
  return gravityTransform ? gravityTransform->Rotation() : NO_ROTATION;
}

bool PlayerZavoriController::IsAttacking() const { return attackController->isAttacking; }

// Harm

int PlayerZavoriController::GetHealth() const {
  const PlayerControllerBase* driver = vehicleComponent->TryGetDrivingPlayer();
  // Without a driver the giant counts as unhurt, so that an empty one does not pass for dead.
  return driver ? driver->GetHealth() : GetMaxHealth();
}

void PlayerZavoriController::SetHealth(int newHealth) {
  if (auto* driver = vehicleComponent->TryGetDrivingPlayer()) driver->SetHealth(newHealth);
}

void PlayerZavoriController::OnTriggerStay(Collider& other) {
  // DamagePlayer makes the same test, but the push below needs it too, or a lasting contact would
  // renew the push in every step.
  if (IsAttacking() || IsInvulnerable()) return;
  Object& volume = other.GetObject();
  if (volume.HasTag("Damage")) {
    DamagePlayer(&volume);
  } else if (volume.Name() == "Attack Trigger") {
    DamagePlayer(&volume);
    SetAdditionalForce(GetPosition() - volume.Position(), ENEMY_PUSH_DURATION);
  }
}

void PlayerZavoriController::DamagePlayer(Object*, bool, bool) {
  if (IsAttacking() || IsInvulnerable()) return;
  DecreaseHealth();
  // A death may already have hidden the object through HandlePlayerDeath, and a hidden giant has
  // no use for a flinch.
  if (!IsPlayerDead() && GetObject().IsActive()) StartRoutine(Flinch());
}

// Put back at the very edge that it left, and thrown back from there, a rider holding the stick
// on would fall in again at once, and lose every heart in a few seconds. It is put back a little
// way behind, on ground that it has run along, with nothing left of its fall, and free to steer.
void PlayerZavoriController::OnZavoriFellInHole() {
  if (IsGrounded()) return;
  _knockbackDirection = VEC_ZERO;
  _yVelocity = 0;
  SetPosition(SafeGroundPosition());
  // While it is attacking or invulnerable this costs nothing, but the giant has still been put
  // back.
  DamagePlayer(nullptr);
}

Routine PlayerZavoriController::Flinch() {
  SetInvulnerable(true);
  // The remembered alpha is kept, so a see-through skin does not turn solid while it is red.
  SetZavoriColor({1, 0, 0, _defaultMaterialColor.a});
  co_await Seconds(FLINCH_DURATION);
  SetZavoriColor(_defaultMaterialColor);
  MakePlayerBlink(BLINKS_AFTER_HURT);
}

// Looks

std::vector<Renderer*> PlayerZavoriController::SkinRenderers() const {
  std::vector<Renderer*> renderers;
  if (!characterRenderersController) return renderers;
  for (Drawable* part : Living(characterRenderersController->playerRenderers)) {
    if (auto* renderer = dynamic_cast<Renderer*>(part)) renderers.push_back(renderer);
  }
  return renderers;
}

void PlayerZavoriController::SetZavoriColor(Color color) {
  for (Renderer* renderer : SkinRenderers()) renderer->OwnMaterial()->color = color;
}

/// A skin that is nearly clear would leave the bear riding on nothing.
void PlayerZavoriController::RememberSkinColor() {
  const std::vector<Renderer*> renderers = SkinRenderers();
  if (renderers.empty()) return;
  // The first renderer speaks for the whole skin: SetZavoriColor later paints all of them in this
  // one colour.
  _defaultMaterialColor = renderers.front()->SharedMaterial()->color;
  if (_defaultMaterialColor.a >= MIN_SKIN_TRANSPARENCY) return;
  // An alpha of 0.3 is raised to 0.5 and painted at once; one of 0.7 is left alone.
  _defaultMaterialColor.a = MIN_SKIN_TRANSPARENCY;
  SetZavoriColor(_defaultMaterialColor);
}

void PlayerZavoriController::OnLateFrame() {
  const Vec3 up = GetObject().Up();
  if (const auto ground = Physics::Raycast(GetPosition(), -up, SHADOW_REACH, GetGroundLayers())) {
    // The lift along the normal keeps the shadow from sinking into the surface. The ray follows
    // the giant's own down, so this also works on walls and ceilings.
    shadow->SetPose(ground->point + ground->normal * SHADOW_LIFT, LookRotation(ground->normal));
  } else {
    shadow->SetPosition(VEC_DOWN);
  }
}

}  // namespace Qel
