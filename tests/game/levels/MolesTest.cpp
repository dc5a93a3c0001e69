// The door to the mole levels, and the mole who opens them.
#include "game/core/QelBehaviour.h"
#include "game/core/save/SaveGame.h"
#include "game/levels/moles/MoleComponents.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct Moles : PlayTest {
  Moles() { Play("scene test_level"); }

  static void LoadDoorAndMole() {
    Load(R"(
- name: Mole door
  MoleDoor: {openedDoor: Open, closedDoor: Shut}
  children: [{name: Open}, {name: Shut}]
- {name: Mole, MoleUnlockNPC: {}})");
  }
  // A missing object and an inactive one both count as not shown, so a false answer does not tell
  // the two apart.
  static bool IsShown(std::string_view path) {
    const Object* object = FindObject(path);
    return object && object->IsActive();
  }
};

TEST_F(Moles, TheDoorIsShutAndTheMoleAwayUntilTheLastBossIsBeaten) {
  LoadDoorAndMole();
  driver.Frames(2);
  EXPECT_FALSE(IsShown("Mole door/Open"));
  EXPECT_TRUE(IsShown("Mole door/Shut"));
  EXPECT_FALSE(IsShown("Mole"));
}

TEST_F(Moles, TheMoleOpensTheDoorForTheNextVisitAndThenStaysAway) {
  SaveGame& save = QelBehaviour::gameSaveData();
  save.SetFinalBossBeaten();
  LoadDoorAndMole();
  driver.Frames(2);
  ASSERT_TRUE(IsShown("Mole"));
  EXPECT_TRUE(IsShown("Mole door/Shut"));

  // Ending the talk writes the unlock into the save. The door is not looked at again until it has
  // been loaded afresh, since the opening is meant for the next visit.
  FindObject("Mole")->Require<MoleUnlockNPC>().OnDialogueComplete();
  EXPECT_TRUE(save.AreMolesUnlocked());
  Destroy(*FindObject("Mole door"));
  Destroy(*FindObject("Mole"));
  // The old copies have to be gone before the new ones load, or a lookup by the same name could
  // find an old one.
  driver.Frames(2);
  LoadDoorAndMole();
  driver.Frames(2);
  EXPECT_TRUE(IsShown("Mole door/Open"));
  EXPECT_FALSE(IsShown("Mole door/Shut"));
  EXPECT_FALSE(IsShown("Mole"));
}

}  // namespace
}  // namespace Qel
