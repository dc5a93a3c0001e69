// Questions to the physical world, and its global rules.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/world/Layers.h"

namespace Qel {

class Collider;

enum class Triggers { Ignore, Include };

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

namespace Physics {

// Casts give the nearest hit and skip colliders that they start inside. A direction may have any
// length; zero hits nothing.

std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float distance = INFINITE,
                                  LayerMask layers = LayerMask::All(),
                                  Triggers triggers = Triggers::Ignore);
std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, LayerMask layers = LayerMask::All(),
                                   Triggers triggers = Triggers::Ignore);
std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction,
                                     float distance = INFINITE, LayerMask layers = LayerMask::All(),
                                     Triggers triggers = Triggers::Ignore);
/// One hit for each collider on the way, nearest first.
std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float distance,
                                      LayerMask layers = LayerMask::All(),
                                      Triggers triggers = Triggers::Ignore);

// Overlaps list colliders in the order in which they were switched on.

std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask layers = LayerMask::All(),
                                     Triggers triggers = Triggers::Ignore);
std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfSize, Quat rotation,
                                  LayerMask layers = LayerMask::All(),
                                  Triggers triggers = Triggers::Ignore);
/// `from` and `to` are the centres of its round ends.
std::vector<Collider*> OverlapCapsule(Vec3 from, Vec3 to, float radius,
                                      LayerMask layers = LayerMask::All(),
                                      Triggers triggers = Triggers::Ignore);

Vec3 Gravity();
void SetGravity(Vec3 gravity);

// Who meets whom, for bodies and triggers. A motor has masks of its own.

bool LayersCollide(int a, int b);
void IgnoreLayerCollision(int a, int b, bool ignore = true);
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

}  // namespace Physics
}  // namespace Qel
