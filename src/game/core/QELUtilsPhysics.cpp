// The helpers of QELUtils that ask the physical world.

#include "engine/physics/Contacts.h"
#include "engine/physics/Physics.h"
#include "game/core/QELUtils.h"

namespace Qel::QELUtils {
namespace {

// The divisor is at least 1, so a collision without contacts gives the zero vector instead of
// dividing by zero.
Vec3 MeanOf(const Collision& collision, Vec3 ContactPoint::*part) {
  Vec3 sum = VEC_ZERO;
  for (const ContactPoint& contact : collision.contacts) sum += contact.*part;
  return sum / static_cast<float>(std::max<size_t>(collision.contacts.size(), 1));
}

}  // namespace

// Walks the flight in equal straight steps and stops at the first hit. A stepCount of 0 or less
// skips the loop, and with it the division.
TrajectoryResult CalculateTrajectory(Vec3 position, Vec3 velocity, float gravity,
                                     float maxFlightTime, int stepCount, LayerMask layerMask) {
  for (int step = 0; step < stepCount; ++step) {
    const float stepTime = maxFlightTime / static_cast<float>(stepCount);
    if (const auto hit =
            Physics::Raycast(position, velocity, Length(velocity) * stepTime, layerMask)) {
      // The time is that of the step's start: with 2 s in 10 steps, a hit in step 3 reports 0.6.
      return {hit->point, hit->normal, static_cast<float>(step) * stepTime};
    }
    velocity.y -= gravity * stepTime;
    position += velocity * stepTime;
  }
  return {.impactPosition = position};
}

LayerMask GetCollisionMaskForLayer(int layer) {
  LayerMask mask;
  for (int other = 0; other < LAYER_COUNT; ++other) {
    if (Physics::LayersCollide(layer, other)) mask = mask.With(other);
  }
  return mask;
}

Vec3 ComputeCollisionPosition(const Collision& collision) {
  return MeanOf(collision, &ContactPoint::point);
}

Vec3 ComputeCollisionNormal(const Collision& collision) {
  // Averaging shortens normals that differ: two at right angles give a length of about 0.71, hence
  // the normalising.
  return Normalized(MeanOf(collision, &ContactPoint::normal));
}

}  // namespace Qel::QELUtils
