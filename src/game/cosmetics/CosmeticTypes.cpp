/*
 * Enters the cosmetic types in the registry that it is given: bears and their outfits, emotes,
 * tiles, the studio, the wheel, toys and the behaviours of items. It is one flat run of calls
 * without conditions, so the same set is added each time. No call uses the result of another.
 */
#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/CosmeticDisplayer.h"
#include "game/cosmetics/CosmeticEventHandler.h"
#include "game/cosmetics/emotes/AttachedEmoteBehaviours.h"
#include "game/cosmetics/emotes/EmoteBehaviour.h"
#include "game/cosmetics/emotes/EmoteBehaviourSpawnToy.h"
#include "game/cosmetics/emotes/EmoteBubble.h"
#include "game/cosmetics/emotes/EmoteButton.h"
#include "game/cosmetics/emotes/EmoteData.h"
#include "game/cosmetics/emotes/EmoteWheelOpener.h"
#include "game/cosmetics/emotes/EmoteWheelUI.h"
#include "game/cosmetics/emotes/PedestalEmote.h"
#include "game/cosmetics/emotes/PropHuntObject.h"
#include "game/cosmetics/emotes/StateEmoteBehaviours.h"
#include "game/cosmetics/items/Anchors.h"
#include "game/cosmetics/items/BodyParts.h"
#include "game/cosmetics/items/Companions.h"
#include "game/cosmetics/items/KnightHelmetHat.h"
#include "game/cosmetics/items/LevelVariants.h"
#include "game/cosmetics/items/MusicCosmetic.h"
#include "game/cosmetics/items/Skins.h"
#include "game/cosmetics/items/SkyCosmetic.h"
#include "game/cosmetics/items/Swinging.h"
#include "game/cosmetics/items/WorldEffects.h"
#include "game/cosmetics/items/ZavoriPieces.h"
#include "game/cosmetics/studio/BuyButton.h"
#include "game/cosmetics/studio/LootboxManager.h"
#include "game/cosmetics/studio/SavedOutfitsWindow.h"
#include "game/cosmetics/studio/StudioManager.h"
#include "game/cosmetics/studio/StudioUI.h"
#include "game/cosmetics/toys/Toys.h"
#include "game/cosmetics/toys/ToysManager.h"
#include "game/cosmetics/wheel/FortuneWheel.h"

namespace Qel {

// A new type needs its header above and a line here. Blank lines part the groups for the reader
// and have no effect on the calls.
void RegisterCosmeticTypes(TypeRegistry& types) {
  types.Add<BearCosmetics>();
  types.Add<EmoteBubble>();
  types.Add<EmoteButton>();
  types.Add<EmoteWheelOpener>();
  types.Add<EmoteWheelUI>();
  types.Add<PedestalEmote>();
  types.Add<EmoteData>();
  types.Add<PropHuntObject>();
  // No header above bears this name, so the class comes in through one that is named after
  // something else. The same goes for FortuneWheelSlice, OutfitButtonUI, the single toys and
  // others, so look for the declaration before taking an include away.
  types.Add<PropDisguise>();
  types.Add<ManualBearOutfitSetter>();
  // The handler is a plain component on a model's root. Its base listeners, CosmeticEventListener
  // and CosmeticEventListenerExternalChild, have no line because they are abstract and no object
  // can be made of them.
  types.Add<CosmeticEventHandler>();
  // The settings structs of the tile describe themselves too, but they are fields inside it rather
  // than parts of an object, and are not added here.
  types.Add<CosmeticDisplayer>();
  // Works on an object that also has a CosmeticDisplayer, which it requires at its start.
  types.Add<ManualCosmeticButtonSetter>();
  types.Add<FortuneWheel>();
  types.Add<FortuneWheelSlice>();
  types.Add<FortuneWheelRewardUI>();
  types.Add<FortuneWheelWindow>();
  types.Add<StudioManager>();
  types.Add<StudioUI>();
  types.Add<StudioSubcategoryTitleUI>();
  types.Add<BuyButton>();
  types.Add<LootboxManager>();
  types.Add<SavedOutfitsWindow>();
  types.Add<OutfitButtonUI>();
  types.Add<ToysManager>();
  types.Add<EggToy>();
  types.Add<FlagToy>();
  types.Add<GoalToy>();
  types.Add<SoccerBallToy>();

  // Each call names one exact type, so EmoteBehaviour has a line of its own beside the longer
  // names.
  types.Add<EmoteBubbleEggCount>();
  types.Add<EmoteBubbleThermometer>();
  types.Add<EmoteBehaviour>();
  types.Add<EmoteBehaviourAttachToHead>();
  types.Add<EmoteBehaviourHide>();
  types.Add<EmoteBehaviourKey>();
  types.Add<EmoteBehaviourPropHunt>();
  types.Add<EmoteBehaviourSpawnAccessory>();
  types.Add<EmoteBehaviourSpawnToy>();
  types.Add<EmoteBehaviourWalkEmote>();
  types.Add<EmoteBehaviousHideCounting>();

  // From here on, KnightHelmetHat and MusicCosmetic are the two types that share their name with a
  // header above.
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

  types.Add<BearScaler>();
  types.Add<EquipGloves>();
  types.Add<KnightHelmetHat>();
  types.Add<RemoveBody>();
  types.Add<RemoveEyes>();
  types.Add<RemoveHead>();
  types.Add<SetBearEyesTransform>();
  // This is the class in the namespace. BearCosmetics has a method of the same name, which does
  // not clash because it belongs to that class's scope.
  types.Add<SetTongue>();

  types.Add<GlassesBearZavori>();
  types.Add<HideZavoriStraps>();
  types.Add<OverrideGiantZavoriHeadAnchor>();
  types.Add<ReplaceZavoriHead>();
  types.Add<ZavoriAnchor>();
  types.Add<ZavoriHandCosmetic>();

  types.Add<BalloonPhysics>();
  types.Add<BobbleHeadPreview>();
  types.Add<CapePhysics>();
  types.Add<CapePreview>();
  types.Add<CloudHat>();
  types.Add<CosmeticSpringPhysics>();
  types.Add<CosmeticSpringPhysicsZavori>();
  types.Add<Dice>();
  types.Add<PetFollower>();

  types.Add<GroundParticlesSpawner>();
  types.Add<SpawnerHat>();
  types.Add<TumbleweedSpawner>();
  types.Add<SpecialFootstepFX>();
  types.Add<SpeedrunTrail>();
  types.Add<OutlineCosmetic>();
  types.Add<SpecialFilter>();
  types.Add<MusicCosmetic>();
  types.Add<Surfboard>();
  types.Add<VehicleSkinReplacerCosmetic>();
  types.Add<CustomSkyboxEffects>();
}

}  // namespace Qel
