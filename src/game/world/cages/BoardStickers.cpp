/*
 * Fills the board once, at start, by walking through the bears of its level. A saved bear sets the
 * picture of its sticker through SpriteOf, and an unsaved one switches its sticker off. Nothing
 * here listens for later rescues.
 */
#include "game/world/cages/BoardStickers.h"

#include "engine/base/Lists.h"
#include "engine/render/Texture.h"
#include "engine/render/effects/SpriteRenderer.h"
#include "engine/world/Type.h"
#include "game/core/progression/BearsData.h"
#include "game/core/save/SaveManager.h"

namespace Qel {

void BoardStickers::Describe(Type<BoardStickers>& type) {
  type.Field("levelID", &BoardStickers::levelID, Required)
      .Field("stickers", &BoardStickers::stickers, Required)
      .Field("bearFaceSprite", &BoardStickers::bearFaceSprite, Required)
      .Field("bronzeMedalSprite", &BoardStickers::bronzeMedalSprite, Required)
      .Field("silverMedalSprite", &BoardStickers::silverMedalSprite, Required)
      .Field("goldMedalSprite", &BoardStickers::goldMedalSprite, Required)
      .Field("diamondMedalSprite", &BoardStickers::diamondMedalSprite, Required);
}

void BoardStickers::OnStart() {
  for (int i = 0; i < SaveManager::BEAR_PER_LEVEL; ++i) {
    // Bear ids run on from level to level, so levelID 0 starts at bear 0 and levelID 1 at
    // BEAR_PER_LEVEL.
    const NPCBearData& bear = BearsData::GetBearData(levelID * SaveManager::BEAR_PER_LEVEL + i);
    // With 5 stickers, bear 6 takes min(6, 4), the sticker at index 4. The list must not be empty,
    // as the index would then be -1 and at() would throw.
    SpriteRenderer& sticker = *stickers.at(std::min(i, Count(stickers) - 1));
    if (bear.IsSaved()) {
      sticker.sprite = SpriteOf(bear.GetMedalForBest());
    } else {
      sticker.GetObject().SetActive(false);
    }
  }
}

const std::shared_ptr<Texture>& BoardStickers::SpriteOf(BearMedal medal) const {
  switch (medal) {
    case BearMedal::Bronze: return bronzeMedalSprite;
    case BearMedal::Silver: return silverMedalSprite;
    case BearMedal::Gold: return goldMedalSprite;
    case BearMedal::Diamond: return diamondMedalSprite;
    // Reached by a saved bear whose best result is none of the four medals.
    default: return bearFaceSprite;
  }
}

}  // namespace Qel
