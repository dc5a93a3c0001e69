/*
 * Animates three unconnected pieces of scenery. The crocodile's trigger callbacks set a flag that
 * OnFrame reads to open or close the mouth, while its body and eyes follow the local player except
 * during a cinematic. The bees advance by distance along a path, each child paired by index with
 * an entry in offsets, and the spark line gets its random points once, at start.
 */
#include "game/world/scenery/LivingScenery.h"

#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/world/Type.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/scenery/BezierPath.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float MOUTH_OPENING_RATE = 1.5f;
constexpr float MOUTH_CLOSING_RATE = 1;
constexpr float MOUTH_ANGLE = -15;
constexpr float WATCH_DISTANCE_SQUARED = 1500;
constexpr float RESTING_YAW = 90;
constexpr int EYE_COUNT = 2;

constexpr int SPARK_POINTS = 10;
constexpr float SPARK_SPACING = 2;

}  // namespace

void GiantCrocodile::Describe(Type<GiantCrocodile>& type) {
  type.Field("mouth", &GiantCrocodile::mouth, Required);
}

void GiantCrocodile::OnTriggerStay(Collider& other) {
  if (other.GetObject().HasTag("Player")) playerIn = true;
}

void GiantCrocodile::OnTriggerExit(Collider& other) {
  if (other.GetObject().HasTag("Player")) playerIn = false;
}

void GiantCrocodile::OnFrame() {
  if (!localPlayer) return;
  // Comes before the eyes are aimed, since they are children of the mouth and its turn carries
  // them along.
  MoveMouth();
  if (CinematicManager::IsCinematicRunning()) {
    LookAhead();
  } else {
    Watch(localPlayer->GetPosition());
  }
}

void GiantCrocodile::MoveMouth() {
  // Opening fully takes about 0.67 seconds and closing takes one; half way, the smooth step gives
  // -7.5 degrees.
  _opening =
      Clamp01(_opening + (playerIn ? MOUTH_OPENING_RATE : -MOUTH_CLOSING_RATE) * Time::Delta());
  mouth->SetLocalRotation(Euler(SmoothStep(0, MOUTH_ANGLE, _opening), 0, 0));
}

void GiantCrocodile::Watch(Vec3 playerPosition) const {
  // A player 10 units lower in z than the crocodile makes fromPlayer.z 10, and so a yaw of 100.
  const Vec3 fromPlayer = GetObject().Position() - playerPosition;
  // The range is about 38.7 units; beyond it, body and eyes keep their last pose.
  if (SqrLength(fromPlayer) >= WATCH_DISTANCE_SQUARED) return;
  // A degree for each unit that the player stands to one side.
  GetObject().SetRotation(Euler(0, RESTING_YAW + fromPlayer.z, 0));
  if (playerIn) return;
  for (int eye = 0; eye < EYE_COUNT; ++eye) mouth->Child(eye).LookAt(playerPosition);
}

void GiantCrocodile::LookAhead() const {
  GetObject().SetRotation(Euler(0, RESTING_YAW, 0));
  for (int eye = 0; eye < EYE_COUNT; ++eye) mouth->Child(eye).SetLocalRotation(NO_ROTATION);
}

void FlyingBees::Describe(Type<FlyingBees>& type) {
  type.Field("path", &FlyingBees::path)
      .Field("speed", &FlyingBees::speed)
      .Field("offsets", &FlyingBees::offsets);
}

void FlyingBees::OnStart() {
  if (!path) path = GetObject().Add<BezierPath>();
  randomOffsets.resize(offsets.size());
  for (Vec3& offset : randomOffsets) offset = Chance().InsideUnitSphere();
}

void FlyingBees::OnFrame() {
  for (int i = 0; i < std::min(GetObject().ChildCount(), Count(offsets)); ++i) {
    // Wraps at the end of the path: on one 100 long, 99 plus a move of 2 becomes 1.
    offsets[i] = Repeat(offsets[i] + speed * Time::Delta(), path->GetTotalDistance());
    const Vec3 position = path->GetPositionByDistance(offsets[i]) + randomOffsets[i];
    Object& bee = GetObject().Child(i);
    const Vec3 heading = Normalized(position - bee.Position());
    // A bee that has not moved has no direction to face, so it keeps its rotation.
    bee.SetPose(position, heading == VEC_ZERO ? bee.Rotation() : LookRotation(heading));
  }
}

void Electricty::OnStart() {
  std::vector<Vec3>& points = Require<LineRenderer>().points;
  points.clear();
  for (int i = 0; i < SPARK_POINTS; ++i) {
    // The whole-number range divided by 10 puts x between -2 and 2 in tenths, while z runs evenly
    // from 0 to 18.
    points.emplace_back(Chance().Range(-20, 20) / 10.0f, 0, SPARK_SPACING * i);
  }
}

}  // namespace Qel
