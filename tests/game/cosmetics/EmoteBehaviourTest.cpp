/*
 * Plays emotes on the bear in a running test level and checks what their behaviour objects do to
 * its state, its paws, the camera and the scene. The fixture starts the level and offers one way
 * to play an emote; a test then waits, looks, and waits again. Many checks come in pairs, one
 * shortly before and one shortly after a moment, so the waits add up and changing one shifts those
 * after it.
 */
#include "engine/content/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "game/camera/CameraManager.h"
#include "game/core/flow/GameManager.h"
#include "game/cosmetics/emotes/AttachedEmoteBehaviours.h"
#include "game/cosmetics/emotes/EmoteBubble.h"
#include "game/cosmetics/emotes/PropHuntObject.h"
#include "game/cosmetics/emotes/StateEmoteBehaviours.h"
#include "game/cosmetics/toys/ToysManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/world/collectibles/KeysManager.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

PlayerBearController& Bear() { return Driver::Bear(); }
bool IsIn(PlayerStateType state) { return Bear().IsInState(state); }
// Takes no bear, so the count covers whatever behaviours FindAll finds, not just those of one
// bear.
int BehaviourCount() { return static_cast<int>(FindAll<EmoteBehaviour>().size()); }

// The second of waiting comes before the test body, so a body that first measures a resting pose
// or a position reads it from a bear that has had time to settle.
struct EmoteBehaviours : PlayTest {
  EmoteBehaviours() {
    driver.StartIn("test_level");
    driver.Wait(1);
  }
  // The two frames let the behaviour object come up before a test looks for it. They also count
  // towards the emote's duration.
  void Emote(EmoteName emote, uint8_t seed = 0, bool restricted = false) {
    Bear().PlayEmote(emote, seed, restricted);
    driver.Frames(2);
  }
};

TEST_F(EmoteBehaviours, EachEndsAfterItsDurationEvenWhenItMayNotAct) {
  // The hiding emote's copy lasts a second and hides the bear after 0.3 s. Where its effect is not
  // allowed it does nothing, but it still goes.
  for (const bool restricted : {false, true}) {
    SCOPED_TRACE(restricted);
    Emote(EmoteName::Hide, 0, restricted);
    ASSERT_EQ(BehaviourCount(), 1);
    driver.Wait(0.5f);
    EXPECT_EQ(IsIn(PlayerStateType::Hiding), !restricted);
    // 0.5 and 0.45 make 0.95 s, just short of the second; the next 0.1 s passes it.
    driver.Wait(0.45f);
    EXPECT_EQ(BehaviourCount(), 1);
    driver.Wait(0.1f);
    EXPECT_EQ(BehaviourCount(), 0);
    // The push brings the bear out of hiding. Were it still hiding from the first round, the
    // restricted round would find the state it must not find.
    driver.Stick({1, 0});
    driver.Wait(0.2f);
    driver.Stick({0, 0});
    driver.Wait(0.5f);
  }
}

TEST_F(EmoteBehaviours, HidingHoldsUntilTheStickMovesPastAFifth) {
  Emote(EmoteName::Hide);
  driver.Wait(0.5f);
  ASSERT_TRUE(IsIn(PlayerStateType::Hiding));
  EXPECT_TRUE(Bear().IsHiding());
  // Both axes stay under 0.2 although the length of this push is about 0.21, so the limit is held
  // against each axis and not against the length.
  driver.Stick({0.15f, 0.15f});
  driver.Wait(0.5f);
  EXPECT_TRUE(IsIn(PlayerStateType::Hiding));
  driver.Stick({0, 0.25f});
  driver.Wait(0.1f);
  EXPECT_FALSE(Bear().IsHiding());
}

TEST_F(EmoteBehaviours, TheZombieWalksInItsOwnClipsUntilTheBearJumps) {
  // The left paw's forward reach tells whose clips are playing. It is a local position, so walking
  // does not add to it.
  const auto armReach = [] { return Bear().animController->leftHand->LocalPosition().z; };
  const float restingReach = armReach();
  Emote(EmoteName::Zombie);
  driver.Wait(1);
  ASSERT_TRUE(IsIn(PlayerStateType::EmoteLoop));
  EXPECT_GT(armReach(), restingReach + 0.4f);

  // Past its duration the loop goes on, at the emote's own speed.
  const Vec3 start = Bear().GetPosition();
  driver.Stick({0, 1});
  driver.Wait(2);
  // A straight-line average over two seconds: the bounds allow a walk of 3.2 to 4.6 units.
  const float speed = Distance(Bear().GetPosition(), start) / 2;
  EXPECT_GT(speed, 1.6f);
  EXPECT_LT(speed, 2.3f);
  EXPECT_TRUE(IsIn(PlayerStateType::EmoteLoop));
  EXPECT_GT(armReach(), restingReach + 0.4f);

  driver.Stick({0, 0});
  driver.Press("Jump");
  driver.Wait(1.5f);
  EXPECT_FALSE(IsIn(PlayerStateType::EmoteLoop));
  EXPECT_LT(armReach(), restingReach + 0.1f);
}

TEST_F(EmoteBehaviours, AWalkingEmoteLeftBeforeItsClipsComeKeepsTheBearsOwn) {
  const auto armReach = [] { return Bear().animController->leftHand->LocalPosition().z; };
  const float restingReach = armReach();
  Emote(EmoteName::Zombie);
  // The jump comes two frames into the emote. The two seconds after it outlast the one second in
  // which the test above sees the arms stretched, so clips that came late would show.
  driver.Press("Jump");
  driver.Wait(2);
  ASSERT_TRUE(IsIn(PlayerStateType::Grounded));
  EXPECT_LT(armReach(), restingReach + 0.1f);
}

TEST_F(EmoteBehaviours, TheSeekersDarknessClosesInAndGoesWhenTheCountEnds) {
  CameraManager& cameras = *QelBehaviour::cameraManager;
  // Read before the emote changes it, for the comparison at the end.
  const float farClip = cameras.mainCamera->farClip;
  Emote(EmoteName::HideCounting);
  ASSERT_TRUE(IsIn(PlayerStateType::EmoteLoop));
  const Object* sphere = FindObject("Count darkness");
  ASSERT_TRUE(sphere);
  driver.Wait(1.2f);
  EXPECT_FLOAT_EQ(sphere->LocalScale().x, 3);
  // The camera stands away from the sphere's centre, so the far clip is that distance plus 1.5,
  // half the sphere's scale of 3. From 4 units away it would be about 5.5.
  const float eye = Distance(sphere->Position(), cameras.mainCamera->GetObject().Position());
  EXPECT_NEAR(cameras.mainCamera->farClip, 1.5f + eye, 0.3f);

  driver.Press("Jump");
  driver.Wait(0.1f);
  EXPECT_EQ(BehaviourCount(), 0);
  // Looked up by name again, because the pointer from above must not be used once the sphere is
  // gone.
  EXPECT_FALSE(FindObject("Count darkness"));
  EXPECT_FLOAT_EQ(cameras.mainCamera->farClip, farClip);
}

TEST_F(EmoteBehaviours, TheCountRunsOutAfterHalfAMinuteAndStandsTheBearUp) {
  Emote(EmoteName::HideCounting);
  driver.Wait(29.9f);
  EXPECT_TRUE(IsIn(PlayerStateType::EmoteLoop));
  // 29.9 and 0.2 make 30.1 s, so the two checks stand on either side of the half minute.
  driver.Wait(0.2f);
  EXPECT_TRUE(IsIn(PlayerStateType::Grounded));
  EXPECT_FALSE(FindObject("Count darkness"));
}

TEST_F(EmoteBehaviours, FlowersComeToTheRightPawByTheSeedAndShrinkAway) {
  const auto& flowers = Content::Template("emotes/behaviours/flowers")
                            .Require<EmoteBehaviourSpawnAccessory>()
                            .randomMeshList;
  ASSERT_EQ(flowers.size(), 3u);
  Emote(EmoteName::Flowers, 4);
  driver.Wait(0.9f);
  Object* bunch = FindObject("Bunch");
  ASSERT_TRUE(bunch);
  EXPECT_EQ(bunch->Parent(), Bear().animController->rightHand.Get());
  // A seed past the end of the list wraps round: 4 % 3 is 1, the second mesh.
  EXPECT_EQ(bunch->Find("Blooms")->Require<Renderer>().GetMesh(), flowers[4 % 3]);
  EXPECT_FLOAT_EQ(bunch->LocalScale().x, 1);

  // It outlives the emote's object only to shrink.
  driver.Wait(1.9f);
  // 2.8 s in, the behaviour has gone and the bunch is already shrinking; 0.3 s later it must be
  // gone too.
  ASSERT_EQ(BehaviourCount(), 0);
  ASSERT_TRUE(FindObject("Bunch"));
  EXPECT_LT(FindObject("Bunch")->LocalScale().x, 0.9f);
  driver.Wait(0.3f);
  EXPECT_FALSE(FindObject("Bunch"));
}

TEST_F(EmoteBehaviours, AnEmoteEndedBeforeItsAccessoryComesShowsNone) {
  Emote(EmoteName::Flowers);
  driver.Frames(1);
  // Destroyed about three frames in, before the flowers come. The second of waiting covers the 0.9
  // s after which the test above finds them.
  Destroy(FindFirst<EmoteBehaviour>()->GetObject());
  driver.Wait(1);
  EXPECT_FALSE(FindObject("Bunch"));
}

TEST_F(EmoteBehaviours, TheKeyEmoteHoldsUpTheLastKeyOrNothing) {
  Emote(EmoteName::Key);
  ASSERT_TRUE(FindFirst<EmoteBehaviourKey>());
  EXPECT_FALSE(FindFirst<EmoteBehaviourKey>()->keyObject->IsActiveSelf());
  // Lets the first, empty-pawed emote run out, so that what is found below belongs to the second.
  driver.Wait(2.5f);

  Bear().keysManager->AddKey(3);
  Bear().keysManager->AddKey(9);
  Emote(EmoteName::Key);
  Object* key = FindObject("Held key");
  ASSERT_TRUE(key);
  EXPECT_TRUE(key->IsActive());
  EXPECT_EQ(key->Parent(), Bear().animController->leftHand.Get());
  driver.Wait(2.5f);
  EXPECT_FALSE(FindObject("Held key"));
}

TEST_F(EmoteBehaviours, TheSeedPicksTheDisguiseAlikeEverywhere) {
  ToysManager& toys = *QelBehaviour::game->toysManager;
  // The indices below hold for a list of four: 145 % 4 is 1 and 34 % 4 is 2. Another length would
  // need other numbers.
  ASSERT_EQ(toys.commonPropObjects.size(), 4u);
  // The seed is spread over the byte: seed 1 gives 145, seed 2 gives 34.
  for (const auto& [seed, index] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 3}, {100, 0}}) {
    EXPECT_EQ(toys.GetRandomPropTemplate(seed), toys.commonPropObjects[index].Get()) << seed;
  }
  Emote(EmoteName::PropHunt, 2);
  driver.Wait(0.6f);
  ASSERT_TRUE(IsIn(PlayerStateType::PropHunt));
  // Compared by name with the template that seed 2 picks, since the bear's object need not be the
  // template itself.
  EXPECT_EQ(Bear().currentPropHuntObject->GetObject().Name(),
            toys.commonPropObjects[2]->GetObject().Name());
}

TEST_F(EmoteBehaviours, AThermometerWithNobodyToFindStaysEmpty) {
  Emote(EmoteName::Thermometer);
  auto* thermometer = FindFirst<EmoteBubbleThermometer>();
  ASSERT_TRUE(thermometer);
  EXPECT_FLOAT_EQ(thermometer->NearestPlayerDistance(), EmoteBubbleThermometer::NO_PLAYER_DISTANCE);
  // Long enough for the gauge to have risen if there were a distance to show.
  driver.Wait(1.2f);
  EXPECT_FLOAT_EQ(thermometer->gaugeImage->FillAmount(), 0);
}

}  // namespace
}  // namespace Qel
