// The astral dunes: what the room keeps of their groups and runes, and how a group grows in.
#include "engine/net/Net.h"
#include "engine/net/Room.h"
#include "engine/world/Object.h"
#include "game/levels/dunes/AstralDunes.h"
#include "support/game/GameTest.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

constexpr const char* GROUPS = AstralDunesManager::ROOM_PROPERTY_ASTRAL_GROUPS_STATE;
constexpr const char* RUNES = AstralDunesManager::ROOM_PROPERTY_ASTRAL_RUNES_STATE;

std::optional<int> RoomValue(const char* key) {
  return Net::CurrentRoom()->GetProperties().Get<int>(key);
}
/// By its path from a root of the scene, hidden or not.
Object& Named(std::string_view path) {
  const std::string_view root = path.substr(0, path.find('/'));
  for (Object* object : RootObjects()) {
    if (object->Name() != root) continue;
    return root.size() == path.size() ? *object : object->Child(path.substr(root.size() + 1));
  }
  throw std::runtime_error(fmt::format("no {} in the scene", path));
}
AstralDunesGroup& Group(std::string_view name) { return Named(name).Require<AstralDunesGroup>(); }
AstralDunesRuneActivator& Rune(std::string_view name) {
  return Named(name).Require<AstralDunesRuneActivator>();
}
bool Shown(std::string_view name) { return Named(name).IsActive(); }

struct AstralDunes : PlayTest {
  AstralDunes() { driver.StartIn("astral_dunes"); }
};

TEST_F(AstralDunes, RequestsOfOneFrameGoOutInOneWriteOnTopOfWhatTheSceneShows) {
  driver.Wait(0.5f);
  EXPECT_FALSE(RoomValue(GROUPS)) << "nothing is written before the first request";
  EXPECT_TRUE(Shown("Pyramid/Cap"));
  EXPECT_FALSE(Shown("Whirlpool"));

  Group("Stones to the second tier").RequestGroupStateUpdate(true);
  Group("Whirlpool group").RequestGroupStateUpdate(true);
  Rune("Rune C").RequestRuneStateUpdate(true);
  driver.Wait(0.1f);
  EXPECT_EQ(RoomValue(GROUPS), 1 + 4 + 16) << "the cap, shown from the start, stays";
  EXPECT_EQ(RoomValue(RUNES), 4);
  EXPECT_TRUE(Rune("Rune C").IsRuneActive());
  EXPECT_TRUE(Shown("Rune C/Lit"));
  EXPECT_FALSE(Shown("Rune C/Dim"));

  // A group that the keeper does not list asks in vain.
  Load("- {name: Stray group, AstralDunesGroup: {}}");
  driver.Wait(0.1f);
  Group("Stray group").RequestGroupStateUpdate(true);
  driver.Wait(0.1f);
  EXPECT_EQ(RoomValue(GROUPS), 21);

  // Values that are not whole numbers are someone else's, and change nothing.
  Net::CurrentRoom()->SetProperties({{GROUPS, 2.5f}, {RUNES, "all"}});
  driver.Wait(0.1f);
  EXPECT_TRUE(Group("Whirlpool group").IsGroupActive());
  EXPECT_TRUE(Rune("Rune C").IsRuneActive());
}

TEST_F(AstralDunes, AGroupGrowsInAfterItsDelayAlongASmoothStepAndTurnsBackFromWhereItIs) {
  const Object& step = Named("Stones to the first tier/Low step");
  AstralDunesGroup& stones = Group("Stones to the first tier");  // no delay, 0.6 s
  driver.Wait(0.2f);
  EXPECT_FALSE(step.IsActive());

  stones.SetGroupActive(true);
  driver.Wait(0.3f);
  EXPECT_NEAR(stones.RevealT(), 0.5f, 0.05f);
  EXPECT_NEAR(step.LocalScale().x, 0.5f, 0.08f) << "3t² - 2t³ is a half at a half";
  stones.SetGroupActive(false);
  driver.Wait(0.15f);
  EXPECT_NEAR(stones.RevealT(), 0.25f, 0.05f) << "back from where it was";
  EXPECT_NEAR(step.LocalScale().x, 0.156f, 0.05f);
  driver.Wait(0.3f);
  EXPECT_EQ(stones.RevealT(), 0);
  EXPECT_FALSE(step.IsActive());

  // The whirlpool waits 1.8 s before it grows in over 0.8 s.
  AstralDunesGroup& whirlpool = Group("Whirlpool group");
  whirlpool.SetGroupActive(true);
  driver.Wait(1.7f);
  EXPECT_FALSE(Shown("Whirlpool"));
  driver.Wait(1);
  EXPECT_TRUE(Shown("Whirlpool"));
  EXPECT_EQ(Named("Whirlpool").LocalScale().x, 1);
}

TEST_F(AstralDunes, TheTopOpensOnceHoweverOftenItsPuzzleIsSolved) {
  PyramidTopPuzzle& top = Named("Pyramid top").Require<PyramidTopPuzzle>();
  EXPECT_FALSE(Shown("Pyramid top/Beam"));
  top.OnPuzzleSolved();
  driver.Wait(1);
  EXPECT_TRUE(top.IsTopOpened());
  EXPECT_TRUE(Shown("Pyramid top/Beam"));
  Named("Pyramid top/Beam").SetActive(false);
  top.OnPuzzleSolved();
  EXPECT_FALSE(Shown("Pyramid top/Beam")) << "a second solving does nothing";
}

// A guest who lights the first rune keeps the cap that the scene shows, and whoever was away finds
// the dunes as the others have them.
TEST(AstralDunesOnline, AGuestsFirstRequestKeepsWhatTheSceneShowsAndALateJoinerSeesTheSame) {
  PlayOnline(3, "astral_dunes", [](OnlineGame& me) {
    me.SetSilent(me.Index() == 2);
    me.Meet();
    if (me.Index() == 1) {
      me.driver.Place(Named("Plate A").Position() + VEC_UP * 0.5f);
      me.Wait(1);
    }
    me.Settle();
    if (me.Index() == 2) {
      EXPECT_FALSE(Rune("Rune A").IsRuneActive()) << "it has heard nothing";
      me.Drop();
      me.SetSilent(false);
      me.WaitUntil("the room's dunes", [] { return Rune("Rune A").IsRuneActive(); });
      me.Wait(1);
    }
    me.Meet();
    EXPECT_EQ(RoomValue(GROUPS), 1 + 2);
    EXPECT_EQ(RoomValue(RUNES), 1);
    EXPECT_TRUE(Group("Cap group").IsGroupActive());
    EXPECT_TRUE(Shown("Pyramid/Cap"));
    EXPECT_TRUE(Shown("Stones to the first tier/High step"));
    EXPECT_FALSE(Shown("Stones to the second tier/Low step"));
    EXPECT_TRUE(Shown("Rune A/Lit"));
    EXPECT_FALSE(Shown("Rune B/Lit"));
  });
}

}  // namespace
}  // namespace Qel
