// The hive's caterpillar in its larder, against one bear.
#include "engine/animation/Animator.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/creatures/bosses/CaterpillarAI.h"
#include "game/levels/hive/HiveManager.h"
#include "game/player/PlayerBearController.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

constexpr Vec3 HALL{330, -100, 530};
constexpr Vec3 DOORWAY = HALL + Vec3(0, 0.5f, 27);

struct Caterpillar : PlayTest {
  Caterpillar() { driver.StartIn("hive"); }
  static CaterpillarAI* Find() { return CaterpillarAI::Instance(); }
  static CaterpillarAI& It() { return *Find(); }
  static Object& Pillar() { return *FindObject("Larder/Pillar"); }
  void WakeIt() {
    driver.Place(DOORWAY);
    driver.Stick({0, -1});
    driver.WaitUntil(
        "the caterpillar to wake", [] { return It().GetObject().IsActive(); }, 3);
    driver.Stick({0, 0});
  }
  /// Hit it from outside, as a segment does, once it can be hit again.
  void HitIt() {
    driver.WaitUntil(
        "the end of its recovery", [] { return It().CanBeDamaged(); }, 3);
    It().Damage(It().GetObject().Child(1).Position());
  }
};

TEST_F(Caterpillar, SleepsUntilABearComesInThenCrawlsItsLoopWithItsBodyInTow) {
  ASSERT_TRUE(Find());
  EXPECT_FALSE(It().GetObject().IsActive());
  EXPECT_EQ(It().GetObject().ChildCount(), 11) << "a head and ten segments";
  WakeIt();

  // From an odd point it goes on to the next; from an even one to the next or the one after.
  std::vector<int> points{It().GetNextPoint()};
  float longestGap = 0;
  driver.WaitUntil(
      "a dozen points",
      [&] {
        if (It().GetNextPoint() != points.back()) points.push_back(It().GetNextPoint());
        const Object& body = It().GetObject();
        for (int i = 2; i < body.ChildCount(); ++i) {
          const Vec3 gap = body.Child(i).Position() - body.Child(i - 1).Position();
          longestGap = std::max(longestGap, Length(Horizontal(gap)));
        }
        return points.size() > 12;
      },
      60);
  for (size_t i = 1; i < points.size(); ++i) {
    const int step = (points[i] - points[i - 1] + 8) % 8;
    EXPECT_EQ(step, points[i - 1] % 2 == 1 ? 1 : step) << i;
    EXPECT_TRUE(step == 1 || step == 2) << i;
  }
  EXPECT_LE(longestGap, 2.01f) << "a segment keeps within 2 of the one ahead";
}

TEST_F(Caterpillar, HurtsOnlyFromItsSidesAndTakesThreeHitsWithARestAfterEach) {
  WakeIt();
  Object& segment = It().GetObject().Child(3);
  EXPECT_EQ(segment.Tag(), "Damage");
  EXPECT_NE(It().GetObject().Child(0).Tag(), "Damage") << "the head is harmless";

  const int health = Driver::Bear().GetHealth();
  const float hitTime = Time::Now();
  It().Damage(segment.Position());
  EXPECT_EQ(It().GetHealth(), 2);
  EXPECT_FALSE(It().CanBeDamaged());
  EXPECT_EQ(segment.Tag(), "Untagged") << "it stings no one while it recovers";
  EXPECT_FLOAT_EQ(It().GetMoveSpeed(), 15);
  EXPECT_FLOAT_EQ(It().GetJumpHeight(), 5);
  It().Damage(segment.Position());
  EXPECT_EQ(It().GetHealth(), 2) << "a hit during the rest only squashes it";
  driver.Wait(0.5f);
  EXPECT_FLOAT_EQ(It().GetMoveSpeed(), 20) << "it hurries while it recovers";
  driver.WaitUntil(
      "the end of its rest", [] { return It().CanBeDamaged(); }, 2);
  // A second of game time, after the step that throws the bear off; the hit's short freeze of
  // the game's time can add a little.
  EXPECT_GE(Time::Now() - hitTime, CaterpillarAI::DAMAGE_COOLDOWN);
  EXPECT_LT(Time::Now() - hitTime, CaterpillarAI::DAMAGE_COOLDOWN + 0.3f);
  EXPECT_EQ(segment.Tag(), "Damage");
  EXPECT_FLOAT_EQ(It().GetMoveSpeed(), 15);

  HitIt();
  EXPECT_EQ(It().GetHealth(), 1);
  EXPECT_FLOAT_EQ(It().GetMoveSpeed(), 20);
  EXPECT_FLOAT_EQ(It().GetJumpHeight(), 7);
  EXPECT_EQ(Driver::Bear().GetHealth(), health) << "its hits cost the bear nothing";
}

TEST_F(Caterpillar, BurstsAtTheThirdHitAndRaisesThePillar) {
  WakeIt();
  It().Damage(It().GetObject().Position());
  HitIt();
  HitIt();
  EXPECT_EQ(It().GetHealth(), 0);
  driver.Wait(0.55f);
  ASSERT_TRUE(Find());
  EXPECT_LT(It().GetObject().ChildCount(), 8) << "segment by segment, from the tail";
  driver.WaitUntil(
      "its end", [] { return !Find(); }, 3);
  EXPECT_TRUE(Pillar().Require<Animator>().GetBool("active"));
  driver.Wait(3);
  EXPECT_NEAR(Pillar().Child("Column").Position().y, HALL.y, 0.05f)
      << "risen to the floor's height";
}

TEST_F(Caterpillar, ABearOnItsBackHitsItOnceAndIsThrownOff) {
  WakeIt();
  driver.Wait(2);  // for the body to have uncoiled behind the head
  Object& segment = It().GetObject().Child(5);
  driver.Place(segment.Position() + Vec3(0, 3.5f, 0));
  driver.WaitUntil(
      "a hit", [] { return It().GetHealth() < 3; }, 2);
  const Vec3 start = Driver::Bear().GetPosition();
  float highest = start.y;
  for (int i = 0; i < 30; ++i) {
    driver.Frames(1);
    highest = std::max(highest, Driver::Bear().GetPosition().y);
  }
  EXPECT_EQ(It().GetHealth(), 2) << "standing on it for several steps is one hit";
  EXPECT_GT(highest - start.y, 1.5f) << "thrown up";
  EXPECT_GT(Length(Horizontal(Driver::Bear().GetPosition() - start)), 3) << "and off";
}

// A reload at a checkpoint after its end finds it gone and the pillar up at once.
TEST_F(Caterpillar, AReloadAfterItsEndFindsItGoneAndThePillarUp) {
  WakeIt();
  It().Damage(It().GetObject().Position());
  HitIt();
  HitIt();
  driver.WaitUntil(
      "its end", [] { return !Find(); }, 3);
  HiveManager::Instance()->SetCheckpoint(5);
  QelBehaviour::game->RespawnAtCheckpoint();
  driver.WaitUntil(
      "the reload", [] { return LevelLoader::isLoading; }, 2);
  driver.WaitUntil(
      "the hive again", [] { return !LevelLoader::isLoading; }, 10);
  driver.Wait(0.5f);
  EXPECT_FALSE(Find());
  EXPECT_TRUE(Pillar().Require<Animator>().GetBool("active"));
  EXPECT_LT(Distance(Driver::Bear().GetPosition(), Vec3(250, -100, 292)), 2)
      << "at the foot of the climb";
}

// From the top of the honey tower the bear jumps onto the back that rises to meet it. It is put
// back on the tower after each throw; the hits are the player's own jumps.
TEST_F(Caterpillar, IsBeatenByJumpsFromTheHoneyTower) {
  const Vec3 top = HALL + Vec3(0, 10.2f, 0);
  WakeIt();
  driver.Place(top);
  int jumps = 0;
  driver.WaitUntil(
      "its end",
      [&] {
        if (!Find()) return true;
        PlayerBearController& bear = Driver::Bear();
        bear.SetMaxHealth();
        if (!bear.IsGrounded()) return false;
        if (bear.GetPosition().y < top.y - 1) {
          driver.Place(top);
          driver.Wait(0.3f);
          return false;
        }
        const Object& body = It().GetObject();
        for (int i = 1; i < body.ChildCount() && It().CanBeDamaged(); ++i) {
          const Vec3 way = Horizontal(body.Child(i).Position() - bear.GetPosition());
          if (Length(way) < 5 || Length(way) > 8) continue;
          const Vec3 toward = Normalized(way);
          driver.Stick({toward.x, toward.z});
          driver.Press("Jump");
          driver.Wait(0.35f);
          driver.Press("Jump");
          driver.Wait(0.6f);
          driver.Stick({0, 0});
          driver.Wait(1);
          ++jumps;
          break;
        }
        return !Find();
      },
      150);
  EXPECT_FALSE(Find()) << jumps << " jumps";
}

}  // namespace
}  // namespace Qel
