/*
 * Checks the components that give objects their sounds: footsteps, impacts, hinges, a bar that
 * follows the bass, and clips with an opening. Each test builds a tiny scene from text, drives it
 * by messages, physics or parameters, and then reads what the audio engine plays on the object and
 * with which values.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UIRect.h"
#include "game/sound/SoundSourceInstance.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

class ObjectSounds : public GameTest {
 protected:
  ObjectSounds() {
    Load("- use: sound/audio_manager");
    Provide("audio/test.yaml", "Second: {mix: [{sine: A4, for: 1}]}");
  }
};

TEST_F(ObjectSounds, AFootstepNeedsGroundUnderThatFoot) {
  // The plank covers x from 1.5 to 2.5 with its top at height 0. The number in the event shifts
  // the probe sideways from the walker, so -2 finds nothing below and makes no sound, while 2
  // finds the wood.
  Load(R"(
- {name: Plank, tag: Wood, at: [2, -0.5, 0], BoxCollider: {size: [1, 1, 1]}}
- {name: Walker, FootstepAnimEvents: {soundSourceObject: .}}
)");
  Object& walker = At("Walker");
  walker.Send("PlayFootstep", AnimationEvent{.floatParameter = -2});
  EXPECT_FALSE(Audio::IsPlaying("Surface_Footstep", walker));
  walker.Send("PlayFootstep", AnimationEvent{.floatParameter = 2});
  EXPECT_TRUE(Audio::IsPlaying("Surface_Footstep", walker));
  EXPECT_TRUE(Audio::HasSwitch("Surface.Wood", walker));
}

TEST_F(ObjectSounds, ABodyThudsOnGrassAlone) {
  // The second ball is a copy 10 units along, above the wooden box. Both fall the same distance,
  // so when the grass has sounded the wood has had its chance too, and a single thud means that it
  // stayed silent.
  Load(R"(
- {tag: Grass, BoxCollider: {size: [4, 1, 4]}}
- {tag: Wood, at: [10, 0, 0], BoxCollider: {size: [4, 1, 4]}}
- {at: [0, 2, 0], SphereCollider: {}, Rigidbody: {}, AudioMaterialImpact: 1, repeat: {count: 2, step: [10, 0, 0]}}
)");
  for (int frame = 0; frame < 100 && !FindFirst<SoundSourceInstance>(); ++frame) Frames();
  const auto thuds = FindAll<SoundSourceInstance>();
  ASSERT_EQ(thuds.size(), 1u);
  EXPECT_TRUE(Near(thuds[0]->GetObject().Position(), {0, 0.5f, 0}, 0.3f));
  EXPECT_EQ(Audio::Param("Impact_Intensity", thuds[0]->GetObject()), 1);
}

TEST_F(ObjectSounds, AHingeCreaksWhileItTurns) {
  Load(R"(
- name: Gate
  Rigidbody: {}
  HingeSound: {rigidBody: ., soundLoopStart: Creak_Loop, soundLoopStop: Stop_Creak_Loop, angularVelocityParam: Speed}
)");
  // A spin of 0.02 is too slow to count, so the creak stays off and the parameter is 0. At 3 the
  // loop runs, and at rest it has to stop again.
  for (const auto& [spin, param] : {std::pair{0.02f, 0.0f}, {3, 2}, {0, 0}}) {
    At<Rigidbody>("Gate").SetAngularVelocity({0, spin, 0});
    Frames();
    EXPECT_EQ(Audio::IsPlaying("Creak_Loop", At("Gate")), param > 0);
    EXPECT_EQ(Audio::Param("Speed", At("Gate")), param);
  }
}

TEST_F(ObjectSounds, TheVisualiserJumpsWhenTheBassFallsAway) {
  Load(R"(
- name: Bar
  UIRect: {size: [10, 0]}
  AudioSpectrumAnalyzer: {}
  AudioVisualizer: {analyzer: ., baseRect: .}
)");
  // Returns the greatest height over 75 frames instead of the last one, because the bar jumps to
  // 100 and has sunk back to 20 before those frames are over.
  const auto tallestAt = [&](float decibels) {
    Audio::SetGlobalParam("FFT_Low", decibels);
    float tallest = 0;
    for (int frame = 0; frame < 75; ++frame) {
      Frames();
      tallest = std::max(tallest, At<UIRect>("Bar").SizeDelta().y);
    }
    return tallest;
  };
  EXPECT_NEAR(tallestAt(-10), 20, 0.1);
  EXPECT_NEAR(tallestAt(-30), 100, 0.1);
  EXPECT_NEAR(At<UIRect>("Bar").SizeDelta().y, 20, 1);
}

TEST_F(ObjectSounds, ClipsWithAnOpeningPlayItOnce) {
  Load(R"(
- {name: Loop, AudioSource: Second, AudioSourceLoop: {loopTime: 0.6}}
- {name: Song, AudioSource: Hum_Loop, MusicLoopController: {introClip: Second, introBeatOffset: 1}}
)");
  At("Loop").Send("PlayWithIntro");
  At("Song").Send("Play");
  Wait(1.2f);
  // After 1.2 seconds the one-second clip has run out by 0.2 and gone back to 0.6, which gives
  // 0.8. Going back to the start would give 0.2.
  EXPECT_NEAR(At<AudioSource>("Loop").Position(), 0.8, 0.07);
  // A song begun right at the end of its opening would stand at 0.2. The offset of one beat
  // accounts for the other half second.
  EXPECT_NEAR(At<AudioSource>("Song").Position(), 0.7, 0.07);

  At("Loop").Send("Stop");
  // Longer than what is left of the clip, so the loop may play out its end but must not go round
  // again.
  Wait(1);
  EXPECT_FALSE(At<AudioSource>("Loop").IsPlaying());
}

}  // namespace
}  // namespace Qel
