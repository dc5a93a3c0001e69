/*
 * Separates asking for a flip from carrying it out. On a shared lever an attack only writes the
 * room property, and the change that comes back reaches ApplyState on each client; a lever that
 * isn't shared calls ApplyState directly. _isActive therefore holds the position last applied, not
 * the one last asked for.
 */
#include "game/world/mechanisms/Lever.h"

#include "engine/animation/Animator.h"
#include "engine/net/Net.h"
#include "engine/world/Type.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/PlayerControllerBase.h"
#include "game/world/triggers/InteractionHelper.h"

namespace Qel {
namespace {

constexpr float LEVER_COOLDOWN = 0.6f;
constexpr const char* ROOM_PROPERTY_LEVER_STATE = "LeverState_";

}  // namespace

void Lever::Describe(Type<Lever>& type) {
  type.Field("onLeverFlipped", &Lever::onLeverFlipped)
      .Field("isOnByDefault", &Lever::isOnByDefault)
      .Field("isShared", &Lever::isShared)
      .Field("interactionHelper", &Lever::interactionHelper)
      .Field("leverFlipSoundEvent", &Lever::leverFlipSoundEvent);
}

std::string Lever::PropertyKey() const {
  // The view's id keeps the levers of one room apart: view 12 uses "LeverState_12".
  return ROOM_PROPERTY_LEVER_STATE + (FindView() ? std::to_string(View().Id()) : "");
}

void Lever::OnNetworkStart() {
  if (!isShared) return ApplyState(isOnByDefault);
  // Always written, because the room may still hold its position from before a reload.
  if (IsFirstReachableController()) return WriteState(isOnByDefault);
  ApplyState(Net::CurrentRoom()->GetProperties().Get<bool>(PropertyKey()).value_or(isOnByDefault));
}

void Lever::OnAttackOverlap(PlayerAttackController& attackOrigin, bool overlap) {
  if (interactionHelper && attackOrigin.GetOwner().IsLocalPlayer())
    interactionHelper->ShowActionHelper(overlap);
}

void Lever::OnAttackHit(PlayerAttackController& attackOrigin) {
  // Only the attacker's own client flips it, so one hit seen by several clients doesn't become
  // several flips.
  if (!attackOrigin.GetOwner().IsLocalPlayer() || Time::Now() - _lastTriggerTime < LEVER_COOLDOWN)
    return;
  _lastTriggerTime = Time::Now();
  isShared ? WriteState(!_isActive) : ApplyState(!_isActive);
}

void Lever::WriteState(bool isOn) {
  if (Room* room = Net::CurrentRoom()) room->SetProperties({{PropertyKey(), isOn}});
}

void Lever::OnRoomPropertiesChanged(const Properties& changes) {
  if (!isShared) return;
  if (const auto isOn = changes.Get<bool>(PropertyKey())) ApplyState(*isOn);
}

void Lever::ApplyState(bool isOn) {
  // Applying the position it already has is silent. At the start, a default of off raises nothing,
  // while a default of on raises the event and the sound once.
  if (std::exchange(_isActive, isOn) == isOn) return;
  // A flip that came from another player starts the cooldown here as well.
  _lastTriggerTime = Time::Now();
  if (auto* animator = Get<Animator>()) animator->SetBool("enabled", isOn);
  onLeverFlipped.Raise(isOn);
  Audio::Post(leverFlipSoundEvent, GetObject());
}

}  // namespace Qel
