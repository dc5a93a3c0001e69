/*
 * Adds the game's behaviour to a rigidbody found at creation, whose normal drag is remembered so
 * that water can replace it and leaving can restore it. Trigger contacts count the swim colliders
 * the body is in and choose the current water; each physics step then applies that water's push
 * and the lift at the float points. Collisions and attacks are turned into an intensity for the
 * sounds. Spawning works on the model's renderer and scale, apart from the physics.
 */
#include "game/world/physics/QelRigidbody.h"

#include "engine/base/Lists.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/core/MaterialTypeManager.h"
#include "game/core/QELUtils.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/PlayerBearController.h"
#include "game/sound/AudioManager.h"
#include "game/sound/MaterialAudioManager.h"
#include "game/world/water/WaterController.h"

namespace Qel {
namespace {

constexpr float PLAYER_PASS_TIME = 1;  // seconds after popping in
constexpr float POP_SCALE = 0.1f;
constexpr float POP_TIME = 0.5f;

}  // namespace

void QelRigidbody::Describe(Type<QelRigidbody>& type) {
  using Self = QelRigidbody;
  type.Field("linkedRigidbody", &Self::linkedRigidbody)
      .Field("mainCollider", &Self::mainCollider)
      .Field("rigidbodyRenderer", &Self::rigidbodyRenderer)
      .Field("centerOfMassOverride", &Self::centerOfMassOverride)
      .Field("canBeKickedByPlayer", &Self::canBeKickedByPlayer)
      .Field("kickForce", &Self::kickForce)
      .Field("spawnFx", &Self::spawnFx)
      .Field("floatInWater", &Self::floatInWater)
      .Field("waterLinearDrag", &Self::waterLinearDrag)
      .Field("waterAngularDrag", &Self::waterAngularDrag)
      .Field("floatForce", &Self::floatForce)
      .Field("floatPoints", &Self::floatPoints)
      .Field("maxImpactSqrMagnitude", &Self::maxImpactSqrMagnitude)
      .Field("shootSoundEvent", &Self::shootSoundEvent)
      .Field("footballShootParam", &Self::footballShootParam)
      .Operation("HandleColliderExitWaterController", &Self::HandleColliderExitWaterController);
}

void QelRigidbody::OnCreate() {
  // Body() dereferences this link without a check, so a rigidbody has to be assigned or found on
  // the object or a parent before the lines below.
  if (!linkedRigidbody) linkedRigidbody = GetObject().GetInParents<Rigidbody>();
  if (!mainCollider) mainCollider = Get<Collider>();
  Rigidbody& body = Body();
  _baseLinearDrag = body.drag;
  _baseAngularDrag = body.angularDrag;
  if (centerOfMassOverride)
    body.SetCenterOfMass(GetObject().InverseTransformPoint(centerOfMassOverride->Position()));
}

void QelRigidbody::OnDestroy() {
  // A model that a networked body set loose goes with it.
  if (rigidbodyRenderer && rigidbodyRenderer->GetObject().Parent() != &GetObject())
    Destroy(rigidbodyRenderer->GetObject());
}

void QelRigidbody::AddForce(Vec3 force) { Body().AddForce(force, ForceMode::VelocityChange); }

void QelRigidbody::StopVelocity() {
  Body().SetVelocity(VEC_ZERO);
  Body().SetAngularVelocity(VEC_ZERO);
}

Vec3 QelRigidbody::GetVelocity() const { return Body().Velocity(); }
void QelRigidbody::SetVelocity(Vec3 velocity) { Body().SetVelocity(velocity); }

void QelRigidbody::EnablePlayerCollision(bool enable) {
  if (!mainCollider || !localPlayer) return;
  localPlayer->IgnoreCollider(*mainCollider, !enable);
  if (auto* capsule = localPlayer->Get<Collider>())
    Physics::IgnoreCollision(*mainCollider, *capsule, !enable);
}

// Appearing

void QelRigidbody::PlaySpawnFX(float fxDelay) {
  EnablePlayerCollision(false);
  // This timer runs from the call, not from the pop: with a delay of 0.6 the model appears at 0.6
  // seconds and the player collides with it again at 1.
  QELUtils::Invoke(*this, PLAYER_PASS_TIME, [this] { EnablePlayerCollision(true); });
  const bool isDelayed = fxDelay > FLOAT_EPSILON;
  if (isDelayed && rigidbodyRenderer) rigidbodyRenderer->SetEnabled(false);
  QELUtils::Invoke(*this, isDelayed ? fxDelay : 0, [this] { ShowSpawn(); });
}

void QelRigidbody::ShowSpawn() {
  if (!rigidbodyRenderer) return;
  rigidbodyRenderer->SetEnabled(true);
  Object& model = rigidbodyRenderer->GetObject();
  // The model's own scale is read before it is shrunk, because it is the size the tween has to
  // grow back to.
  const Vec3 scale = model.LocalScale();
  model.SetLocalScale(VEC_ONE * POP_SCALE);
  Tweens::Scale(model, scale, POP_TIME).SetEase(Ease::OutBounce);
  PlaySpawnFXOnly();
}

void QelRigidbody::PlaySpawnFXOnly() {
  if (spawnFx) Instantiate(*spawnFx, GetObject().Position(), NO_ROTATION);
}

// Water

void QelRigidbody::OnTriggerEnter(Collider& other) {
  if (!other.GetObject().HasTag("Swim")) return;
  if (auto* water = other.GetObject().GetInParents<WaterController>()) SetWaterController(water);
}

void QelRigidbody::OnTriggerExit(Collider& other) {
  if (other.GetObject().HasTag("Swim")) HandleColliderExitWaterController();
}

void QelRigidbody::HandleColliderExitWaterController() {
  // Several swim colliders can belong to one water, so only the last exit ends the swim. Entering
  // two of them takes the count to 1 and then 2; the first exit leaves 1 and changes nothing, the
  // second reaches 0 and clears the water.
  if (--_submergedColliderCount > 0) return;
  _submergedColliderCount = 0;
  SetWaterController(nullptr);
}

/// Leaving sets the count to 1, not 0; the next water sets it to 1 again, so no harm comes of it.
void QelRigidbody::SetWaterController(WaterController* water) {
  ++_submergedColliderCount;
  if (water == _currentWaterController.Get()) return;
  _submergedColliderCount = 1;
  _currentWaterController = water;
  // Both drags are overwritten on entry and on exit. Leaving restores the values read in OnCreate,
  // not those in force when the body went in.
  Body().drag = water ? waterLinearDrag : _baseLinearDrag;
  Body().angularDrag = water ? waterAngularDrag : _baseAngularDrag;
}

void QelRigidbody::OnStep() {
  const WaterController* water = _currentWaterController.Get();
  if (!water) return;
  Rigidbody& body = Body();
  body.AddForce({water->swimMovement.x, 0, water->swimMovement.y});
  if (!floatInWater || floatPoints.empty()) return;
  const float surface = water->GetSurfaceHeight();
  // Gravity points down, so share is negative and subtracting it adds lift. With gravity at -10
  // and four points, share is -2.5, and a point 0.5 deep at the default floatForce gets 0.5 * 3 +
  // 2.5 = 4 upward. With all four under water the shares cancel gravity and the depth part lifts
  // the body.
  const float share = Physics::Gravity().y / static_cast<float>(floatPoints.size());
  for (const Object* point : Living(floatPoints)) {
    const float depth = surface - point->Position().y;
    if (depth > 0)
      body.AddForceAtPosition(VEC_UP * (depth * floatForce - share), point->Position(),
                              ForceMode::Acceleration);
  }
}

// Knocks and kicks

void QelRigidbody::OnCollisionEnter(const Collision& collision) {
  // With the default maximum of 500, a knock at 10 units per second gives 0.2 and one at about
  // 22.4 gives 1.
  const float intensity = SqrLength(collision.relativeVelocity) / maxImpactSqrMagnitude;
  const Object& other = collision.collider->GetObject();
  if (other.HasTag("Player")) return PostKickSound(intensity);
  if (audioManager)
    audioManager->GetMaterialManager().PostMaterialImpactEvent(
        GetObject().Position(), NO_ROTATION, MaterialTypeManager::GetMaterialType(&other),
        intensity);
}

void QelRigidbody::PostKickSound(float intensity) {
  // The parameter is set before the event is posted, so that the sound starts at this intensity.
  Audio::SetParam(footballShootParam, intensity, GetObject());
  Audio::Post(shootSoundEvent, GetObject());
}

void QelRigidbody::OnAttackOverlap(PlayerAttackController& attackOrigin, bool overlap) {
  if (!canBeKickedByPlayer || !overlap) return;
  // An overlap only makes a sound, scaled by the attacker's own speed; the push comes from
  // OnAttackHit.
  PostKickSound(SqrLength(attackOrigin.GetOwner().GetCurrentVelocity()) / maxImpactSqrMagnitude);
}

/// The push grows with the distance from the attacker: it is not normalised.
void QelRigidbody::OnAttackHit(PlayerAttackController& attackOrigin) {
  if (!canBeKickedByPlayer) return;
  const Vec3 away = GetObject().Position() - attackOrigin.GetObject().Position();
  // Acceleration mode leaves mass out: with kickForce 100, an attacker 1.5 units away gives 150 to
  // a light or a heavy body alike.
  Body().AddForce(away * static_cast<float>(kickForce), ForceMode::Acceleration);
  PostKickSound(1);
}

}  // namespace Qel
