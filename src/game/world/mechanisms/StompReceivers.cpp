/*
 * Gives each kind of stomp target its reaction: sinking, breaking, uncovering something, raising a
 * scene event or passing the hit on. The classes share nothing but the OnPlayerStomp entry point.
 * The two that sink keep a flag so that they move once, and the two that break destroy their own
 * object as the last step.
 */
#include "game/world/mechanisms/StompReceivers.h"

#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/PlayerBearController.h"
#include "game/world/props/Dummy.h"

namespace Qel {

void CutTrunk::Describe(Type<CutTrunk>& type) { type.Field("isStomped", &CutTrunk::isStomped); }

void CutTrunk::OnPlayerStomp(PlayerBearController&) {
  // The exchange sets the flag and returns its old value, so the first stomp goes on and later
  // ones stop here.
  if (std::exchange(isStomped, true)) return;
  GetObject().SetPosition(GetObject().Position() + VEC_DOWN);
}

void MeatBlock::Describe(Type<MeatBlock>& type) {
  type.Field("acid", &MeatBlock::acid).Field("isStomped", &MeatBlock::isStomped);
}

void MeatBlock::OnPlayerStomp(PlayerBearController&) {
  if (std::exchange(isStomped, true)) return;
  Object& block = GetObject();
  if (auto* renderer = Get<Renderer>()) renderer->SetTint(Color(0.6f, 0.6f, 0.6f, 1));
  // The target is taken from the present height, so a block at 3 eases to 2. A second run in
  // mid-move would aim below that, which the flag prevents.
  Tweens::MoveLocalAxis(block, 1, block.LocalPosition().y - 1, 0.5f).SetEase(Ease::OutCubic);
  if (acid)
    Tweens::MoveLocalAxis(*acid, 1, acid->LocalPosition().y - 1, 1).SetEase(Ease::InOutCubic);
}

void StompDestroyable::Describe(Type<StompDestroyable>& type) {
  type.Field("destroyParticles", &StompDestroyable::destroyParticles);
}

void StompDestroyable::OnPlayerStomp(PlayerBearController&) {
  if (destroyParticles) Instantiate(*destroyParticles, GetObject().Position(), NO_ROTATION);
  Destroy(GetObject());
}

void StompEventTrigger::Describe(Type<StompEventTrigger>& type) {
  type.Field("onStomp", &StompEventTrigger::onStomp);
}

void StompEventTrigger::OnPlayerStomp(PlayerBearController& stompingPlayer) {
  onStomp.Raise(&stompingPlayer);
}

void StompReveal::Describe(Type<StompReveal>& type) {
  type.Field("revealed", &StompReveal::revealed)
      .Field("destroyParticles", &StompReveal::destroyParticles);
}

void StompReveal::OnStart() {
  // With nothing to reveal, the behaviour is destroyed here and not the object, so the lid stays.
  if (!revealed) return Destroy(*this);
  revealed->SetActive(false);
}

void StompReveal::OnPlayerStomp(PlayerBearController&) {
  QELUtils::Invoke(*this, 0.2f, [this] { Reveal(); });
}

void StompReveal::Reveal() {
  // Tested again because the stomp comes long after OnStart looked at it.
  if (revealed) revealed->SetActive(true);
  if (destroyParticles) Instantiate(*destroyParticles, GetObject().Position(), NO_ROTATION);
  // Comes last, since the particles take their position from this object.
  Destroy(GetObject());
}

void StompAttackDetector::Describe(Type<StompAttackDetector>& type) {
  type.Field("transferTarget", &StompAttackDetector::transferTarget, Required);
}

void StompAttackDetector::OnPlayerStomp(PlayerBearController& stompingPlayer) {
  if (transferTarget && stompingPlayer.attackController)
    transferTarget->OnAttackHit(*stompingPlayer.attackController);
}

void DummyStompDetector::Describe(Type<DummyStompDetector>& type) {
  type.Field("trainingDummy", &DummyStompDetector::trainingDummy, Required);
}

// A detached dummy ignores stomps. Otherwise it is told where the bear is and whether it is the
// local one.
void DummyStompDetector::OnPlayerStomp(PlayerBearController& stompingPlayer) {
  if (!trainingDummy->IsDetached())
    trainingDummy->HitByPlayer(stompingPlayer.GetPosition(), stompingPlayer.IsLocalPlayer());
}

}  // namespace Qel
