/*
 * Points an arrow at the nearest active coin while the save holds an active detector. OnStart
 * decides once whether the arrow serves in this visit. After that OnLateFrame searches the coins
 * anew each frame, moves the arrow with the local player and turns it. The first coin collected
 * changes only the save, so the arrow goes on working.
 */
#include "game/world/collectibles/CoinHelper.h"

#include "engine/world/Type.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveGame.h"
#include "game/levels/missions/MissionManager.h"
#include "game/player/PlayerBearController.h"
#include "game/world/collectibles/Coin.h"

namespace Qel {
namespace {

constexpr float TURN_RATE = 8;
constexpr Vec3 OUT_OF_SIGHT{0, -100, 0};
// Interiors are built this far below their doors, and it is the door that the player must find.
constexpr float INTERIOR_DEPTH = 50;

bool HasDetector() {
  return QelBehaviour::gameSaveData().GetCoinDetectorState() == BoosterState::Active;
}

std::optional<Vec3> NearestCoin(CoinsManager& coins, Vec3 from) {
  std::optional<Vec3> nearest;
  if (coins.GetRemainingCoins() <= 0) return nearest;
  for (const Coin* coin : coins.GetActiveCoins()) {
    if (!coin->GetObject().IsActive()) continue;
    Vec3 place = coin->GetObject().Position();
    // A coin at height -48 is below the halfway mark of -25, so it is taken to be inside and
    // counts as standing at 2.
    if (place.y < -INTERIOR_DEPTH / 2) place.y += INTERIOR_DEPTH;
    if (!nearest || SqrDistance(place, from) < SqrDistance(*nearest, from)) nearest = place;
  }
  return nearest;
}

}  // namespace

void CoinHelper::Describe(Type<CoinHelper>& type) { type.Field("offset", &CoinHelper::offset); }

void CoinHelper::OnStart() {
  if (!HasDetector() || MissionManager::IsMissionRunning() || !CoinsManager::instance) {
    GetObject().SetActive(false);
    return;
  }
  CoinsManager::instance->onCoinCollectedEvent.Subscribe(this, [] {
    // The check spares the save a write for each coin after the first.
    if (HasDetector()) gameSaveData().SetCoinDetectorState(BoosterState::NotGranted);
  });
}

void CoinHelper::OnLateFrame() {
  if (!localPlayer) return;
  Object& arrow = GetObject();
  const std::optional<Vec3> coin = NearestCoin(*CoinsManager::instance, localPlayer->GetPosition());
  if (!coin) return arrow.SetPosition(OUT_OF_SIGHT);

  arrow.SetPosition(localPlayer->GetPosition() + offset);
  // Measured from the arrow's new place, so the move must come first.
  const Quat toCoin = LookRotation(*coin - arrow.Position());
  arrow.SetRotation(Lerp(arrow.Rotation(), toCoin, Time::Delta() * TURN_RATE));
}

}  // namespace Qel
