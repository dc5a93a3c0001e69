/*
 * Items that change the bear's own body while worn: they hide parts of it, swap its eyes or
 * tongue, put gloves on its paws or shrink it. Each makes its change when put on and reverses it
 * when taken off. RemoveHead and EquipGloves also move objects to new parents, which they must
 * sort out before the item goes, and BearScaler keeps working every late frame in between.
 */
#include "game/cosmetics/items/BodyParts.h"

#include "engine/render/Renderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerSoundController.h"

namespace Qel {
namespace {

constexpr float GLOVE_SLIDE_TIME = 0.5f;

}  // namespace

void RemoveBody::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (eventData.bear) eventData.bear->HideBody(true);
}

void RemoveBody::OnCosmeticUnequiped(CosmeticEventData eventData) {
  if (eventData.bear) eventData.bear->HideBody(false);
}

void RemoveEyes::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (eventData.bear) eventData.bear->HideEyes(true);
}

void RemoveEyes::OnCosmeticUnequiped(CosmeticEventData eventData) {
  if (eventData.bear) eventData.bear->HideEyes(false);
}

void RemoveHead::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (!eventData.bear) return;
  eventData.bear->HideHead(true);
  Object& bear = eventData.bear->GetObject();
  // Only a bear that already hangs somewhere under the item's own parent is moved. It then rides
  // on the item's first child, so the item needs both a parent and a child.
  if (bear.Parent() && bear.Parent()->IsWithin(*GetObject().Parent())) {
    bear.SetParent(&GetObject().Child(0));
  }
}

void RemoveHead::OnCosmeticUnequiped(CosmeticEventData eventData) {
  if (!eventData.bear) return;
  eventData.bear->HideHead(false);
  Object& bear = eventData.bear->GetObject();
  // The bear must leave the item before the model is destroyed, or it would go with it. A bear
  // that was never moved under the item stays where it is.
  if (bear.IsWithin(GetObject())) bear.SetParent(GetObject().Parent());
}

void SetBearEyesTransform::Describe(Type<SetBearEyesTransform>& type) {
  type.Field("newEyes", &SetBearEyesTransform::newEyes, Required);
}

void SetBearEyesTransform::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (eventData.bear) eventData.bear->SetEyes(newEyes);
}

void SetBearEyesTransform::OnCosmeticUnequiped(CosmeticEventData eventData) {
  if (eventData.bear) eventData.bear->SetEyes(nullptr);
}

void SetTongue::Describe(Type<SetTongue>& type) { type.Field("newTongue", &SetTongue::newTongue); }

void SetTongue::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (eventData.bear && newTongue) eventData.bear->SetTongue(*newTongue);
}

void SetTongue::OnCosmeticUnequiped(CosmeticEventData eventData) {
  if (eventData.bear) eventData.bear->ResetTongue(newTongue);
}

void EquipGloves::Describe(Type<EquipGloves>& type) {
  type.Field("leftHandGlove", &EquipGloves::leftHandGlove)
      .Field("rightHandGlove", &EquipGloves::rightHandGlove)
      .Field("isFeetItem", &EquipGloves::isFeetItem)
      .Field("smoothEquipAnimation", &EquipGloves::smoothEquipAnimation)
      .Field("disableHands", &EquipGloves::disableHands);
}

void EquipGloves::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (!eventData.bear) return;
  const Object& bear = eventData.bear->GetObject();
  // Feet items share all of this code; the flag only decides which pair of limbs is looked up.
  _bearLeftHand = bear.Find(isFeetItem ? "root/foot_l" : "root/hand_l");
  _bearRightHand = bear.Find(isFeetItem ? "root/foot_r" : "root/hand_r");
  EquipGlove(leftHandGlove, _bearLeftHand);
  EquipGlove(rightHandGlove, _bearRightHand);
  // Comes after the lookups above, because ShowHands works on the two paws stored there.
  if (disableHands) ShowHands(*eventData.bear, false);
}

void EquipGloves::OnCosmeticUnequiped(CosmeticEventData eventData) {
  // Once equipped the gloves hang from the paws and not from the item, so they would outlive it if
  // they were not destroyed here. This happens even when the event has no bear.
  if (leftHandGlove) Destroy(*leftHandGlove);
  if (rightHandGlove) Destroy(*rightHandGlove);
  if (disableHands && eventData.bear) ShowHands(*eventData.bear, true);
}

void EquipGloves::EquipGlove(Object* glove, Object* targetHand) const {
  if (!glove || !targetHand) return;
  // The paw may be squashed just now, which must not leave its mark on the glove.
  const Vec3 scale = glove->LocalScale();
  glove->SetParent(targetHand);
  glove->SetLocalScale(scale);
  glove->SetLocalRotation(NO_ROTATION);
  // Either way the glove ends at the paw's origin; the smooth way slides it there from where it
  // was after the change of parent.
  if (smoothEquipAnimation) {
    Tweens::MoveLocal(*glove, VEC_ZERO, GLOVE_SLIDE_TIME);
  } else {
    glove->SetLocalPosition(VEC_ZERO);
  }
}

void EquipGloves::ShowHands(BearCosmetics& bear, bool show) const {
  for (const Object* hand : {_bearLeftHand.Get(), _bearRightHand.Get()}) {
    // A paw that was not found, or that has no renderer, is skipped.
    if (auto* paw = hand ? hand->Get<Renderer>() : nullptr) bear.EnableRenderer(*paw, show);
  }
}

void BearScaler::Describe(Type<BearScaler>& type) {
  type.Field("scaleFactor", &BearScaler::scaleFactor);
}

void BearScaler::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (!eventData.bear) return;
  _myPlayer = eventData.bear->GetPlayer();
  // A bear with a player gets its size from OnLateFrame, so only its dust and sounds change here.
  // One without a player is scaled once, relative to the size it has: a scale of 2 with a factor
  // of 0.5 becomes 1.
  if (_myPlayer) return SetPlayerTiny(true);

  Object& bear = eventData.bear->GetObject();
  _startScale = bear.LocalScale();
  bear.SetLocalScale(_startScale * scaleFactor);
}

void BearScaler::OnCosmeticUnequiped(CosmeticEventData eventData) {
  if (!eventData.bear) return;
  eventData.bear->GetObject().SetLocalScale(_startScale);
  // Must run before _myPlayer is cleared, since SetPlayerTiny uses it without a check.
  if (_myPlayer) SetPlayerTiny(false);
  // The model lasts until the end of the frame, and must not shrink the bear once more.
  _myPlayer = nullptr;
}

void BearScaler::OnLateFrame() {
  // Set again each late frame, so it overrides a scale given to the bear earlier in the frame. The
  // value is absolute rather than a multiple of the current scale, so repeating it does not shrink
  // the bear further: a factor of 0.5 stays 0.5.
  if (_myPlayer) _myPlayer->cosmeticsController->GetObject().SetLocalScale(Vec3(scaleFactor));
}

void BearScaler::SetPlayerTiny(bool isTiny) const {
  // The dust may be absent and is then skipped. On the way back its scale is set to 1, not to a
  // remembered size.
  if (ParticleSystem* dust = _myPlayer->animController->runParticles) {
    dust->GetObject().SetLocalScale(Vec3(isTiny ? scaleFactor : 1));
  }
  _myPlayer->sfxController->SetTiny(isTiny);
}

}  // namespace Qel
