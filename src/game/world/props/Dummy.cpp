/*
 * Takes blows on a physics body and counts them. A hit arrives through OnAttackHit or straight
 * through HitByPlayer, which flashes the renderer, pushes the body, raises onDummyHit and plays
 * the hit effect. The count in _hitCount leads to Detach once, after which the body falls freely
 * but can still be hit.
 */
#include "game/world/props/Dummy.h"

#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/PlayerControllerBase.h"
#include "game/world/physics/ReverseGravity.h"

namespace Qel {
namespace {

constexpr float HIT_FORCE = 800;
constexpr Color FLASH_COLOR{1, 0, 0, 1};
constexpr float FLASH_DURATION = 0.3f;

}  // namespace

void Dummy::Describe(Type<Dummy>& type) {
  type.Field("breakLimit", &Dummy::breakLimit)
      .Field("shadow", &Dummy::shadow)
      .Field("onDummyHit", &Dummy::onDummyHit);
}

void Dummy::OnAttackHit(PlayerAttackController& attackOrigin) {
  HitByPlayer(attackOrigin.GetWorldSpaceHitboxCenter(), attackOrigin.GetOwner().IsLocalPlayer());
}

void Dummy::HitByPlayer(Vec3 hitPosition, bool isLocalPlayer) {
  Flash();
  Require<Rigidbody>().AddForce(Normalized(GetObject().Position() - hitPosition) * HIT_FORCE);
  ++_hitCount;
  onDummyHit.Raise();
  // Equality makes Detach run on one blow only: with a limit of 100 the 101st still flashes and
  // pushes, but destroys nothing again.
  if (_hitCount == breakLimit) Detach();
  game->PlayAttackHitFX(hitPosition, isLocalPlayer);
}

void Dummy::Flash() {
  Require<Renderer>().SetTint(FLASH_COLOR);
  QELUtils::Invoke(*this, FLASH_DURATION, [this] { Require<Renderer>().SetTint(COLOR_WHITE); });
}

void Dummy::Detach() {
  if (auto* joint = Get<Joint>()) Destroy(*joint);
  if (auto* lift = Get<ReverseGravity>()) Destroy(*lift);
  if (shadow) Destroy(*shadow);
  Require<Rigidbody>().useGravity = true;
  _isDetached = true;
}

}  // namespace Qel
