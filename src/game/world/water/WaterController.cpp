/*
 * Tells bears that enter or leave the trigger which water they are in, and keeps the box that the
 * height and position queries read.
 */
#include "game/world/water/WaterController.h"

#include "engine/physics/Collider.h"
#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void WaterController::Describe(Type<WaterController>& type) {
  type.Field("swimMovement", &WaterController::swimMovement).Extends<PlayerTrigger>();
}

void WaterController::UpdateBounds() {
  // Without a collider the old bounds stay, which at first are an empty box at the origin.
  if (const Collider* volume = Get<Collider>()) bounds = volume->WorldBounds();
}

void WaterController::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (auto* bear = dynamic_cast<PlayerBearController*>(&enteringPlayer)) bear->SetWaterObject(this);
}

void WaterController::OnPlayerExit(PlayerControllerBase* exitingPlayer) {
  // The cast of a null pointer gives null, so a null player is passed over like one that is no
  // bear.
  if (auto* bear = dynamic_cast<PlayerBearController*>(exitingPlayer))
    bear->SetWaterObject(nullptr);
}

void WaterController::OnDisable() {
  for (PlayerControllerBase* swimmer : PlayersInTrigger()) OnPlayerExit(swimmer);
  PlayerTrigger::OnDisable();
}

}  // namespace Qel
