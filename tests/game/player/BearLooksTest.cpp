// What is seen of the bear: its clips, footprints, shadow, silhouette and companion.
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/content/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/cosmetics/emotes/EmoteData.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/BearAnimationEvents.h"
#include "game/player/looks/CharacterRenderersController.h"
#include "game/player/looks/CharacterShadow.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/ZavoriAnimController.h"
#include "game/world/collectibles/KeysManager.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct BearLooks : PlayTest {
  BearLooks() {
    driver.StartIn("test_level");
    // Lets the bear land and settle into its idle clip before anything is measured.
    driver.Wait(0.5f);
  }

  static PlayerBearController& Bear() { return Driver::Bear(); }
  static PlayerAnimController& Anim() { return *Bear().animController; }
  // The path starts at the bear's own object.
  static Object& Part(std::string_view path) { return Bear().GetObject().Child(path); }
};

TEST_F(BearLooks, AChainCompletesUnlessSomethingElseIsPlayed) {
  // For a bear standing still, "auto" resolves to the idle clip once the landing is over.
  Anim().PlayAnimWithTransition("landing", "auto", 0.2f, 0.1f, 0.2f);
  driver.Wait(0.3f);
  EXPECT_EQ(Anim().GetState(), "idle");

  Anim().PlayAnimWithTransition("landing", "auto", 0.2f, 0.1f, 0.2f);
  // Playing another clip must cancel the pending step of the chain; otherwise idle would replace
  // hiding within the wait.
  Anim().PlayAnimSmooth("hiding", 0.1f);
  driver.Wait(0.3f);
  EXPECT_EQ(Anim().GetState(), "hiding");

  Bear().SetHealth(0);
  // A dead bear keeps its death clip, whatever is asked for afterwards.
  Anim().PlayAnim("idle", true);
  EXPECT_EQ(Anim().GetState(), "player_death");
}

TEST_F(BearLooks, EmotesTakeTurnsInTwoStatesAndEndByThemselves) {
  EmoteData& emote = Object::Create("Emote").Add<EmoteData>();
  emote.bearAnimation = LoadAsset<AnimationClip>("bear/belly_drum");
  Anim().PlayEmote(emote);
  EXPECT_EQ(Anim().GetState(), "emote");
  // The second request comes while the first still plays. It goes to the other state, so the same
  // clip can start afresh instead of being taken as already playing.
  Anim().PlayEmote(emote);
  driver.Wait(1);
  EXPECT_EQ(Anim().GetState(), "emote_alt");
  // The hand has moved, so the clip given by the emote really drives the bones and not just the
  // state's name.
  EXPECT_GT(Anim().rightHand->LocalPosition().z, 0.3f);
  driver.Wait(1);
  EXPECT_FALSE(Anim().IsPlayingEmote());
}

TEST_F(BearLooks, ItSnoresAndHushesTheMixUntilItIsMoved) {
  // The bear falls asleep after a spell without input, so the wait is allowed up to 120 seconds.
  driver.WaitUntil(
      "sleep", [] { return Anim().GetState() == "player_sleep"; }, 120);
  const auto& snores = Part("Snores").Require<ParticleSystem>();
  EXPECT_TRUE(snores.IsEmitting() && Audio::HasState("Bear.Asleep"));
  driver.Stick({0, 1});
  driver.Wait(0.5f);
  // Both must have stopped: either one left on makes the condition true and fails the test.
  EXPECT_FALSE(snores.IsEmitting() || Audio::HasState("Bear.Asleep"));
}

TEST_F(BearLooks, AStepLeavesOnePrintButNoneOnIce) {
  Load("- {name: Rink, tag: Ice, at: [0, 0, 20], Solid: {box: [6, 0.2, 6]}}");
  BearAnimationEvents& events = *Anim().animationEvents;
  int steps = 0;
  events.footstepEvent.Subscribe(&events, [&] { ++steps; });
  // Two blended clips each raise the event for the same step, here at half weight. Together they
  // must count as one. Prints are children of the ground object, so its child count tells how many
  // were left.
  const auto printsOfOneStep = [&] {
    const int before = Bear().GetGroundObject()->ChildCount();
    for (int clip = 0; clip < 2; ++clip)
      events.PlayFootstep({.floatParameter = 0.15f, .weight = 0.5f});
    return Bear().GetGroundObject()->ChildCount() - before;
  };
  EXPECT_EQ(printsOfOneStep(), 1);
  driver.Place({0, 0.2f, 20});
  driver.Wait(0.5f);
  EXPECT_EQ(printsOfOneStep(), 0);
  // Two steps were made, one on each surface: ice suppresses the print but not the event that
  // others listen to.
  EXPECT_EQ(steps, 2);
}

TEST_F(BearLooks, TheShadowShrinksWithHeight) {
  // With the motor running, the bear would fall or be moved back from the heights set here.
  Bear().EnableKinematicMotor(false);
  Object& shadow = Bear().shadow->GetObject();
  // The shadow halves in size from a height of 1 to one of 6, while staying on the floor below the
  // bear. At 9 it is no longer drawn.
  for (const auto& [height, size] : {std::pair{1.0f, 1.25f}, {6.0f, 0.625f}}) {
    Bear().GetObject().SetPosition({0, height, 10});
    driver.Frames();
    EXPECT_NEAR(shadow.LocalScale().x, size, 0.02f);
    EXPECT_LT(shadow.Position().y, 0.1f);
  }
  Bear().GetObject().SetPosition({0, 9, 10});
  driver.Frames();
  EXPECT_FALSE(shadow.Require<Renderer>().IsEnabled());
}

TEST_F(BearLooks, TheSilhouetteShowsOnlyWhileAllOfItIsHidden) {
  const Object& silhouette = Part("bear/root/head/silhouette");
  // Showing the silhouette is allowed over a second, while hiding it again must take no more than
  // 0.2.
  driver.Wait(1.1f);
  EXPECT_FALSE(silhouette.IsActive());
  // A thin screen behind the bear, between it and the camera, wide enough to cover all of it.
  Load("- {name: Blind, layer: NotWalkable, at: [0, 0, -1.5], BoxCollider: {size: [9, 9, 0.2]}}");
  driver.Wait(1.1f);
  EXPECT_TRUE(silhouette.IsActive());
  Destroy(*FindObject("Blind"));
  driver.Wait(0.2f);
  EXPECT_FALSE(silhouette.IsActive());
}

TEST_F(BearLooks, HidingItLeavesNothingInSight) {
  Bear().characterRenderersController->EnablePlayerRenderers(false);
  driver.Frames();
  // Walks every renderer under the root, so a part added to the model later is checked too, and a
  // failure names it.
  for (const Renderer* part : Part("bear/root").GetAllInChildren<Renderer>()) {
    EXPECT_FALSE(part->IsEnabled()) << part->LogName();
  }
}

TEST_F(BearLooks, AKeyTakesBackThePlaceOfAHeldCosmetic) {
  ZavoriAnimController& zavori = *Bear().zavoriAnimController;
  const Object& firstKey = zavori.GetObject().Child("arm_r/key holder/key 1");
  Object& toy = Object::Create("Toy");
  zavori.SetCosmeticInHand(true, &toy);
  EXPECT_EQ(toy.Parent(), firstKey.Parent());
  // The key is hidden by its scale, so giving the place back means restoring the scale; being
  // active is not enough.
  EXPECT_EQ(firstKey.LocalScale(), VEC_ZERO);

  zavori.SetCosmeticInHand(false, nullptr);
  // Taking the toy away first frees the hand, and the new key must then be seen at full size in
  // the first place.
  Bear().keysManager->AddKey(11);
  EXPECT_EQ(firstKey.LocalScale(), VEC_ONE);
  EXPECT_TRUE(firstKey.IsActive());
}

TEST_F(BearLooks, WhenIdleItLooksAtWhatIsNearAndBeforeIt) {
  const Object& body = Bear().GetObject();
  const Vec3 head = Anim().head->Position();
  // Measures along the ground from the head, so a point at (1.5, 2) is 2.5 away, well within the
  // limit of about 4.47.
  const auto spot = [&](float right, float ahead) {
    return head + Horizontal(body.Right()) * right + Horizontal(body.Forward()) * ahead;
  };
  Load(fmt::format(R"(
- {{name: right, at: [{}, {}, {}], PlayerLookPoint: {{}}}}
- {{name: left, at: [{}, {}, {}], PlayerLookPoint: {{}}}})",
                   spot(1.5f, 2).x, spot(1.5f, 2).y, spot(1.5f, 2).z, spot(-1.5f, 2).x,
                   spot(-1.5f, 2).y, spot(-1.5f, 2).z));
  Object& left = *FindObject("left");
  // Switched off while the look points are gathered, yet it must draw the gaze once it is switched
  // on, without another load.
  left.SetActive(false);
  // As after a load, when it gathers what there is to look at.
  LevelLoader::OnLevelLoaded.Raise("test_level");
  const auto sideOfGaze = [&] {
    driver.Wait(0.3f);
    // Positive when the head faces right and negative when it faces left. The results are compared
    // with each other, not with zero, because the idle clip moves the head as well.
    return Dot(Anim().head->Rotation() * VEC_FORWARD, Horizontal(body.Right()));
  };
  const float towardTheRight = sideOfGaze();
  FindObject("right")->SetActive(false);
  left.SetActive(true);
  const float towardTheLeft = sideOfGaze();
  EXPECT_GT(towardTheRight - towardTheLeft, 0.5f);

  // Beyond the square root of 20 it is left to the clip.
  left.SetPosition(spot(-4, 2));
  const float ahead = sideOfGaze();
  EXPECT_GT(ahead - towardTheLeft, 0.3f);
}

TEST_F(BearLooks, ItsBreathShowsInTheColdAfterEachLoad) {
  const Object& breath = Part("bear/root/head/Breath");
  // The second round checks that a breath left on by a cold level goes off again in a warm one.
  for (const bool isCold : {true, false}) {
    QelBehaviour::game->isColdLevel = isCold;
    LevelLoader::OnLevelLoaded.Raise("test_level");
    EXPECT_EQ(breath.IsActive(), isCold);
  }
}

}  // namespace
}  // namespace Qel
