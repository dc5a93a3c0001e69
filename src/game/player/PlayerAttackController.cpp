/*
 * Finds the attack detectors inside a volume that moves with the character, and tells each when it
 * enters, when it leaves and when it is hit. Every check first brings the overlap list up to date
 * and then, if the hitbox is open, hits what is on that list and has not been hit since the
 * opening. Checks run on each step while it is open and about four times a second while it is
 * closed.
 */
#include "game/player/PlayerAttackController.h"

#include "engine/base/Lists.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/world/Type.h"
#include "game/player/PlayerControllerBase.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {
namespace {

constexpr float CLOSED_CHECK_INTERVAL = 0.25f;
constexpr size_t MAX_COLLIDERS = 6;

template <class Call>
void Notify(const Ref<IPlayerAttackDetector>& detector, Call call) {
  // A detector that is gone is skipped. Every implementer must be a Referable too, since a failed
  // cast of a reference throws.
  if (detector) Guarded(dynamic_cast<const Referable&>(*detector), [&] { call(*detector); });
}

}  // namespace

void PlayerAttackController::Describe(Type<PlayerAttackController>& type) {
  type.Field("useCapsule", &PlayerAttackController::useCapsule)
      .Field("attackBoxCenter", &PlayerAttackController::attackBoxCenter)
      .Field("attackBoxSize", &PlayerAttackController::attackBoxSize, Required)
      .Field("attackCheckLayers", &PlayerAttackController::attackCheckLayers, Required);
}

void PlayerAttackController::OnStep() {
  if (_isAttackHitboxEnabled || _lastAttackHitboxCheck + CLOSED_CHECK_INTERVAL < Time::Now())
    UpdateAttackOverlaps();
}

void PlayerAttackController::SetOwner(PlayerControllerBase& owner) { _owner = owner; }

void PlayerAttackController::EnableAttackHitbox(bool enable) {
  // Opening an open hitbox changes nothing, so it does not clear the hit list and strike the same
  // things twice.
  if (std::exchange(_isAttackHitboxEnabled, enable) == enable) return;
  _hitObjects.clear();
  if (enable) UpdateAttackOverlaps();
}

void PlayerAttackController::SetHitting(bool isHitting) {
  // The flag goes first, because opening the hitbox may call receivers at once, and they can read
  // it.
  isAttacking = isHitting;
  EnableAttackHitbox(isHitting);
}

Vec3 PlayerAttackController::GetWorldSpaceHitboxCenter() const {
  return GetObject().Position() + GetObject().TransformDirection(attackBoxCenter);
}

void PlayerAttackController::UpdateAttackOverlaps() {
  RemoveDead(_overlappedObjects);
  ReportOverlaps(FindDetectors());
  DeliverHits();
  _lastAttackHitboxCheck = Time::Now();
}

PlayerAttackController::Detectors PlayerAttackController::FindDetectors() const {
  const Vec3 center = GetWorldSpaceHitboxCenter();
  const Vec3 halfAxis = GetObject().Up() * attackBoxSize.y / 2.0f;
  // The same size gives different volumes. With x 0.5 and y 2, the capsule's axis runs 1 up and 1
  // down, 3 in all with its round ends, while the box reaches 2 each way.
  std::vector<Collider*> colliders =
      useCapsule ? Physics::OverlapCapsule(center - halfAxis, center + halfAxis, attackBoxSize.x,
                                           attackCheckLayers, Triggers::Include)
                 : Physics::OverlapBox(center, attackBoxSize, GetObject().Rotation(),
                                       attackCheckLayers, Triggers::Include);
  colliders.resize(std::min(colliders.size(), MAX_COLLIDERS));

  Detectors found;
  for (const Collider* collider : colliders) {
    if (auto* detector = collider->Get<IPlayerAttackDetector>()) found.emplace_back(detector);
  }
  return found;
}

// A receiver may open or close the hitbox, or destroy things, so the lists are walked as copies.

void PlayerAttackController::ReportOverlaps(const Detectors& inside) {
  for (const auto& detector : inside) {
    // A detector with two colliders inside is found twice, but is on the list by the second time
    // and is told once.
    if (Contains(_overlappedObjects, detector)) continue;
    _overlappedObjects.push_back(detector);
    Notify(detector, [this](auto& receiver) { receiver.OnAttackOverlap(*this, true); });
  }

  Detectors known = _overlappedObjects;
  if (!inside.empty()) std::ranges::reverse(known);
  for (const auto& detector : known) {
    // RemoveFirst fails when a receiver's own call has already reported the exit, so nobody is
    // told twice.
    if (Contains(inside, detector) || !RemoveFirst(_overlappedObjects, detector)) continue;
    Notify(detector, [this](auto& receiver) { receiver.OnAttackOverlap(*this, false); });
  }
}

void PlayerAttackController::DeliverHits() {
  if (!_isAttackHitboxEnabled) return;
  for (const auto& detector : Detectors(_overlappedObjects)) {
    if (Contains(_hitObjects, detector)) continue;
    // Noted before the call: if the receiver starts another check, that one must not hit it again.
    _hitObjects.push_back(detector);
    Notify(detector, [this](auto& receiver) { receiver.OnAttackHit(*this); });
    if (!_isAttackHitboxEnabled) return;
  }
}

}  // namespace Qel
