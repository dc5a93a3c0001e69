// What comes out, measured on the loopback device.

#include "engine/audio/AudioSystem.h"
#include "engine/audio/output/SoundOutput.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

struct Recording {
  float Loudness() const { return (Level(left) + Level(right)) / 2; }

  // Counts how often the left channel rises through zero. Over half a second one rise more or less
  // is 2 Hz, which the tolerances of the tests allow for. The recording must not be empty.
  float Hertz() const {
    int rises = 0;
    for (size_t i = 1; i < left.size(); ++i) rises += left[i - 1] < 0 && left[i] >= 0;
    return static_cast<float>(rises) * SAMPLE_RATE / left.size();
  }

  std::vector<float> left, right;
};

class Mix : public WorldTest {
 protected:
  // A loop has to hold whole cycles to close without a click: 401 Hz would make 100.25 of them in
  // 0.25 seconds, so the tests expect 100, which is 400 Hz.
  Mix() : WorldTest({.sound = SoundDevice::Loopback}) {
    Provide("audio/test.yaml", R"(
Tone: {loop: 0.25, follow: {Up: {pitch: [[0, 0], [1, 12]]}}, mix: [{sine: 401}]}
Blip: {mix: [{sine: 1000, for: 0.5, hold: 0.4}]}
Either: {switch: Side, cases: {Low: {like: Tone}, High: {like: Tone, pitch: 7}, Off: ~}}
Tune: {bus: music, score: test}
)");
    Provide("music/test.yaml", R"(
{tempo: 240, form: A, tracks: {low: {play: organ, notes: C2 C2 C2 C2}}, sections: {A: {chords: C}}}
)");
    // The listener faces along x, so its right hand points along negative z.
    Load("- {name: Ears, turn: 90, AudioListener: {}}");
  }

  Recording Record(float seconds) {
    Recording recording;
    for (int frame = 0; frame < RoundToInt(seconds / FRAME); ++frame) {
      Frames();
      // Draws just the samples that belong to one frame, so sound and world advance together. Left
      // and right alternate in them.
      const auto stereo = AudioSystem::Get().Output()->Render(RoundToInt(FRAME * SAMPLE_RATE));
      for (size_t i = 0; i < stereo.size(); i += 2) {
        recording.left.push_back(stereo[i]);
        recording.right.push_back(stereo[i + 1]);
      }
    }
    return recording;
  }

  /// Once fades have settled.
  Recording Steady() {
    Record(0.4f);
    return Record(0.5f);
  }

  Object& box = Object::Create("Box");
};

TEST_F(Mix, PlaceAndVolumesWeighASound) {
  Audio::Post("Tone", box);
  const float full = Steady().Loudness();
  EXPECT_GT(full, 0.08f);

  box.SetPosition({0, 0, -8});
  const Recording fromTheRight = Steady();
  EXPECT_GT(Level(fromTheRight.right), 2 * Level(fromTheRight.left));

  box.SetPosition({30, 0, 0});
  EXPECT_NEAR(Steady().Loudness() / full, 0.25, 0.03);
  box.SetPosition({60, 0, 0});
  EXPECT_LT(Steady().Loudness(), 1e-4f);

  box.SetPosition(VEC_ZERO);
  Audio::SetGlobalParam("sfx_volume", 0.5f);
  // Tone is not on the music bus, so silencing the music must leave it audible.
  Audio::SetGlobalParam("music_volume", 0);
  Audio::SetListenerVolume(0.5f);
  EXPECT_NEAR(Steady().Loudness() / full, 0.15, 0.02);
}

TEST_F(Mix, PitchFollowsItsParameterAndALoopItsSwitch) {
  Audio::Post("Tone", box);
  Audio::SetParam("Up", 1, box);
  // Twelve semitones are an octave, which doubles 400 Hz.
  EXPECT_NEAR(Steady().Hertz(), 800, 6);
  Audio::Stop("Tone", box);

  Audio::Post("Either", box);
  EXPECT_NEAR(Steady().Hertz(), 400, 6);
  // The event stays alive in the silent case, so the next switch is heard without posting it
  // again. Seven semitones up from 400 Hz are about 599.
  Audio::SetSwitch("Side.Off", box);
  EXPECT_LT(Steady().Loudness(), 1e-4f);
  Audio::SetSwitch("Side.High", box);
  EXPECT_NEAR(Steady().Hertz(), 600, 6);
}

TEST_F(Mix, ALoopHasNeitherGapNorClick) {
  Audio::Post("Tone", box);
  const std::vector<float> wave = Steady().left;
  // A sine is steepest where it crosses zero, and a click would be steeper still. A gap shows
  // instead as a stretch of 120 samples that stays well below the peak. Half a second of sound
  // holds two seams of the loop.
  const float peak = Peak(wave), steepestOfASine = peak * 2 * PI * 400 / SAMPLE_RATE;
  for (size_t i = 1; i + 120 < wave.size(); ++i) {
    ASSERT_LT(std::abs(wave[i] - wave[i - 1]), 1.1f * steepestOfASine) << i;
    ASSERT_GT(Peak(std::span(wave).subspan(i, 120)), 0.9f * peak) << i;
  }
}

TEST_F(Mix, ACrowdOfSoundsDoesNotClip) {
  for (int i = 0; i < 300; ++i) Audio::Post("Blip", box);
  const Recording din = Record(0.4f);
  EXPECT_GT(Peak(din.left), 0.5f);
  EXPECT_LT(Peak(din.left), 1.001f);
  // By now 0.8 seconds have passed and the sounds of half a second are over.
  EXPECT_LT(Steady().Loudness(), 1e-4f);
}

TEST_F(Mix, AScoreLoopsPausesAndMovesTheMeter) {
  Audio::Post("Tune", box);
  // Four notes at 240 beats a minute last a second, so the next two seconds run over the seam. The
  // windows overlap by half, so a gap cannot hide between two of them.
  Record(0.9f);
  const std::vector<float> overTheSeam = Record(2).left;
  for (size_t i = 0; i + 2000 < overTheSeam.size(); i += 1000) {
    ASSERT_GT(Level(std::span(overTheSeam).subspan(i, 2000)), 0.002f) << i;
  }
  EXPECT_GT(Audio::GlobalParam(Audio::LOW_BAND_METER), -45);

  // The events Pause_Tune and Resume_Tune are not defined above; the library derives them from the
  // name of Tune.
  Audio::Post("Pause_Tune", box);
  EXPECT_LT(Steady().Loudness(), 1e-4f);
  EXPECT_EQ(Audio::GlobalParam(Audio::LOW_BAND_METER), Audio::SILENCE_DB);
  Audio::Post("Resume_Tune", box);
  EXPECT_GT(Steady().Loudness(), 0.005f);
}

TEST(MissingDevice, GivesOneWarningAndTheSameNotices) {
  // Names a driver that does not exist, so that opening a device fails. It must be set before the
  // App is made, which is why this test has no fixture.
  setenv("ALSOFT_DRIVERS", "none-such", 1);
  App app({.sound = SoundDevice::Speakers});
  EXPECT_TRUE(WasLogged("Could not open a sound device"));

  Object& box = Object::Create("Box");
  bool hasEnded = false;
  Audio::Post("UI_Button", box, &box, [&] { hasEnded = true; });
  // One second of frames. The end notice must come without a device too, since game code may wait
  // for it.
  for (int frame = 0; frame < 50; ++frame) app.RunFrame(0.02);
  EXPECT_TRUE(hasEnded);
}

}  // namespace
}  // namespace Qel
