/*
 * Records which coins, stickers and boss are gone from the live hive, and removes them again after
 * a reload. Saving must happen while the old scene still stands, loading once the new one has its
 * managers.
 */
#include "game/levels/hive/HiveSavedState.h"

#include "engine/base/Lists.h"
#include "game/core/progression/CoinsManager.h"
#include "game/creatures/bosses/CaterpillarAI.h"
#include "game/levels/hive/HiveManager.h"
#include "game/world/collectibles/Sticker.h"

namespace Qel {
namespace {

int RememberedStickerCount(const std::vector<Ref<Sticker>>& stickers) {
  return std::min(Count(stickers), HiveManager::MAX_REMEMBERED_STICKERS);
}

}  // namespace

void HiveSavedState::SaveCurrentState() {
  if (CoinsManager::instance) collectedCoins = CoinsManager::instance->GetCollectedCoinsString();
  // The absence of a caterpillar is taken as its defeat, so this is only meaningful while the
  // level is loaded.
  beatCaterpillar = !CaterpillarAI::instance;
  collectedStickers.clear();
  if (HiveManager::instance) {
    const auto& stickers = HiveManager::instance->GetLevelStickers();
    // A sticker that has been collected destroys itself.
    for (int i = 0; i < RememberedStickerCount(stickers); ++i) {
      // With three stickers and the second collected, this builds "010".
      collectedStickers += stickers[i] ? '0' : '1';
    }
  }
  isInitialized = true;
}

void HiveSavedState::LoadState() const {
  if (!isInitialized) return;
  if (CoinsManager::instance) CoinsManager::instance->SetCollectedCoins(collectedCoins);
  if (beatCaterpillar && CaterpillarAI::instance) CaterpillarAI::instance->DestroyCaterpillar();
  if (!HiveManager::instance) return;
  const auto& stickers = HiveManager::instance->GetLevelStickers();
  // Bounded by both lengths, so a record made without a HiveManager, which is empty, removes no
  // stickers.
  for (int i = 0; i < std::min(RememberedStickerCount(stickers), Count(collectedStickers)); ++i) {
    if (collectedStickers[i] == '1' && stickers[i]) Destroy(stickers[i]->GetObject());
  }
}

}  // namespace Qel
