/*
 * Takes its look from the key type that its id gives, and spins until it is taken. Collecting
 * hands the id to the player, and for the local player also aims the KeyHelper arrow at the
 * matching cage. Respawn puts back pose, scale, flag and trigger so that the same object can be
 * taken again.
 */
#include "game/world/collectibles/CageKey.h"

#include "engine/content/Assets.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/PlayerBearController.h"
#include "game/world/cages/KeyHelper.h"

namespace Qel {
namespace {

constexpr float SPIN_SPEED = 160;  // degrees a second

}  // namespace

void CageKey::Describe(Type<CageKey>& type) {
  type.Extends<Collectible>()
      .Field("keyID", &CageKey::keyID, Required)
      .Field("model", &CageKey::model, Required)
      .Field("shapeDataList", &CageKey::shapeDataList, Required)
      .Operation("Respawn", &CageKey::Respawn);
}

void CageKey::OnCreate() {
  Collectible::OnCreate();
  // Read after the base's OnCreate, and kept apart so that Respawn has a fixed place to return to.
  _startPosition = collectedPosition;
  const KeyShapeData& shape = shapeDataList->GetShapeData(GetKeyType());
  model->SetMesh(shape.keyMesh);
  model->SetMaterial(shape.keyColorMaterial, KeyShapeData::COLOR_SLOT);
}

void CageKey::OnFrame() {
  // Scaled by the frame time, so the speed holds at any frame rate: at 60 frames a second each
  // turn is about 2.7 degrees.
  GetObject().SetRotation(AngleAxis(SPIN_SPEED * Time::Delta(), VEC_UP) * GetObject().Rotation());
}

void CageKey::OnAttackHit(PlayerAttackController& attackOrigin) {
  HandleCollectObject(attackOrigin.GetOwner());
}

void CageKey::Respawn() {
  // Comes first, so that no routine still running can change what is reset below.
  StopAllRoutines();
  GetObject().SetPose(_startPosition, NO_ROTATION);
  GetObject().SetLocalScale(VEC_ONE);
  isCollected = false;
  GetTrigger().SetEnabled(true);
  GetObject().SetActive(true);
}

void CageKey::OnObjectCollected(PlayerControllerBase* collectingPlayer) {
  if (!collectingPlayer) return;
  collectingPlayer->OnCollectKey(keyID);
  // Another player's key must not turn this player's arrow.
  if (collectingPlayer->IsLocalPlayer() && KeyHelper::instance) {
    KeyHelper::instance->SetTargetCage(keyID);
  }
}

Vec3 CageKey::GetCollectAnimationTargetPosition() const {
  return localPlayer ? localPlayer->GetPosition() : collectedPosition;
}

}  // namespace Qel
