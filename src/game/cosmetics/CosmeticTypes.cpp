#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/CosmeticEventHandler.h"
#include "game/cosmetics/emotes/EmoteData.h"
#include "game/cosmetics/items/Anchors.h"
#include "game/cosmetics/items/LevelVariants.h"
#include "game/cosmetics/items/Skins.h"

namespace Qel {

void RegisterCosmeticTypes(TypeRegistry& types) {
  types.Add<BearCosmetics>();
  types.Add<EmoteData>();
  types.Add<ManualBearOutfitSetter>();
  types.Add<CosmeticEventHandler>();
  types.Add<EmoteData>();

  types.Add<CosmeticAnchorPointSetter>();
  types.Add<CosmeticOverrideAnchor>();

  types.Add<BearSkinApplier>();
  types.Add<BearSkinLevelApplier>();
  types.Add<CoinsSkinReplacer>();
  types.Add<SkinLevelPreview>();
  types.Add<SyncSkin>();
  types.Add<ZavoriSkinApplier>();

  types.Add<CosmeticLevelColorChanger>();
  types.Add<CosmeticLevelMaterialChanger>();
  types.Add<CosmeticLevelMeshChanger>();
  types.Add<CosmeticLevelUvOffseter>();
  types.Add<CosmeticLevelUvSlicer>();
}

}  // namespace Qel
