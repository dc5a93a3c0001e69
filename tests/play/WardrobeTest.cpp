/*
 * Plays one long visit to the studio through the driver, then checks that its result outlives the
 * game. The fixture puts the player in the hub with a temporary data folder, walks the bear onto
 * the stage and clicks buttons by their object names. The steps build on one another: the coins
 * and the single owned hat set at the start decide what the shop, the boxes and the exit should
 * leave behind. At the end the save goes to disk, the game quits, and a second process started on
 * the same folder must report the same outfit.
 */
#include "engine/platform/Desktop.h"
#include "engine/platform/Files.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Text.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/save/SaveManager.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/catalogue/OutfitCodeGenerator.h"
#include "game/cosmetics/studio/CosmeticShopGenerator.h"
#include "game/cosmetics/studio/LootboxManager.h"
#include "game/cosmetics/studio/StudioManager.h"
#include "game/cosmetics/studio/StudioUI.h"
#include "game/levels/hub/HubManager.h"
#include "game/player/PlayerBearController.h"
#include "play/Programs.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using Rarity = CosmeticDataV2::Rarity;

const CosmeticDataV2* Item(std::string_view name) {
  return CosmeticManagerV2::TryGetCosmeticByName(name);
}

// A base class rather than a member of Studio: bases are built in the order they are listed, so
// the folder exists by the time PlayTest's constructor is given its path, and it is removed after
// PlayTest is gone.
struct Folder {
  Files::TemporaryFolder data;
};

class Studio : public Folder, public PlayTest {
 protected:
  // Off the stage, so that WalkIn has to cross onto it on foot, and the place where the bear is
  // put after leaving.
  static constexpr Vec3 WALKWAY{63.75f, 0.5f, 75.79f};
  static constexpr Vec2 STAGE{75.16f, 72.08f};

  Studio() : PlayTest({.dataFolder = data.Path()}) {}

  static SaveGame& Save() { return SaveManager::GetCurrentSave(); }
  static BearCosmetics& Bear() { return *Driver::Bear().cosmeticsController; }
  static StudioManager& Manager() { return *StudioManager::instance; }
  static Outfit Worn() { return Bear().GetAllEquippedItems(); }
  static bool Wears(std::string_view name) { return Bear().IsCosmeticEquipped(Item(name)); }

  void Start() {
    driver.StartIn("hub");
    SitThroughCinematics();
  }

  void SitThroughCinematics() {
    driver.Stick({0, 0});
    // At most 100 presses with 0.4 seconds between them, so about 40 seconds of cinematic. After
    // that the loop gives up without an error, and a later check has to notice.
    for (int i = 0; i < 100 && CinematicManager::IsCinematicRunning(); ++i) {
      driver.Press("UISubmit");
      driver.Wait(0.4f);
    }
    driver.Wait(1);
  }

  /// From the walkway onto the stage.
  void WalkIn() {
    driver.Place(WALKWAY);
    driver.Wait(0.3f);
    driver.Walk(STAGE.x, STAGE.y);
    driver.Stick({0, 0});
    driver.Wait(1);
    SitThroughCinematics();
    // The first buttons are made a frame or two later.
    driver.WaitUntil("the studio's list", [] { return FindObject("cosmetic_Fez") != nullptr; });
  }

  void Click(const std::string& name, float rest = 0.5f) {
    driver.Click(name);
    driver.Wait(rest);
  }
};

TEST_F(Studio, LongDressesTriesBuysOpensSavesSharesAndKeepsOnlyWhatIsOwned) {
  Start();
  // Adds the difference, so the balance becomes exactly 2000 whatever it was: with 150 coins it
  // adds 1850. The price check after the purchase counts on this number.
  Save().AddTotalCoinCount(2000 - Save().GetSavedCoinBalance());
  // The fez is unlocked and worn before walking in, because it is the outfit that the shop and the
  // exit are expected to return to.
  Save().SetCosmeticUnlocked(Item("Fez"), true);
  Bear().SetOutfit({CosmeticWithLevelV2(Item("Fez"))});
  WalkIn();
  ASSERT_TRUE(StudioManager::isRunning);
  EXPECT_TRUE(Save().HasViewedCharacterCutscene(MarkerType::Studio));
  EXPECT_NEAR(Driver::Bear().GetPosition().x, STAGE.x, 0.1f);

  // One item of each tab, the tab changed by its input; the shirt has levels to choose from.
  Click("cosmetic_CapClassic");
  EXPECT_TRUE(Wears("CapClassic"));
  EXPECT_FALSE(Wears("Fez"));
  driver.Press("UINextTab");
  Click("cosmetic_HawaiianShirt");
  Click("Levels/Row/Level 2", 1);
  driver.Press("UINextTab");
  Click("cosmetic_SkinDarkBear");
  driver.Press("UINextTab");
  Click("cosmetic_ZavoriRed");
  driver.Press("UINextTab");
  // Four presses of the tab input have moved the list from tab 0 to tab 4. What was put on in the
  // earlier tabs stays on, which is why five items are expected below.
  EXPECT_EQ(Manager().GetStudioUI()->GetCurrentTab(), 4);
  Click("cosmetic_PetBird");
  const Outfit dressed = Worn();
  ASSERT_EQ(dressed.size(), 5u);
  EXPECT_TRUE(std::ranges::count(dressed, CosmeticWithLevelV2(Item("HawaiianShirt"), 2)));
  EXPECT_TRUE(FindObject("Main/Locked")) << "the bubble lists what is not owned";

  // Undo twice takes back the bird and the companion's colour; redo brings one back.
  Click("Tools/Undo");
  Click("Tools/Undo");
  EXPECT_FALSE(Wears("PetBird"));
  EXPECT_FALSE(Wears("ZavoriRed"));
  Click("Tools/Redo");
  EXPECT_TRUE(Wears("ZavoriRed"));
  Click("Tools/Redo");
  EXPECT_EQ(Worn(), dressed);

  // The shop takes off what is not owned, and sells the first item of today's offer.
  const auto offer = CosmeticShopGenerator().GenerateShopList(0);
  const auto offered = std::ranges::find_if(
      offer, [](const CosmeticDataV2* item) { return !Save().IsCosmeticUnlocked(item); });
  ASSERT_NE(offered, offer.end());
  Click("Ways/Shop", 1);
  // The cap had taken the fez's place and is not owned, so opening the shop has to bring the fez
  // back as well as strip the rest.
  EXPECT_EQ(Worn(), Outfit{CosmeticWithLevelV2(Item("Fez"))});
  // The buttons count from 1 and the list from 0: an item at index 2 is "Offer/Item 3".
  Click(fmt::format("Offer/Item {}", offered - offer.begin() + 1), 1);
  Click("Buy/Pay", 1);
  EXPECT_EQ(Save().GetCosmeticUnlockLevel(*offered), 1);
  EXPECT_EQ(Save().GetSavedCoinBalance(),
            2000 - StudioManager::GetItemBuyPrice((*offered)->rarity));
  EXPECT_FALSE(Manager().GetStudioUI()->IsBuyWindowOpen());
  Click("Shop/Back", 1);

  // Each box, paid and opened to its end.
  for (const auto& [box, draws] : {std::pair("Normal/Buy", 1), {"Ten/Buy", 10}, {"Gold/Buy", 1}}) {
    Click("Ways/Boxes", 1);
    const int before = Save().GetSavedCoinBalance();
    Click(box, 1);
    const auto& opener = FindObject("Box opening")->Require<LootboxManager>();
    // The draws are already settled while the opening still plays, so they can be counted before
    // the wait for its close button.
    EXPECT_EQ(static_cast<int>(opener.GetLastResult().size()), draws) << box;
    driver.WaitUntil("the result", [] {
      return FindObject("Box opening/One/Close") || FindObject("Box opening/Many/Close");
    });
    EXPECT_LT(Save().GetSavedCoinBalance(), before) << box;
    Click(FindObject("Box opening/One/Close") ? "One/Close" : "Many/Close", 1);
    Click("Boxes/Back", 1);
  }
  EXPECT_GE(Save().GetUnlockedCosmeticCount(), 4);

  // Two outfits put by, then a code copied and one pasted from a friend. Buying showed the tab of
  // what was bought.
  Click("Tabs/Head");
  Click("cosmetic_CapClassic");
  Click("Ways/Outfits", 1);
  Click("Slots/Slot 1");
  Click("Outfits/Back", 1);
  Click("cosmetic_Fez");
  Click("Ways/Outfits", 1);
  Click("Slots/Slot 2");
  EXPECT_EQ(Save().GetSavedOutfitCount(), 2);
  // Slot 1 on the screen is index 0 in the save. It must still hold the cap although the fez has
  // been put on and stored in slot 2 since.
  EXPECT_EQ(Save().GetSavedOutfit(0), Outfit{CosmeticWithLevelV2(Item("CapClassic"))});
  Click("Tools/Share", 1);
  Click("Share/Copy", 1);
  const std::string copied = Desktop::Clipboard();
  EXPECT_TRUE(copied.starts_with("QEL-"));
  EXPECT_EQ(OutfitCodeGenerator::DecodeOutfitString(copied), Worn());
  EXPECT_NE(FindObject("Share/Copied")->Require<Text>().GetText().find(copied), std::string::npos);

  // The fez and the crown compete for one slot, and the crown comes later in the list, so it is
  // the one left on.
  const Outfit fromAFriend{CosmeticWithLevelV2(Item("Fez")), CosmeticWithLevelV2(Item("Glasses")),
                           CosmeticWithLevelV2(Item("Crown"))};
  Desktop::SetClipboard(OutfitCodeGenerator::EncodeOutfitStringV2(fromAFriend));
  Click("Share/Paste", 1);
  EXPECT_TRUE(Wears("Glasses"));
  EXPECT_FALSE(Wears("Fez")) << "the crown takes the fez's place";
  EXPECT_TRUE(Wears("Crown"));
  ASSERT_TRUE(FindObject("Main/Exit"));

  // Leaving strips what is not owned, and puts back in its slot the fez worn on the way in.
  Save().SetCosmeticUnlocked(Item("Glasses"), true);
  Click("Main/Exit", 1);
  EXPECT_FALSE(StudioManager::isRunning);
  const Outfit kept{CosmeticWithLevelV2(Item("Fez")), CosmeticWithLevelV2(Item("Glasses"))};
  EXPECT_TRUE(RecordedOutfit{Worn()}.Equals({kept}));
  EXPECT_TRUE(RecordedOutfit{Save().GetPlayerOutfit()}.Equals({kept}));

  // The village shows it, and so does the game's next launch.
  driver.Place(WALKWAY);
  driver.Wait(1);
  EXPECT_TRUE(RecordedOutfit{Worn()}.Equals({kept}));
  // The second launch is another process and sees only what is on disk, so the save must be
  // written before the game quits.
  SaveManager::SaveFileToDiskImmediate();
  // A later launch: past the first run's questions, with the choice of slots.
  Preferences::SetInt("started", 1);
  Preferences::SetText("IABTCF_VendorConsents", "11");
  // The text that the relaunched game must report, with the names joined by a plus sign, such as
  // "outfit":"Fez+Glasses". It is put together before Quit because Worn() asks the bear of the
  // running game.
  const std::string wearing = "\"outfit\":\"" + [] {
    std::string names;
    for (const CosmeticWithLevelV2& pair : Worn())
      names += (names.empty() ? "" : "+") + pair.data->name;
    return names;
  }() + "\"";
  driver.Quit();

  const Files::TemporaryFolder scratch;
  std::string route = Files::ReadAll(std::string(ROUTES_FOLDER) + "/relaunch.route").value();
  // The stock relaunch route is copied with two more steps, a wait and the outfit check, so the
  // exit code of the second process also covers the outfit.
  ASSERT_TRUE(
      Files::Replace(scratch.Path() + "/relaunch.route", route + "\nwait 2\nexpect " + wearing));
  const std::string log = scratch.Path() + "/relaunch.log";
  ChildProcess relaunch({ProgramPath("quelmoor-drive"), "--data-dir", data.Path(),
                         scratch.Path() + "/relaunch.route"},
                        log);
  EXPECT_EQ(relaunch.Wait(300), 0) << Files::ReadAll(log).value_or("");
}

}  // namespace
}  // namespace Qel
