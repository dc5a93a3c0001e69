/*
 * Plays the television's maze game from the pads to the win, mostly in a small scene built from
 * text. A foot without a bear is moved into a pad's trigger, the pad steers the dot through 2D
 * physics, and the tests compare the dot, its picture and the bees with places measured from the
 * television. Build has to run first, since the other helpers look objects up in the scene it
 * adds. The last test starts the real level instead, in mission mode, where the pads still report
 * presses but no game answers.
 */
#include "engine/content/Scenes.h"
#include "engine/content/Yaml.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/Object.h"
#include "game/levels/manor/TVGame.h"
#include "game/levels/manor/TVInput.h"
#include "game/levels/missions/MissionManager.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

// A television at (10, 20, 30) with its three screens, its pads and a key behind it, and a foot
// that stands on a pad when it is moved into it.
constexpr const char* TELEVISION = R"(
- name: TV
  at: [10, 20, 30]
  TVGame: {whitePixel: {use: cell}, playerBody: Game/Dot, playerSprite: Game/Picture, bee1: Game/Bee 1, bee2: Game/Bee 2, realKey: Key}
  children:
    - {name: Title}
    - name: Game
      active: false
      children:
        - {name: Picture}
        - {name: Dot, Rigidbody2D: {gravityScale: 0}, CircleCollider2D: {radius: 0.2}, TVPlayer: {game: TV}}
        - {name: Bee 1, CircleCollider2D: {radius: 0.3}}
        - {name: Bee 2, CircleCollider2D: {radius: 0.3}}
    - {name: End, active: false}
- {name: Key, at: [10, 18, 28]}
- name: Pads
  at: [0, 0, -100]
  children:
    - {name: Up, at: [0, 0, 0], BoxCollider: {size: 2, isTrigger: true}, TVInput: {tvGame: TV, input: 0, physicalButton: ./Top}, children: [{name: Top}]}
    - {name: Left, at: [10, 0, 0], BoxCollider: {size: 2, isTrigger: true}, TVInput: {tvGame: TV, input: 1, physicalButton: ./Top}, children: [{name: Top}]}
    - {name: Start, at: [20, 0, 0], BoxCollider: {size: 2, isTrigger: true}, TVInput: {tvGame: TV, input: 4, physicalButton: ./Top}, children: [{name: Top, at: [0, 0.8, 0]}]}
- {name: Foot, at: [0, -50, 0], Rigidbody: {isKinematic: true, useGravity: false}, SphereCollider: 0.4}
)";

// This must agree with the television's place in the text above, because the expected positions
// are offsets from it.
const Vec3 TV_AT = {10, 20, 30};

class TVGameTest : public GameTest {
 protected:
  // The wall template is provided before a scene is built, as the television names it. Its size of
  // 1.2 is also the spacing of the cells, from 5.4 to -5.4 in nine steps, so neighbouring walls
  // meet without a gap.
  TVGameTest() { Provide("templates/cell.yaml", "{name: Wall cell, BoxCollider2D: {size: 1.2}}"); }
  /// In a scene of that name, so that a mission can find its level.
  void Build(const std::string& scene = "inline") {
    Scenes::Add(scene, ParseYaml(TELEVISION, scene));
    Frames(1);
  }
  static TVGame& Game() { return At<TVGame>("TV"); }
  static Vec2 Dot() { return At<Rigidbody2D>("TV/Game/Dot").Position(); }
  /// In the plane, from the television.
  static Vec2 DotOnScreen() { return Dot() - Vec2(TV_AT); }
  // The start is the middle of cell (5, 2): 5.4 - 5 * 1.2 is -0.6, and 4.2 - 2 * 1.2 is 1.8. The
  // maze test checks that this cell is open.
  static bool IsAtStart() { return Distance(DotOnScreen(), {-0.6f, 1.8f}) < 1e-4f; }
  // An empty name takes the foot far below, off the pads. The frame afterwards lets physics notice
  // that the foot has entered or left a trigger.
  void StandOn(std::string_view pad) {
    At("Foot").SetPosition(pad.empty() ? Vec3(0, -50, 0)
                                       : At(fmt::format("Pads/{}", pad)).Position());
    Frames(1);
  }
  void Press(std::string_view pad) {
    StandOn(pad);
    StandOn("");
  }
};

TEST_F(TVGameTest, TheMazeIsBuiltWallByWallOnTheGameScreen) {
  Build();
  std::vector<Object*> cells;
  for (Object* child : At("TV/Game").Children()) {
    if (child->Name() == "Wall cell") cells.push_back(child);
  }
  // The outer ring of a 10 by 8 maze takes 32 cells, which leaves 10 walls inside it.
  ASSERT_EQ(cells.size(), 42u);
  int walls = 0;
  for (int y = 0; y < TVGame::HEIGHT; ++y) {
    for (int x = 0; x < TVGame::WIDTH; ++x) {
      const bool isRing = x == 0 || y == 0 || x == TVGame::WIDTH - 1 || y == TVGame::HEIGHT - 1;
      if (isRing) {
        EXPECT_EQ(Game().GetPixel(x, y), 1) << x << ", " << y;
      }
      // A pixel is 1 for a wall and 0 for an open cell, so the sum counts walls and must match the
      // number of objects made.
      walls += Game().GetPixel(x, y);
    }
  }
  EXPECT_EQ(walls, 42);
  EXPECT_EQ(Game().GetPixel(6, 1), 1);
  EXPECT_EQ(Game().GetPixel(5, 2), 0);
  // Cell (0, 0) comes first, at the top of the screen toward +x; cell (9, 7) last.
  EXPECT_TRUE(Near(cells.front()->Position(), TV_AT + Vec3(5.4f, 4.2f, 0.02f)));
  EXPECT_TRUE(Near(cells.back()->Position(), TV_AT + Vec3(-5.4f, -4.2f, 0.02f)));
  EXPECT_TRUE(Near(cells.front()->Rotation() * VEC_FORWARD, -VEC_FORWARD));
  EXPECT_EQ(Game().CurrentScreen(), TVGame::Title);
}

TEST_F(TVGameTest, TheDotRunsWhileAPadIsHeldAndAWallSendsItBackToTheStart) {
  Build();
  Press("Start");
  ASSERT_EQ(Game().CurrentScreen(), TVGame::Playing);
  EXPECT_TRUE(At("TV/Game").IsActiveSelf());
  EXPECT_FALSE(At("TV/Title").IsActiveSelf());
  EXPECT_TRUE(IsAtStart());

  StandOn("Up");
  Frames(10);
  // Ten steps of 2 units a second; the step that entered only entered.
  EXPECT_NEAR(DotOnScreen().y, 1.8f + 10 * 2 * 0.02f, 1e-3f);
  EXPECT_NEAR(DotOnScreen().x, -0.6f, 1e-4f);
  EXPECT_TRUE(Near(At("Pads/Up/Top").LocalRotation() * VEC_UP, Euler(-4, 0, 0) * VEC_UP));
  // The picture keeps to steps of a sixth, in the television's plane.
  const Vec3 picture = At("TV/Game/Picture").Position();
  // The television's height of 20 is a whole number of sixths, so the world height can be checked
  // as it is. The dot at 2.2 is shown at 13 sixths, and 22.167 * 6 gives 133.
  EXPECT_NEAR(picture.y * 6, std::round(picture.y * 6), 1e-3f);
  EXPECT_FLOAT_EQ(picture.z, TV_AT.z + 0.01f);

  StandOn("");
  const Vec2 stopped = Dot();
  Frames(10);
  EXPECT_EQ(Dot(), stopped) << "it stops the moment the pad is let go";
  EXPECT_TRUE(Near(At("Pads/Up/Top").LocalRotation() * VEC_UP, VEC_UP));

  // The top wall's cells reach down to 3.6: the dot's edge meets them at 3.4, after 1.6 more.
  StandOn("Up");
  // The dot waits at 2.2, and 28 steps of 0.04 bring it to 3.32, just short of the wall. The next
  // three carry it into the wall. The pad is still held then, so the dot may already be climbing
  // again, and the test asks for a height below 2 and not for the exact start.
  Frames(28);
  EXPECT_GT(DotOnScreen().y, 3.3f);
  Frames(3);
  EXPECT_LT(DotOnScreen().y, 2) << "back at the start";
}

TEST_F(TVGameTest, ABeeSendsTheDotBackAndTheBeesPatrolInStepsOfASixth) {
  Build();
  Press("Start");
  // Both begin outside the bee's range, on the wrong side, so that the first frame replaces them.
  float highest = -10, lowest = 10;
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    const Vec3 bee1 = At("TV/Game/Bee 1").Position() - TV_AT,
               bee2 = At("TV/Game/Bee 2").Position() - TV_AT;
    EXPECT_FLOAT_EQ(bee1.x, -1.8f);
    EXPECT_FLOAT_EQ(bee2.x, 1.8f);
    EXPECT_NEAR(bee1.y + bee2.y, -3.6f, 1e-4f) << "they move against each other";
    // The steps are counted from the middle of the patrol, because -1.8 is not itself a whole
    // number of sixths. A turn at 1.3 is 7.8 sixths, which shows as 8.
    EXPECT_NEAR((bee1.y + 1.8f) * 6, std::round((bee1.y + 1.8f) * 6), 1e-3f);
    highest = std::max(highest, bee1.y);
    lowest = std::min(lowest, bee1.y);
  }
  // It turns at 1.3 each way, shown to the nearest sixth.
  EXPECT_NEAR(highest, -1.8f + 8 / 6.0f, 1e-4f);
  EXPECT_NEAR(lowest, -1.8f - 8 / 6.0f, 1e-4f);

  // The radii of 0.2 and 0.3 add up to 0.5, so at 0.45 the two overlap. They still do if the bee
  // moves up or down by a sixth in this frame, when the distance is about 0.48.
  At<Rigidbody2D>("TV/Game/Dot").SetPosition(Vec2(At("TV/Game/Bee 2").Position()) + Vec2(0.45f, 0));
  Frames(1);
  EXPECT_TRUE(IsAtStart());
}

TEST_F(TVGameTest, ReachingZavoriWinsAndBringsOutTheKeyAndTheStartPadPlaysAgain) {
  Build();
  Press("Start");
  StandOn("Start");
  Frames(5);
  EXPECT_TRUE(IsAtStart()) << "the start pad changes nothing while playing";
  StandOn("");

  // Just outside the goal along x, then just inside: the picture is compared, to the nearest sixth.
  At<Rigidbody2D>("TV/Game/Dot").SetPosition(Vec2(TV_AT) + Vec2(-4 + 0.5f + 1 / 12.0f, 2.6f));
  Frames(1);
  EXPECT_EQ(Game().CurrentScreen(), TVGame::Playing);
  // At -3.7 the picture shows at -22 sixths, or -3.667, which is a third of a unit from the goal's
  // x of -4.
  At<Rigidbody2D>("TV/Game/Dot").SetPosition(Vec2(TV_AT) + Vec2(-4 + 0.3f, 2.6f));
  Frames(1);
  EXPECT_EQ(Game().CurrentScreen(), TVGame::Won);
  EXPECT_TRUE(At("TV/End").IsActiveSelf());
  EXPECT_FALSE(At("TV/Game").IsActiveSelf());
  // The key began at z 28, on one side of the television, and the win puts it at z 31 on the
  // other.
  EXPECT_TRUE(Near(At("Key").Position(), TV_AT + Vec3(0, -2, 1)));

  // Moving the key stands in for a player taking it, so a new game that put it back would be
  // noticed.
  At("Key").SetPosition({0, 0, 0});
  Press("Start");
  EXPECT_EQ(Game().CurrentScreen(), TVGame::Playing);
  EXPECT_TRUE(IsAtStart());
  EXPECT_FALSE(At("TV/End").IsActiveSelf());
  EXPECT_TRUE(Near(At("Key").Position(), VEC_ZERO)) << "the key stays where it was taken";
}

struct TVMission : PlayTest {};

TEST_F(TVMission, InMissionModeTheTelevisionIsOnlyFurnitureAndItsPadsOnlyGoDown) {
  // The mission is set before the level starts, so that the television is already without its game
  // when the scene is up. If the mission did not fit the level, the checks below would be about
  // ordinary play, hence the assertion.
  MissionManager::currentMission = 4;
  driver.StartIn("level_4");
  ASSERT_TRUE(MissionManager::IsMissionValid());
  const Object& television = *FindObject("Television");
  EXPECT_EQ(television.Get<TVGame>(), nullptr);
  int walls = 0;
  for (const Object* child : television.Child(1).Children()) walls += child->Name() == "Wall cell";
  EXPECT_EQ(walls, 0);

  TVInput& start = *FindObject("Pads/Start pad")->Get<TVInput>();
  int presses = 0;
  start.OnPressInput.Subscribe(&start, [&](Vec3) { ++presses; });
  // The bear drops onto the pad from half a unit up and stays there for the second, which must
  // count as one press.
  driver.Place(start.GetObject().Position() + VEC_UP * 0.5f);
  driver.Wait(1);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(television.Child(0).IsActiveSelf());
  EXPECT_FALSE(television.Child(1).IsActiveSelf());
}

}  // namespace
}  // namespace Qel
