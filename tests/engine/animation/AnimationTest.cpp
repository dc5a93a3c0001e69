/*
 * Checks animation from the text of its clips up to the bones that move. Most tests write a clip
 * or state machine as YAML, build a small crab around it, run frames and then read the bones, the
 * current state or the events that a listening component collected. Channels and the sampler are
 * also tested directly, without playing anything. The expected numbers build on the rest pose of
 * the crab and on a frame of 0.02 seconds, so a change to either shifts many of them. The last
 * test reads the game's own clips and state machines.
 */
#include <fmt/core.h>

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Keyable.h"
#include "engine/animation/Skeleton.h"
#include "engine/content/Assets.h"
#include "engine/content/Yaml.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

// Stands at the receiving end of clips. Its two operations are found by name from a clip's events:
// one takes the whole event, the other just its word. The glow is a value that clips can key like
// a bone's.
struct Listener : Component {
  static void Describe(Type<Listener>& type) {
    type.Operation("Step", &Listener::Step)
        .Operation("Say", &Listener::Say)
        .With(Keyable("glow", &Listener::glow));
  }
  void Step(const AnimationEvent& event) { heard.push_back(event); }
  void Say(const std::string& word) { said.push_back(word); }

  std::vector<AnimationEvent> heard;
  std::vector<std::string> said;
  float glow = 0.25f;
};

template <class T>
std::shared_ptr<T> Parse(const std::string& yaml) {
  // The name "inline" takes the place of a file name in messages about faults.
  return std::make_shared<T>(ParseYaml(yaml, "inline").As<T>());
}

class AnimationTest : public WorldTest {
 protected:
  // Listener must be registered before the load, since the scene text names it. Doubled braces
  // come out of the format as single ones, and the lone pair takes the component under test. The
  // rest pose matters to the expected numbers: body stands at a height of 1, left is turned by 90
  // degrees and right is scaled by 2.
  void Build(const std::string& component) {
    Register<Listener>();
    Load(fmt::format(R"(
- name: Crab
  Listener: {{}}
  {}
  children:
    - name: body
      at: [0, 1, 0]
      Renderer: {{mesh: {{box: 1}}}}
      children: [{{name: left, turn: 90}}, {{name: right, scale: 2}}]
)",
                     component));
  }
  // The controller has to be provided before the crab is built, because its Animator refers to it
  // by key.
  Animator& Animate(const std::string& controller) {
    Provide("animators/crab.yaml", controller);
    Build("Animator: crab");
    return At<Animator>("Crab");
  }
  // Height above the rest pose, whose own height of 1 is taken off. A clip that keys y with 4 thus
  // gives a lift of 4.
  static float Lift() { return At("Crab/body").LocalPosition().y - 1; }
  static std::vector<AnimationEvent>& Heard() { return At<Listener>("Crab").heard; }
};

TEST(Channel, ReadsEverySpellingOfKeys) {
  struct Case {
    const char* keys;
    bool isLooping;
    float phase, expected;
  };
  // The length is 2, so the key times 0.5 and 1.5 are the phases 0.25 and 0.75. In a loop, phase 0
  // lies midway between the keys 8 and 4 across the seam and gives 6; without one the first key
  // holds and gives 4. A plain list is spread evenly: [0, 10] in a loop is back at 0 by phase 1,
  // hence 5 at 0.75. The wave with two cycles is at its lowest at 0.375, so 1 - 2 = -1.
  for (const Case& c : std::initializer_list<Case>{
           {"7", true, 0.3f, 7},
           {"[0, 10, 4]", false, 0.5f, 10},
           {"[0, 10]", true, 0.75f, 5},
           {"[0, 10, 0, -10]", true, 0.99f, -0.41f},  // it does not rest at the seam
           {"{0.5: 4, 1.5: 8}", true, 0, 6},
           {"{0.5: 4, 1.5: 8}", false, 0, 4},
           {"{linear: {0: 0, 2: 360}}", true, 0.75f, 270},
           {"{wave: 2, around: 1, cycles: 2}", true, 0.375f, -1},
           {"{wave: 2, lag: 0.25}", true, 0, -2},
           {"{spin: 360, lag: 0.5}", false, 1, 360},
           {"{step: [1, 2]}", false, 0.49f, 1},
           {"[false, true]", true, 0.9f, 1},
           {"['#000', '#f00']", false, 0.5f, 0.5f}}) {
    // A colour yields several channels, of which the first is red: halfway from #000 to #f00 it is
    // 0.5.
    const Channel channel = ReadChannels(ParseYaml(c.keys, "inline"), 2, c.isLooping)[0];
    EXPECT_NEAR(channel.Evaluate(c.phase, c.isLooping), c.expected, 0.02f) << c.keys;
  }
}

// The sampler looks for each time from where the last one lay; whatever the order of the times, it
// must give exactly what each channel's own curve gives.
TEST_F(AnimationTest, SamplingGivesWhatEachChannelGivesAtAnyTime) {
  Build("");
  constexpr const char* BONES = R"(
body: {y: {0.5: 0, 1: 1, 1.5: -1}, x: [0, 2, 1, 3], z: {step: [0, 1, 2]}, yaw: [0, 90, 30]}
left: {x: {linear: {0: 0, 2: 3}}, y: {wave: 1, lag: 0.3}, z: 5, roll: {spin: 360}}
right: {mirror: left, gain: 0.5, lag: 0.25}
)";
  // On keys, before the first and after the last, through the seam and back again.
  constexpr double TIMES[] = {0,   0.25,  0.5,  0.75,  0.6,  0.3, 0.1, 0.999, 1,   1.1,
                              1.5, -0.25, 0.76, 0.125, 0.74, 2.5, 1,   0.875, 0.25};
  // The same keys are sampled once as a loop and once with an end, since the two differ beyond the
  // first and last key.
  for (const char* length : {"loop: 2", "length: 2"}) {
    Skeleton skeleton(At("Crab"));
    const auto clip = Parse<AnimationClip>(fmt::format("{}\n{}", length, BONES));
    // The bound clip serves for the whole list of times. A new one for each time would lose the
    // place where the last search ended, which is what this test is about.
    BoundClip bound = skeleton.Bind(clip);
    Pose pose = skeleton.RestPose();
    for (const double time : TIMES) {
      skeleton.Sample(bound, time, pose);
      // A loop keeps the fraction, so -0.25 becomes 0.75 and 2.5 becomes 0.5. A clip with an end
      // is clamped instead, which makes them 0 and 1.
      const float phase =
          Clamp01(static_cast<float>(clip->isLooping ? time - std::floor(time) : time));
      // Track and pose slot are taken to share an index; the skeleton is made anew for each clip.
      for (size_t slot = 0; slot < clip->tracks.size(); ++slot) {
        const AnimationClip::Track& track = clip->tracks[slot];
        // Components without keys keep their value from the rest pose.
        Vec4 expected = skeleton.RestPose()[slot];
        for (int i = 0; i < 4; ++i) {
          const Channel& channel = track.channels[i];
          if (channel.IsKeyed()) expected[i] = channel.Evaluate(phase, clip->isLooping);
        }
        // Rotation channels give angles, whereas the pose holds a quaternion, so the expected
        // angles are turned into one before the comparison.
        if (track.property == "rotation") {
          const Quat turn = Euler(Vec3(expected));
          expected = {turn.x, turn.y, turn.z, turn.w};
        }
        EXPECT_EQ(pose[slot], expected)
            << length << " at " << time << ": " << track.bone << " " << track.property;
      }
    }
  }
}

TEST_F(AnimationTest, MistakesNameTheirLine) {
  // These faults must already be refused when the controller is read, before there is a skeleton
  // to bind it to.
  for (const char* yaml :
       {"{}", "a: {length: 0}", "a: {lenght: 2}", "a: {next: b}", "a: {when: speed>1}", "a: nofile",
        "a: {leg: {y: {0: 0, 2: 1}}}", "a: {leg: {y: {wav: 1}}}", "a: {leg: {mirror: arm}}",
        "a: {events: [[2, Step]]}", "a: {blend: x y, of: {0: {}}}", "a: {leg: {y: []}}"}) {
    EXPECT_THROW(Parse<AnimatorController>(yaml), ContentError) << yaml;
  }
  // A missing bone shows up only against a real skeleton, so it is logged as an error instead of
  // thrown, and the other bones still move. The question mark makes tail optional, so it brings no
  // complaint of its own. The expectation must stand before the crab is built.
  ExpectError("crab.yaml:1: no bone \"horn\"");
  Animate("a: {'tail?': {y: 1}, horn: {y: 1}, body: {y: 2}}");
  Frames();
  EXPECT_EQ(Lift(), 2);
}

TEST_F(AnimationTest, KeysAreRelativeToTheRestPoseAndRewrittenEveryFrame) {
  Animate(R"(
pose:
  .: {glow: 1}
  body: {squash: 4, color: '#f00'}
  left: {x: 1, yaw: 90, scale.y: 3}
  right: {mirror: left, gain: 0.5, active: false}
)");
  Frames();
  // Code that moves a keyed bone between frames is overruled, though the keys give what they gave.
  At("Crab/body/left").Rotate(Euler(0, 30, 0));
  At("Crab/body/right").SetLocalPosition({7, 7, 7});
  At("Crab/body").SetLocalScale(VEC_ONE);
  Frames();
  // Squash stretches the height by 4 and narrows the other two sides by its square root to 0.5,
  // which keeps the volume.
  EXPECT_TRUE(Near(At("Crab/body").LocalScale(), {0.5f, 4, 0.5f}));
  // The keyed yaw of 90 comes on top of the 90 degrees at rest, so left faces backward.
  EXPECT_TRUE(Near(At("Crab/body/left").Forward(), -VEC_FORWARD));
  const Object& right = At("Crab/body/right");
  // Mirroring turns x and yaw around and the gain halves them: 1 becomes -0.5 and 90 becomes -45.
  // For scale the gain applies to the distance from 1, so 3 becomes 2, which multiplied by the
  // resting 2 gives a height of 4.
  EXPECT_TRUE(Near(right.LocalPosition(), {-0.5f, 0, 0}));
  EXPECT_NEAR(YawOf(right.Forward()), -45, 0.01f);
  EXPECT_TRUE(Near(right.LocalScale(), {2, 4, 2}));
  EXPECT_FALSE(right.IsActiveSelf());
  EXPECT_EQ(At<Renderer>("Crab/body").Tint(), Color(1, 0, 0, 1));
  EXPECT_EQ(At<Listener>("Crab").glow, 1);
}

TEST_F(AnimationTest, TransitionsFollowParametersAndUseUpTriggers) {
  Animator& animator = Animate(R"(
parameters: {grounded: true}
idle: {to: {run: speed > 0.1 and grounded or forced}}
run: {to: {idle: speed <= 0.1}}
hit: {when: hit, length: 0.2, next: idle}
dead: {when: dead}
dizzy: {when: dizzy}
layers: [{calm: {}, flinch: {when: hit}}]
)");
  // The comma makes the wait come first and the state be read after it.
  const auto stateAfter = [&](float seconds) { return Wait(seconds), animator.CurrentState(); };
  animator.SetFloat("speed", 1);
  EXPECT_EQ(stateAfter(0.02f), "run");
  animator.SetFloat("speed", 0);
  animator.SetTrigger("hit");
  EXPECT_EQ(stateAfter(0.16f), "hit");
  // Both layers react to the same trigger: it is not used up by the first layer that sees it.
  EXPECT_EQ(animator.CurrentState(1), "flinch");
  // Hit lasts 0.2 seconds and has run for 0.16. The second trigger starts it over, so it still
  // runs after 0.16 more and gives way to idle within the next 0.1.
  animator.SetTrigger("hit");
  EXPECT_EQ(stateAfter(0.16f), "hit");
  EXPECT_EQ(stateAfter(0.1f), "idle");
  // A state that code enters is looked at afresh, though no parameter changed.
  animator.Play("run");
  EXPECT_EQ(stateAfter(0.02f), "idle");

  // Both conditions hold at once, and the state listed first wins.
  animator.SetBool("dizzy", true);
  animator.SetBool("dead", true);
  EXPECT_EQ(stateAfter(0.5f), "dead");
  // Half a second in, dead is at half its time. A condition that stays true therefore does not
  // enter its own state again on each frame, which would hold the time near 0.
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-3f);

  animator.SetEnabled(false);
  animator.SetEnabled(true);
  EXPECT_EQ(stateAfter(0.02f), "dead");
  // Switching the component off and on keeps the state, but deactivating the object starts the
  // machine over. Its parameters go back as well: were dead still true, it would be entered again
  // in place of idle.
  At("Crab").SetActive(false);
  At("Crab").SetActive(true);
  EXPECT_EQ(stateAfter(0.02f), "idle");
}

TEST_F(AnimationTest, AnInterruptedFadeNeverJumps) {
  Animator& animator = Animate("{rest: {}, up: {body: {y: 8}}, down: {body: {y: -8}}}");
  animator.CrossFade("up", 1);
  Wait(0.5f);
  EXPECT_NEAR(Lift(), 4, 1e-3f);
  animator.CrossFade("down", 1);
  // The new fade leads from 4 to -8 within a second, about 0.24 a frame. The limit of 0.35 allows
  // that, while a fade that started from the full 8 of up would jump by 4. The 55 frames last 1.1
  // seconds, enough to finish.
  for (int frame = 0; frame < 55; ++frame) {
    const float before = Lift();
    Frames();
    ASSERT_NEAR(Lift(), before, 0.35f);
  }
  EXPECT_EQ(Lift(), -8);
  EXPECT_FALSE(animator.IsFading());
}

TEST_F(AnimationTest, BlendsWeighTheirClipsAndEvents) {
  Animator& animator = Animate(R"(
clips: {walk: {loop: 1, body: {y: 4}, events: [[0, Step, 0.2, 50]]}}
move: {blend: speed, of: {0: {loop: 1}, 1: walk, 3: {loop: 1, body: {y: 10}}}}
steer: {blend: turn speed, of: {0 0: {}, 1 0: walk, 0 1: {body: {y: -2}}}}
)");
  // A quarter of the way from the still clip to walk gives a lift of 4 * 0.25 = 1. The event at
  // time 0 is heard at the start and after 1 and 2 seconds, three times in all, and carries the
  // same quarter as its weight.
  animator.SetFloat("speed", 0.25f);
  Wait(2.5f);
  EXPECT_NEAR(Lift(), 1, 1e-4f);
  ASSERT_EQ(Heard().size(), 3);
  EXPECT_EQ(Vec3(Heard()[2].floatParameter, Heard()[2].intParameter, Heard()[2].weight),
            Vec3(0.2f, 50, 0.25f));

  // Speeds outside the listed points hold the nearest one: -1 gives 0 and 9 gives 10. Speed 2 lies
  // midway between 4 and 10.
  for (const auto& [speed, lift] : {std::pair(-1.0f, 0.0f), {2.0f, 7.0f}, {9.0f, 10.0f}}) {
    animator.SetFloat("speed", speed);
    Frames();
    EXPECT_NEAR(Lift(), lift, 1e-4f) << speed;
  }
  animator.Play("steer");
  animator.SetFloat("speed", 1);
  animator.SetFloat("turn", 1);
  Frames();
  // The point 1 1 is as near to walk as to the clip at 0 1, so they share the weight evenly: (4 -
  // 2) / 2 = 1.
  EXPECT_NEAR(Lift(), 1, 1e-4f);
}

TEST_F(AnimationTest, LayersAndOverridesLeaveTheRestPlaying) {
  Animator& animator = Animate(R"(
rise: {body: {y: {spin: 10}}, left: {x: 1}}
layers: [{emote: {}}]
)");
  Wait(0.2f);
  animator.SetClipOverride("emote", Parse<AnimationClip>("{left: {x: 5}, right: {z: 1}}"));
  // An update of no time poses the bones again without moving the clips on.
  animator.Update(0);
  EXPECT_NEAR(Lift(), 2, 1e-3f);
  EXPECT_EQ(At("Crab/body/left").LocalPosition().x, 5);
  animator.ClearClipOverrides();
  // The layer below spins by 10 in a second, so half its time gives 5. With the override gone,
  // left falls back to the 1 of that layer, and right, which nothing keys now, to its rest.
  animator.Play("rise", 0, 0.5f);
  animator.Update(0);
  EXPECT_NEAR(Lift(), 5, 1e-3f);
  EXPECT_EQ(At("Crab/body/left").LocalPosition().x, 1);
  EXPECT_EQ(At("Crab/body/right").LocalPosition(), VEC_ZERO);
}

TEST_F(AnimationTest, ALayerFadesInOverTheLayerBelowAsItStandsThisFrame) {
  Animator& animator = Animate(R"(
rise: {body: {y: {spin: 10}}}
layers: [{calm: {}, lean: {left: {x: 2}}}]
)");
  // The arguments are the state, the seconds of the fade and the layer.
  animator.CrossFade("lean", 1, 1);
  Wait(0.5f);
  EXPECT_NEAR(Lift(), 5, 1e-3f);
  EXPECT_NEAR(At("Crab/body/left").LocalPosition().x, 1, 1e-3f);
  // The height must grow by a full frame's share each time, even during the fade above it. The six
  // frames end at about 0.62 seconds, before the loop wraps at 1 and the height drops.
  for (int frame = 0; frame < 6; ++frame) {
    const float before = Lift();
    Frames();
    ASSERT_NEAR(Lift() - before, 10 * Time::Delta(), 1e-3f) << "the layer below lags";
  }
  Wait(0.6f);
  EXPECT_EQ(At("Crab/body/left").LocalPosition().x, 2);
}

TEST_F(AnimationTest, OutOfSightItPosesRarelyButMissesNoEvent) {
  // The height changes throughout the loop, so a frame that poses the crab can be told from one
  // that does not.
  Animate("bob: {loop: 0.2, body: {y: {spin: 1}}, events: [[0.1, Step]]}");
  // The camera looks along z from beyond the crab and so has it at its back.
  Load("[{name: Eye, at: [0, 0, 100], Camera: {}}]");
  // Counts the frames on which the height changed.
  const auto posesIn = [&](int frames) {
    int poses = 0;
    for (float last = Lift(); frames > 0; --frames) {
      Frames();
      poses += std::exchange(last, Lift()) != Lift();
    }
    return poses;
  };
  // Lets the rate settle before counting. Out of sight one frame in eight is posed, hence 10 of
  // 80, yet the 160 frames are 3.2 seconds or 16 loops, and each loop's event is heard.
  Frames(80);
  EXPECT_EQ(posesIn(80), 10);
  EXPECT_EQ(Heard().size(), 16);
  At("Eye").LookAt(VEC_ZERO);
  EXPECT_EQ(posesIn(80), 80);

  // With the crab out of sight again, a full rate can only come from the collider.
  At("Eye").SetRotation(NO_ROTATION);
  At("Crab/body/left").Add<BoxCollider>();
  Frames(80);
  EXPECT_EQ(posesIn(80), 80) << "someone may be standing on it";
  DestroyImmediately(At<BoxCollider>("Crab/body/left"));
  Frames(80);
  EXPECT_EQ(posesIn(80), 10) << "once it has gone";
  // A collider elsewhere in the scene makes no difference until it becomes a child of a bone.
  Load("[{name: Ledge, BoxCollider: {}}]");
  Frames(80);
  EXPECT_EQ(posesIn(80), 10);
  At("Ledge").SetParent(&At("Crab/body"));
  Frames(80);
  EXPECT_EQ(posesIn(80), 80) << "one that is hung on it";
}

TEST_F(AnimationTest, AnEventCanPassAWord) {
  Build(
      "AnimationPlayer: {clip: {length: 1, events: [[0.2, Say, run], [0.4, Say, '2.5'], [0.6, "
      "Step, jump]]}}");
  Wait(1.2f);
  // The quoted 2.5 stays a word. The third event goes to Step, which takes the event whole and
  // finds its word in there.
  EXPECT_EQ(At<Listener>("Crab").said, (std::vector<std::string>{"run", "2.5"}));
  ASSERT_EQ(Heard().size(), 1);
  EXPECT_EQ(Heard()[0].stringParameter, "jump");
  EXPECT_ANY_THROW(Parse<AnimationClip>("{events: [[0, Say, run, 2]]}"));
}

TEST_F(AnimationTest, APlayerStopsAtItsEndAndCanRunBackward) {
  Build("AnimationPlayer: {clip: {length: 0.5, body: {y: [0, 3]}, events: [[0.5, Step]]}}");
  AnimationPlayer& player = At<AnimationPlayer>("Crab");
  Wait(1);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(Lift(), 3);
  // An event at the very end of a clip is heard, and just once, although the player stops there.
  EXPECT_EQ(Heard().size(), 1);
  player.SetSpeed(-1);
  // One frame backward leads from 0.27 to 0.25, the middle of the clip, where the height is half
  // of 3.
  player.SetClipTime(0.27f);
  player.Play();
  Frames();
  EXPECT_NEAR(Lift(), 1.5f, 1e-3f);
}

TEST_F(AnimationTest, EveryClipAndStateMachineOfTheGameReads) {
  // Nothing catches the exception here, so the first clip or machine that cannot be read ends the
  // test.
  for (const std::string& key : Content::Keys(AnimationClip::FOLDER)) LoadAsset<AnimationClip>(key);
  for (const std::string& key : Content::Keys(AnimatorController::FOLDER)) {
    LoadAsset<AnimatorController>(key);
  }
}

}  // namespace
}  // namespace Qel
