// The bees' shop: six items given for goals of the local save, worn and put back from its window.
#include "engine/content/Content.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Object.h"
#include "game/core/QelBehaviour.h"
#include "game/core/save/SaveGame.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/levels/hive/BeeShop.h"
#include "game/player/PlayerBearController.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

// Plays the hive scene and checks what the bees' shop does to the save, to the bear's outfit and
// to its own window. Tests mark bears as saved first and open the shop afterwards, because opening
// is what turns met goals into unlocked items. They then act through the shop's methods and read
// the outcome from the save, the cosmetics controller or objects found by path. The second
// constructor shortens the catalogue before the scene starts, so the same steps can run with an
// item gone.
struct BeeShopTest : PlayTest {
  BeeShopTest() { Play("scene hive"); }
  /// Starts the hive with a catalogue that lacks the item on this line.
  explicit BeeShopTest(std::string_view missingLine) {
    const std::string path = "Data/CosmeticManagerV2.yaml";
    std::string catalogue = Content::Text(path).value();
    const size_t at = catalogue.find(missingLine);
    // A constructor cannot use a fatal ASSERT, so the failure is only recorded here and the check
    // below keeps npos out of the arithmetic.
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) {
      // Starts just after the previous newline. On the first line rfind gives npos, and npos + 1
      // wraps to 0, which is the right start there too.
      const size_t line = catalogue.rfind('\n', at) + 1;
      catalogue.erase(line, catalogue.find('\n', at) + 1 - line);
    }
    Content::Get().Provide(path, std::move(catalogue));
    Play("scene hive");
  }

  static SaveGame& Save() { return QelBehaviour::gameSaveData(); }
  static BeeShop& Shop() { return FindObject("Outdoors/Bee shop")->Require<BeeShop>(); }
  static const CosmeticDataV2* Item(std::string_view name) {
    return CosmeticManagerV2::TryGetCosmeticByName(name);
  }
  static bool IsWorn(std::string_view name) {
    return QelBehaviour::localPlayer->cosmeticsController->IsCosmeticEquipped(Item(name));
  }
  void OpenAndSettle() {
    Shop().OpenShop();
    // Long enough for a close to be heard: the shop ignores one 0.2 s after opening.
    driver.Wait(0.5f);
  }
};

TEST_F(BeeShopTest, OpeningWritesEachGoalIntoTheSaveAndLocksWhatIsNoLongerEarned) {
  // Seven of Shellbrook's eight bears: the shell was owned, and is taken back.
  for (int id = 0; id < 7; ++id) Save().SetBearSaved(id, true);
  for (int id = 8; id < 16; ++id) Save().SetBearSaved(id, true);
  // Unlocked by hand, so that finding it locked after opening proves that the shop took it back.
  Save().SetCosmeticUnlocked(Item("TurtleShell"), true);
  OpenAndSettle();
  EXPECT_FALSE(Save().IsCosmeticUnlocked(Item("TurtleShell")));
  EXPECT_TRUE(Save().IsCosmeticUnlocked(Item("YetiMask")));
  EXPECT_FALSE(Save().IsCosmeticUnlocked(Item("SkinPurple")));
  EXPECT_TRUE(FindObject("Outdoors/Bee shop/Screen/Window/Items/Shell/Lock"));
  EXPECT_FALSE(FindObject("Outdoors/Bee shop/Screen/Window/Items/Mask/Lock"));
}

TEST_F(BeeShopTest, AnEarnedItemGoesOnAndOffAndTheResetPutsBackTheFirstOutfit) {
  for (int id = 8; id < 16; ++id) Save().SetBearSaved(id, true);
  OpenAndSettle();
  EXPECT_FALSE(FindObject("Outdoors/Bee shop/Screen/Window/Reset"));
  // A locked item cannot be worn.
  Shop().EquipCosmeticSelection();
  EXPECT_FALSE(IsWorn("TurtleShell"));

  driver.Wait(0.1f);
  Shop().SelectItem(1);
  Shop().EquipCosmeticSelection();
  EXPECT_TRUE(IsWorn("YetiMask"));
  EXPECT_TRUE(FindObject("Outdoors/Bee shop/Screen/Window/Reset"));
  Shop().EquipCosmeticSelection();
  EXPECT_FALSE(IsWorn("YetiMask"));
  EXPECT_FALSE(FindObject("Outdoors/Bee shop/Screen/Window/Reset"));

  // The same call takes a worn item off and puts it on again. Here it puts the mask back on, so
  // the reset has something to remove.
  Shop().EquipCosmeticSelection();
  Shop().ResetSkin();
  EXPECT_FALSE(IsWorn("YetiMask"));
  EXPECT_FALSE(Shop().IsShopOpen());
}

TEST_F(BeeShopTest, AGoalOfLevelThreeNamesThatLevelAndACloseTooSoonIsNotHeard) {
  OpenAndSettle();
  Shop().CloseShop();
  EXPECT_FALSE(Shop().IsShopOpen());
  Shop().OpenShop();
  // Still too soon at 0.2 s; the further 0.1 s below makes 0.3 s, when the close is heard.
  driver.Wait(0.2f);
  Shop().CloseShop();
  EXPECT_TRUE(Shop().IsShopOpen());
  driver.Wait(0.1f);
  Shop().CloseShop();
  EXPECT_FALSE(Shop().IsShopOpen());
  EXPECT_NE(Shop().GetRequirement(2)->ToString().find("Sandcomb"), std::string::npos);
}

struct BeeShopWithoutTheMaskTest : BeeShopTest {
  // The comma ends the name, so a longer name with the same beginning would not match.
  BeeShopWithoutTheMaskTest() : BeeShopTest("- {name: YetiMask,") {}
};

TEST_F(BeeShopWithoutTheMaskTest, AnItemMissingFromTheCatalogueHasNoNameAndCannotBeWorn) {
  ASSERT_EQ(Item("YetiMask"), nullptr);
  // Its goal is met: every bear of the second level freed.
  for (int id = 8; id < 16; ++id) Save().SetBearSaved(id, true);
  OpenAndSettle();
  // The whole outfit is compared, as there is no catalogue entry to ask IsWorn about.
  const Outfit before = QelBehaviour::localPlayer->cosmeticsController->GetAllEquippedItems();
  Shop().SelectItem(1);
  ASSERT_EQ(Shop().GetCurrentSelectionIndex(), 1);
  EXPECT_EQ(FindObject("Outdoors/Bee shop/Screen/Window/Name")->Require<Text>().GetText(), "");
  // The goal still has its text although the name is empty, so it does not depend on the catalogue
  // entry.
  EXPECT_NE(FindObject("Outdoors/Bee shop/Screen/Window/Goal")->Require<Text>().GetText(), "");
  EXPECT_FALSE(
      FindObject("Outdoors/Bee shop/Screen/Window/Wear")->Require<Button>().IsInteractable());
  Shop().EquipCosmeticSelection();
  EXPECT_EQ(QelBehaviour::localPlayer->cosmeticsController->GetAllEquippedItems(), before);

  // The tiles around it are untouched: the shell's name shows.
  driver.Wait(0.1f);
  Shop().SelectItem(0);
  EXPECT_NE(FindObject("Outdoors/Bee shop/Screen/Window/Name")->Require<Text>().GetText(), "");
}

}  // namespace
}  // namespace Qel
