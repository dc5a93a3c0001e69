/*
 * Swims the children of its object about inside a box. Two clocks share _school: a routine sets
 * targetDir about five times a second, and OnFrame bends realDir toward it and moves the fish
 * along realDir. OnEnable rebuilds the list and starts the routine; OnDisable stops it, so
 * enabling again leaves no second one running.
 */
#include "game/creatures/npcs/FishAI.h"

#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/core/GameLayers.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float CRUISING_SPEED = 2, FLEEING_SPEED = 5;
// Squared, to be compared with SqrLength: fright starts within about 3.2 units, curiosity within
// about 12.2.
constexpr float FRIGHT_SQR_DISTANCE = 10, CURIOSITY_SQR_DISTANCE = 150;
constexpr float LOOK_AHEAD = 3;

}  // namespace

void FishAI::Describe(Type<FishAI>& type) {
  type.Field("waterRenderer", &FishAI::waterRenderer, Required)
      .Field("waterHeight", &FishAI::waterHeight)
      .Field("swimmingBounds", &FishAI::swimmingBounds, Required);
}

void FishAI::OnEnable() {
  _school.clear();
  for (Object* fish : GetObject().Children()) {
    const Vec3 direction = Chance().OnUnitSphere();
    _school.push_back({fish, direction, direction});
  }
  StartRoutine(KeepSteering());
}

bool FishAI::IsPlayerSwimming() { return localPlayer && localPlayer->IsInWater(); }

Routine FishAI::KeepSteering() {
  while (true) {
    co_await Seconds(0.2f);
    if (!waterRenderer->IsVisible() && !IsPlayerSwimming()) continue;
    for (Fish& fish : _school) Steer(fish);
  }
}

void FishAI::Steer(Fish& fish) const {
  const Vec3 position = fish.object->Position();
  if (Physics::Raycast(position, fish.targetDir, LOOK_AHEAD, LayerMask::Of({LAYER_DEFAULT}))) {
    fish.targetDir = -fish.targetDir;
  } else {
    // Before the random turn, so that a fleeing or curious fish still wavers a little.
    if (IsPlayerSwimming()) ReactToSwimmer(fish);
    const float pitch = Chance().Range(-10.0f, 10.0f);
    fish.targetDir = Euler(pitch, Chance().Range(-20.0f, 20.0f), 0) * fish.targetDir;
  }
  if (position.y > waterHeight) fish.targetDir.y = -0.7f;
  if (!swimmingBounds.Contains(position)) fish.object->SetPosition(swimmingBounds.center);
  // A frightened fish holds the whole offset from the swimmer, up to about 3.2 long; at unit
  // length, speed depends on the stride and not on that distance.
  fish.targetDir = Normalized(fish.targetDir);
}

void FishAI::ReactToSwimmer(Fish& fish) {
  const Vec3 toSwimmer = localPlayer->GetPosition() - fish.object->Position();
  if (SqrLength(toSwimmer) < FRIGHT_SQR_DISTANCE) {
    fish.targetDir = -toSwimmer;
    fish.scareTime = Time::Now() + 1;
  } else if (SqrLength(toSwimmer) < CURIOSITY_SQR_DISTANCE) {
    fish.targetDir = Lerp(fish.targetDir, Normalized(toSwimmer), 0.1f);
  }
}

void FishAI::OnFrame() {
  if (!waterRenderer->IsVisible()) return;
  for (Fish& fish : _school) {
    const float stride =
        (fish.scareTime > Time::Now() ? FLEEING_SPEED : CRUISING_SPEED) * Time::Delta();
    // The stride is both the blend share and the distance, so a fleeing fish also turns faster: at
    // 60 frames a second about 0.083 against 0.033.
    fish.realDir = Lerp(fish.realDir, fish.targetDir, stride);
    fish.object->SetPose(fish.object->Position() + fish.realDir * stride,
                         LookRotation(fish.realDir));
  }
}

}  // namespace Qel
