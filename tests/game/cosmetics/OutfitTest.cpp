/*
 * Drives the outfit system inside a running level: tests dress the player's bear or a spawned
 * mannequin, let game time pass with Play scripts, then read back the equipped list, the scene's
 * objects and the renderers. The shared fixture starts the level and takes the wardrobe away,
 * which keeps object counts comparable. A model that is not loaded yet is attached some time after
 * the equip call, so tests that depend on loading wait before they look. The title screen test at
 * the end runs without that fixture and fills three save slots instead.
 */
#include "engine/base/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameLayers.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/flow/QELResourceLoader.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveGame.h"
#include "game/core/save/SaveManager.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/CosmeticDisplayer.h"
#include "game/cosmetics/CosmeticEventHandler.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/catalogue/OutfitCodeGenerator.h"
#include "game/cosmetics/emotes/EmoteBubble.h"
#include "game/cosmetics/items/KnightHelmetHat.h"
#include "game/cosmetics/items/Swinging.h"
#include "game/player/PlayerBearController.h"
#include "game/world/vehicles/VehicleReplacer.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

// The level defaults to 1, so a test passes one only where levels matter, as in Item("Cape", 2).
CosmeticWithLevelV2 Item(std::string_view name, int level = 1) {
  return CosmeticWithLevelV2(CosmeticManagerV2::TryGetCosmeticByName(name), level);
}

/// Leaving out a vehicle's body, which outlives the item that made it until the next load.
int CountObjects() {
  int count = 0;
  for (Object* root : RootObjects()) count += static_cast<int>(root->Subtree().size());
  // Inactive bodies are searched too, so one that is switched off is also taken off the count.
  // Each body's subtree is subtracted whole, so a body nested in another would be taken off twice.
  for (const VehicleReplacer* body : FindAll<VehicleReplacer>(Inactive::Include)) {
    count -= static_cast<int>(body->GetObject().Subtree().size());
  }
  return count;
}

// GoogleTest builds a new fixture for each test, so the level starts afresh every time and no
// outfit carries over on the bear from one test to the next.
class Outfits : public PlayTest {
 protected:
  Outfits() {
    driver.StartIn("test_level");
    Play("wait 2");
    // Its tiles and particles come and go with the view.
    Destroy(*FindObject("Wardrobe"));
    // The game has to run on after the removal, so that counts taken by a test start without the
    // wardrobe.
    Play("wait 0.1");
  }

  static BearCosmetics& Player() { return *QelBehaviour::localPlayer->cosmeticsController; }

  // The mannequin is found by its name, so a test that needs several in turn has to destroy the
  // last one first, as the test of loose parts does.
  static BearCosmetics& AddBear() {
    Load("- {name: Mannequin, use: bear/bear, at: [0, 0, 5]}");
    return FindObject("Mannequin")->Require<BearCosmetics>();
  }

  static CosmeticDisplayer& AddTile() {
    Load("- {name: Shelf, Canvas: 50, children: [{name: Sample, use: cosmetics/tile}]}");
    return FindObject("Sample")->Require<CosmeticDisplayer>();
  }
};

// Equipping replaces what is in the slot and keeps its place in the list. From Fez, ShirtRed,
// LongHair, the crown takes the first place and LongHair at level 2 takes the third, since another
// level counts as a replacement and not as a second press.
TEST_F(Outfits, SlotsToggleReplaceAndKeepTheirOrder) {
  BearCosmetics& bear = Player();
  std::string events;
  bear.onEquipmentChanged.Subscribe(&bear, [&](CosmeticWithLevelV2 pair, bool isOn, Object* model) {
    events += (isOn ? "+" : "-") + pair.data->name;
    // A model on the player's layer has to come with each "on" event, and must not come with an
    // "off" event.
    EXPECT_EQ(model && model->Layer() == LAYER_PLAYER, isOn);
  });

  bear.SetOutfit({Item("Fez"), Item("ShirtRed"), Item("LongHair")});
  bear.EquipCosmetic(Item("Crown"));
  bear.EquipCosmetic(Item("LongHair", 2));
  EXPECT_EQ(bear.GetAllEquippedItems(),
            (Outfit{Item("Crown"), Item("ShirtRed"), Item("LongHair", 2)}));

  events.clear();
  // Setting the outfit that is already worn must raise no event. HairPunk then clears both the
  // crown and the long hair before it goes on, and equipping ShirtRed again at the same level
  // takes it off, which gives the string expected below.
  bear.SetOutfit(bear.GetAllEquippedItems());
  bear.EquipCosmetic(Item("HairPunk"));
  bear.EquipCosmetic(Item("ShirtRed"));
  EXPECT_EQ(events, "-Crown-LongHair+HairPunk-ShirtRed");
}

TEST_F(Outfits, ALateModelIsAttachedOnlyIfItIsStillWanted) {
  for (const char* name : {"Fez", "Crown", "Beard"}) {
    // Unloading until no reference is left makes the models load again, so the equips below stay
    // pending for a while. With a model still in memory there would be no late arrival to test.
    LoadableTemplate& model = Item(name).data->GetEquippedLoadableTemplate();
    while (model.GetReferenceCount() > 0) model.Unload();
  }
  BearCosmetics& bear = AddBear();
  bear.SetOutfit({Item("Fez"), Item("Beard")});
  // The crown's request replaces the two pending ones. Repeating it must not work as a second
  // press that would cancel the crown.
  bear.SetOutfit({Item("Crown")});
  bear.SetOutfit({Item("Crown")});
  // An item counts as equipped only once its model is there, so right after the calls the list is
  // still empty.
  EXPECT_TRUE(bear.GetAllEquippedItems().empty());

  Play("wait 0.5");
  EXPECT_EQ(bear.GetAllEquippedItems(), Outfit{Item("Crown")});
  // A fez attached late would show up here as a third child.
  EXPECT_EQ(bear.headTransform->ChildCount(), 2) << "the eyes and the crown";
}

TEST_F(Outfits, AThousandChangesLeaveTheBearAsItWas) {
  const auto& items = CosmeticManagerV2::Instance().cosmetics;
  // The list is built before the first pass, so the mannequin already stands in the scene while
  // the player's bear is tested and belongs to both counts.
  for (BearCosmetics* bear : {&Player(), &AddBear()}) {
    // Records which renderers are shown, keyed by path, and how far Zavori sits along z, because
    // items may hide parts of the bear or push Zavori back. Inactive renderers are included so
    // that a part left hidden is noticed.
    const auto look = [&] {
      std::map<std::string, bool> isShown;
      for (auto* part : bear->GetObject().GetAllInChildren<Renderer>(Inactive::Include)) {
        isShown[part->GetObject().Path()] = part->IsActiveAndEnabled();
      }
      return std::pair(isShown, bear->zavori->LocalPosition().z);
    };
    const auto before = look();
    const int objectCount = CountObjects();
    const size_t assetCount = QELResourceLoader::instance->GetLoadedAssetList()->size();

    for (int change = 0; change < 1000; ++change) {
      // The first changes go through the catalogue in order, and the rest pick at random.
      const int index = change < std::ssize(items) ? change : Random().Range(0, int(items.size()));
      bear->EquipCosmetic(items[index], Random().Range(1, 4));
      // In the first pass an item cannot be worn already, so its slot must be in use right after
      // the call. Later a random pick may hit a worn item and take it off, so the check stops
      // there.
      ASSERT_TRUE(change >= std::ssize(items) || bear->IsSlotUsed(items[index]->slot));
      // Time passes only at every tenth change, so most changes pile up within one frame while
      // others meet models that have had time to load.
      if (change % 10 == 0) Play("wait 0.02");
    }
    bear->ClearOutfit();
    // Footprints fade by themselves.
    Play("wait 3");

    // Items may scale the bear, add objects or load assets, and all of it has to be undone: a
    // single leftover object or asset makes the counts differ.
    EXPECT_EQ(look(), before);
    EXPECT_EQ(bear->GetObject().LocalScale(), VEC_ONE);
    EXPECT_EQ(CountObjects(), objectCount);
    EXPECT_EQ(QELResourceLoader::instance->GetLoadedAssetList()->size(), assetCount);
  }
}

TEST_F(Outfits, ABadCodeUndressesAndLeavesTheSaveAlone) {
  const Outfit saved{Item("Fez"), Item("Cape", 2)};
  QelBehaviour::gameSaveData().SavePlayerOutfit(saved);
  const std::string code = OutfitCodeGenerator::EncodeOutfitStringV2(saved);
  // The bad codes are an empty one, a good one cut to nine characters and a made-up one.
  for (const std::string& bad : {std::string(), code.substr(0, 9), std::string("999:1-x")}) {
    // The good code dresses the bear first in each round, so an empty outfit after the bad code
    // shows that the bad code took the clothes off.
    Player().LoadOutfitFromCode(code);
    EXPECT_EQ(Player().GetAllEquippedItems(), saved);
    Player().LoadOutfitFromCode(bad);
    EXPECT_TRUE(Player().GetAllEquippedItems().empty());
  }
  // The bear is bare at this point, so a load that also wrote to the save would have left an empty
  // outfit there.
  EXPECT_EQ(QelBehaviour::gameSaveData().GetPlayerOutfit(), saved);
}

TEST_F(Outfits, ANewHeadTakesTheSkinAndCarriesTheHat) {
  BearCosmetics& bear = AddBear();
  // The fez goes on before the new head, so the head has to resize a hat that is already in place.
  bear.SetOutfit({Item("Fez"), Item("SwollenHead"), Item("GummySkin", 2)});
  // The hat and the eyes are held by reference through the changes below, so the test also relies
  // on the hat's model staying the same object while the fez remains in the outfit.
  const Object& hat = bear.headTransform->Child(1);
  const Object& eyes = *bear.GetCurrentEyes();

  EXPECT_GT(hat.LocalScale().x, 1.2f);
  EXPECT_FALSE(bear.originalEyes->IsActive());
  EXPECT_EQ(bear.skinMaterial->texture, Material::Load("skins/gummy_green")->texture);
  // The current eyes hang under the new head, so their parent's renderer is the one that has to
  // share the bear's skin material.
  EXPECT_EQ(eyes.Parent()->Require<Renderer>().SharedMaterial(), bear.skinMaterial);

  bear.EquipCosmetic(Item("FeminineEyes"));
  EXPECT_FALSE(eyes.IsActive());
  // The outfit without the swollen head must undo its effects: the hat goes back to scale one and
  // the bear's own eyes return.
  bear.SetOutfit({Item("Fez")});
  EXPECT_EQ(hat.LocalScale(), VEC_ONE);
  EXPECT_TRUE(bear.originalEyes->IsActive());
}

// A bear is lit where its anchor is, all of it alike: its own parts, Zavori and what it wears.
TEST_F(Outfits, ABearAndItsItemsAreLitAtItsAnchorWhichAnOverrideAreaLifts) {
  // The black area hangs around height 3.3, and the trigger below it lifts the anchor by 2.5. A
  // bear standing on the floor therefore turns dark only if it is sampled at the lifted anchor and
  // not at its feet.
  Load(R"(
- {name: Loft, at: [0, 3.3, 20], LightProbe: {ambient: "#000", sunlight: "#000", size: [4, 1, 4], reach: 0.5}}
- {name: Low ceiling, at: [0, 1, 20], BoxCollider: {size: 4, isTrigger: true},
   PlayerAnchorOverrideTrigger: {lightProbeHeightOffset: 2.5}})");
  BearCosmetics& bear = Player();
  bear.SetOutfit({Item("Fez"), Item("ShirtRed")});
  const Object& anchor = *bear.lightProbeAnchor;
  const std::vector<Renderer*> renderers = bear.GetObject().GetAllInChildren<Renderer>();
  // Guards the loop below, which would pass without checking anything if the search found no
  // renderers.
  ASSERT_GT(renderers.size(), 20u);
  for (const Renderer* renderer : renderers) {
    if (renderer->UsesLightProbes()) {
      EXPECT_EQ(renderer->ProbeAnchor(), &anchor) << renderer->GetObject().Path();
    }
  }
  const Renderer& hat = bear.headTransform->Child(1).Require<Renderer>();
  const Renderer& head = bear.headTransform->Require<Renderer>();

  Play("place 0 0 20\nwait 0.5");
  EXPECT_NEAR(anchor.LocalPosition().y, 2.5f, 1e-4f);
  for (const Renderer* part : {&hat, &head}) {
    EXPECT_EQ(part->SampleLightProbes().ambient, COLOR_BLACK) << part->GetObject().Path();
  }
  // Eight units to the side is outside the trigger, which is 4 wide around x = 0, so the anchor
  // has to drop back to zero.
  Play("place 8 0 20\nwait 0.5");
  EXPECT_EQ(anchor.LocalPosition(), VEC_ZERO);
  EXPECT_TRUE(hat.SampleLightProbes().IsOpen());
}

// An item may keep its own light, whole or part by part.
TEST_F(Outfits, AnItemThatKeepsItsOwnLightIsNotGivenTheBears) {
  BearCosmetics& bear = AddBear();
  bear.EquipCosmetic(Item("Fez"));
  Object& hat = bear.headTransform->Child(1);
  auto& handler = hat.Require<CosmeticEventHandler>();
  Renderer& felt = hat.Require<Renderer>();
  EXPECT_EQ(felt.ProbeAnchor(), bear.lightProbeAnchor.Get());

  // A second anchor makes it visible whether a call changed the renderer. Before each call the
  // felt still has the bear's anchor, so an ignored call and an accepted one give different
  // results.
  Object& elsewhere = Object::Create("Elsewhere");
  handler.renderersIgnoreBearLightProbe = true;
  handler.SetLightProbeAnchors(elsewhere);
  EXPECT_EQ(felt.ProbeAnchor(), bear.lightProbeAnchor.Get());
  handler.renderersIgnoreBearLightProbe = false;
  // The flag on the handler is off again, so now it is the renderer's own setting alone that has
  // to keep the anchor from changing.
  felt.SetUsesLightProbes(false);
  handler.SetLightProbeAnchors(elsewhere);
  EXPECT_EQ(felt.ProbeAnchor(), bear.lightProbeAnchor.Get());
  felt.SetUsesLightProbes(true);
  handler.SetLightProbeAnchors(elsewhere);
  EXPECT_EQ(felt.ProbeAnchor(), &elsewhere);
}

TEST_F(Outfits, LoosePartsHideAndGoWithTheirBear) {
  for (const char* name : {"PetBird", "Balloon", "BrittanyCloud"}) {
    const size_t rootCount = RootObjects().size();
    BearCosmetics& bear = AddBear();
    bear.EquipCosmetic(Item(name));
    // One new root is the bear itself and the other is the item's part, which does not hang under
    // the bear.
    ASSERT_EQ(RootObjects().size(), rootCount + 2) << name;
    const std::vector<Object*> roots = RootObjects();
    // The part is taken to be the root right after its bear. A Ref turns false once its object is
    // destroyed, which the last check of the loop relies on.
    const Ref<Object> part = *(std::ranges::find(roots, &bear.GetObject()) + 1);

    bear.GetObject().SetActive(false);
    EXPECT_FALSE(part->IsActive()) << name;
    bear.GetObject().SetActive(true);
    EXPECT_TRUE(part->IsActive()) << name;
    Destroy(bear.GetObject());
    Play("wait 0.1");
    EXPECT_FALSE(part) << name;
  }
}

TEST_F(Outfits, TopsCoverZavorisStrapsButNotItsPouchAndABlinkLeavesThemCovered) {
  BearCosmetics& bear = Player();
  const auto shown = [&](const char* part) {
    return bear.zavori->Find(part)->Require<Renderer>().IsActiveAndEnabled();
  };
  // The cape is put on and taken off over the shirt, so what it hid has to come back while what
  // the shirt hides stays hidden.
  bear.SetOutfit({Item("HawaiianShirt"), Item("Cape")});
  bear.SetOutfit({Item("HawaiianShirt")});
  EXPECT_TRUE(shown("zavori_strap")) << "the cape has given back the sling";
  EXPECT_FALSE(shown("zavori_strap/straps"));
  // Damage makes the bear blink, which switches renderers off and on. After three seconds the
  // straps must not have been switched on along with the rest.
  QelBehaviour::localPlayer->DamagePlayer(nullptr);
  Play("wait 3");
  EXPECT_FALSE(shown("zavori_strap/straps"));
  // One top replaces another directly, so the straps must stay hidden although the shirt that hid
  // them is gone.
  bear.SetOutfit({Item("Poncho")});
  EXPECT_FALSE(shown("zavori_strap/straps"));
  bear.SetOutfit({});
  EXPECT_TRUE(shown("zavori_strap/straps"));
}

TEST_F(Outfits, AKnightsVisorShutsNearAngryEnemiesAndPixelsTurnTheCoins) {
  Player().SetOutfit({Item("KnightHelmet"), Item("Skin8Bit")});
  const auto& visor = Player()
                          .GetObject()
                          .GetInChildren<KnightHelmetHat>()
                          ->GetObject()
                          .Child("Visor")
                          .Require<Renderer>();
  const auto& coin = *CoinsManager::instance->GetObject().Child(0).GetInChildren<Renderer>();
  // Read before any game time has passed since the outfit was set, so the mesh is still the round
  // one; the swap comes during the wait.
  const std::shared_ptr<const Mesh> roundCoin = coin.GetMesh();
  Play("wait 2");
  // A blend shape weight of 0 is an open visor and 100 a shut one.
  EXPECT_EQ(visor.BlendShapeWeight(), 0) << "open where it is safe";
  EXPECT_NE(coin.GetMesh(), roundCoin);

  Play("place 52 0 44.5\nwait 2");  // by the turtles' pen
  EXPECT_EQ(visor.BlendShapeWeight(), 100);
}

TEST_F(Outfits, CapePetAndBalloonFollowThePlayer) {
  Player().SetOutfit({Item("Cape"), Item("PetBird"), Item("Balloon")});
  const Object& bear = Player().GetObject();
  const Object& cloth = bear.GetInChildren<CapePhysics>()->GetObject().Child(0);
  // Walking has to swing the cloth up past 30 degrees; at rest it hangs at about 2, as checked
  // after the jump.
  Play("stick 0 1\nwait 0.8");
  EXPECT_GT(EulerAngles(cloth.LocalRotation()).x, 30);

  // The bear jumps far away, and the pet and the balloon get three seconds to catch up with it.
  Play("stick 0 0\nplace 30 0 -20\nwait 3");
  EXPECT_NEAR(EulerAngles(cloth.LocalRotation()).x, 2, 1);
  for (const Object* root : RootObjects()) {
    if (root->Name() == "Chick") {
      EXPECT_NEAR(Distance(root->Position(), bear.Position()), 1, 0.1f);
    } else if (root->Name() == "Balloon") {
      EXPECT_LT(Distance(root->Position(), bear.Position()), 1.2f);
      EXPECT_GT(root->Up().y, 0.9f);
    }
  }
}

TEST_F(Outfits, ATileHoldsOnlyThePreviewThatItShows) {
  // The count of references to the preview's template shows whether a tile still keeps it loaded.
  const auto held = [](const char* name) {
    return Item(name).data->GetPreviewLoadableTemplate().GetReferenceCount();
  };
  CosmeticDisplayer& tile = AddTile();
  tile.SetItemDisplay(Item("Beard").data);
  Play("wait 0.5");
  EXPECT_EQ(held("Beard"), 1);

  tile.SetItemDisplay(Item("Scarf").data);
  // Called by hand so that the request starts before the next item is set. Without it the scarf
  // would be replaced before it was ever asked for.
  tile.OnFrame();  // asks for the scarf, which comes too late
  tile.SetItemDisplay(Item("Glasses").data);
  Play("wait 0.5");
  EXPECT_EQ(std::tuple(held("Beard"), held("Scarf"), held("Glasses")), std::tuple(0, 0, 1));
  // A preview left behind by an earlier item would be a third child.
  EXPECT_EQ(tile.GetObject().Child("Filled/Stage/Holder").ChildCount(), 2);

  // The tile is moved to 0.4 and then 0.6 of a screen below the lower edge, which is y = -648 and
  // y = -792. At the first distance it keeps its preview and at the second it has to let go of it.
  for (const auto& [screensBelow, isHeld] : {std::pair{0.4f, 1}, {0.6f, 0}}) {
    UIRect::Of(tile.GetObject()).SetAnchoredPosition({0, -720 * (0.5f + screensBelow)});
    Play("wait 0.1");
    EXPECT_EQ(held("Glasses"), isHeld);
  }
}

TEST_F(Outfits, EveryItemHasAPreview) {
  CosmeticDisplayer& tile = AddTile();
  for (const CosmeticDataV2* item : CosmeticManagerV2::Instance().cosmetics) {
    tile.SetItemDisplay(item, item->maxLevel);
    Play("wait 0.15");
    EXPECT_TRUE(tile.GetObject().Find("Filled/Stage/Holder/Preview")) << item->name;
  }
}

TEST_F(Outfits, EveryItemIsWornWithEachItemThatItsSlotAllows) {
  BearCosmetics& bear = Player();
  const auto& items = CosmeticManagerV2::Instance().cosmetics;
  int pairs = 0;
  for (const CosmeticDataV2* first : items) {
    for (const CosmeticDataV2* second : items) {
      // An item paired with itself has to be among the pairs left out, since equipping it twice
      // would take it off again. Other pairs come in both orders, so each item is also tried as
      // the one put on last.
      if (CosmeticManagerV2::AreSlotsIncompatible(first->slot, second->slot)) continue;
      bear.ClearOutfit();
      bear.EquipCosmetic(first, first->maxLevel);
      bear.EquipCosmetic(second, second->maxLevel);
      EXPECT_TRUE(bear.IsCosmeticEquipped(first) && bear.IsCosmeticEquipped(second))
          << first->name << " with " << second->name;
      ++pairs;
    }
    // One short wait for each outer item lets the game clear up without adding a wait to each
    // pair.
    Play("wait 0.02");
  }
  // More than half of all pairs must be allowed, so a table that rules out too much fails here
  // instead of quietly shortening the test.
  EXPECT_GT(pairs, static_cast<int>(items.size() * items.size() / 2));
}

TEST_F(Outfits, TheAdvertisementEmoteShowsABubbleUntilItIsStopped) {
  QelBehaviour::localPlayer->PlayEmote(EmoteName::TV);
  Play("wait 5");
  EXPECT_TRUE(FindFirst<EmoteBubble>());
  // Playing None stops the running emote, and the bubble has to go with it.
  QelBehaviour::localPlayer->PlayEmote(EmoteName::None);
  Play("wait 0.5");
  EXPECT_FALSE(FindFirst<EmoteBubble>());
}

using TitleBears = PlayTest;

TEST_F(TitleBears, EachWearsTheOutfitOfItsSlot) {
  driver.StartIn("test_level");
  // The three outfits differ and the middle one is empty, so a bear that reads the wrong slot is
  // noticed.
  const std::vector<Outfit> outfits = {
      {Item("HawaiianShirt")}, {}, {Item("Fez"), Item("Cape", 2), Item("PetBird")}};
  for (int slot = 0; slot < 3; ++slot) {
    SaveManager::SetCurrentSave(slot);
    SaveManager::GetCurrentSave().SavePlayerOutfit(outfits[slot]);
  }
  // Slot 0 is current again when the screen loads, so the other two bears cannot get their outfits
  // from the current save.
  SaveManager::SetCurrentSave(0);
  LevelLoader::LoadLevel("save_select", 0, false, false);
  driver.WaitForScene("save_select");
  driver.Wait(1);
  const Object& bears = *FindObject("Bears");
  for (int slot = 0; slot < 3; ++slot) {
    const auto* bear = bears.Child(slot).GetInChildren<BearCosmetics>();
    ASSERT_TRUE(bear);
    EXPECT_EQ(bear->GetAllEquippedItems(), outfits[slot]) << slot;
  }
}

}  // namespace
}  // namespace Qel
