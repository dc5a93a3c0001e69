// What holds without a device.

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Assets.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

class SoundEvents : public WorldTest {
 protected:
  SoundEvents() {
    Provide("audio/test.yaml", R"(
Beep: {bus: music, follow: {Up: {pitch: [[0, 0], [1, 12]]}}, mix: [{sine: A4, for: 1}]}
Drone: {bus: music, loop: 1, mix: [{sine: A3}]}
Hold: {pause: music}
Release: {resume: music}
Picked: {select: Which, variants: [[{sine: A4, for: 0.2}], [{sine: A4, for: 0.6}]]}
)");
  }

  /// Seconds from posting to the end notice.
  float Duration(
      const AudioEvent& event, const std::function<void()>& afterPosting = [] {}) {
    bool hasEnded = false;
    Audio::Post(event, box, &box, [&] { hasEnded = true; });
    // The notice must not come from within the post itself, not even for an event that does not
    // exist.
    EXPECT_FALSE(hasEnded);
    afterPosting();
    // Measured on real time, because the scale of the game's time may be 0. After five seconds the
    // loop gives up, so a sound that does not end fails the test instead of hanging it.
    const float start = Time::Real();
    while (!hasEnded && Time::Real() < start + 5) Frames();
    return Time::Real() - start;
  }

  // Each definition gets a new name, counted up from Faulty1, and is read when the library looks
  // for it. A definition that passes gives "accepted", which holds none of the expected
  // complaints.
  std::string FaultIn(const std::string& definition) {
    const std::string name = "Faulty" + std::to_string(++_faults);
    Provide("audio/" + name + ".yaml", "\n" + name + ": " + definition);
    try {
      AudioSystem::Get().Library().Find(name);
    } catch (const ContentError& error) {
      return error.what();
    }
    return "accepted";
  }

  Object& box = Object::Create("Box");
  int _faults = 0;
};

TEST_F(SoundEvents, TheEndComesOnRealTimeAndHeedsValuesSetAfterPosting) {
  Time::SetScale(0);
  EXPECT_NEAR(Duration("Beep"), 1, 0.05);
  // An octave up plays twice as fast, so the second of Beep is over in half the time.
  EXPECT_NEAR(Duration("Beep", [&] { Audio::SetParam("Up", 1, box); }), 0.5, 0.05);
  // 7 lies beyond the two variants and lands on the second. It stays set globally afterwards, so
  // the next line shows that the value on the object itself comes first.
  EXPECT_NEAR(Duration("Picked", [] { Audio::SetGlobalParam("Which", 7); }), 0.6, 0.05);
  EXPECT_NEAR(Duration("Picked", [&] { Audio::SetParam("Which", 0, box); }), 0.2, 0.05);
  EXPECT_LT(Duration("Drone", [&] { Audio::Post("Stop_Drone", box); }), 0.03);
  // An unknown event and an empty one still give their notice, almost at once.
  EXPECT_LT(Duration("NoSuchEvent"), 0.03);
  EXPECT_LT(Duration({}), 0.03);
}

TEST_F(SoundEvents, ALoopRunsOncePerObjectAndEndsWithIt) {
  Object& other = Object::Create("Other");
  int ends = 0;
  Audio::Post("Drone", box);
  Audio::Post("Drone", box);
  // Sound and owner differ here: it plays on the other object, but the notice belongs to the box,
  // which outlives it and is told of the end. The Beep below belongs to the destroyed object, so
  // its notice must be dropped.
  Audio::Post("Drone", other, &box, [&] { ++ends; });
  Audio::Post("Beep", other, &other, [] { ADD_FAILURE() << "its owner is gone"; });
  EXPECT_EQ(AudioSystem::Get().Find("Drone", box).size(), 1u);

  Destroy(other);
  Wait(3);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(Audio::IsPlaying("Drone", box));
}

TEST_F(SoundEvents, PausesAreCountedAndSpareWhatStartsLater) {
  Object& later = Object::Create("Later");
  // Two pauses and one release leave the bus paused for the first Beep. The one posted afterwards
  // plays through its single second regardless.
  for (const char* event : {"Beep", "Hold", "Hold", "Release"}) Audio::Post(event, box);
  Audio::Post("Beep", later);
  Wait(2);
  EXPECT_TRUE(Audio::IsPlaying("Beep", box));
  EXPECT_FALSE(Audio::IsPlaying("Beep", later));

  // The pause belongs to the bus, so the second release counts although it is posted on another
  // object.
  Audio::Post("Release", later);
  Wait(1.1f);
  EXPECT_FALSE(Audio::IsPlaying("Beep", box));
}

TEST_F(SoundEvents, ASourceSeeksAndWaitsForItsMoment) {
  Load("- {name: Player, AudioSource: Beep}");
  auto& source = At<AudioSource>("Player");
  // Beep lasts one second, so starting at 0.8 leaves 0.2 to play.
  source.PlayFrom(0.8f);
  Wait(0.3f);
  EXPECT_FALSE(source.IsPlaying());

  source.PlayScheduled(Time::RealPrecise() + 2);
  // The start lies 2 seconds ahead, which leaves half a second played.
  Wait(2.5f);
  EXPECT_NEAR(source.Position(), 0.5, 0.07);
}

TEST_F(SoundEvents, MistakesAreReportedWithTheirPlace) {
  EXPECT_THROW(Load("- {AudioSource: Beeep}"), ContentError);
  EXPECT_THROW(Load("- {AudioSource: Stop_Beeep}"), ContentError);

  // The order matters: the fifth definition gets the name Faulty5 and so refers to itself. The
  // last one adds a second Beep in another file than the first.
  const std::pair<const char*, const char*> faults[] = {
      {"{mix: [{sine: H4, for: 1}]}", "a note"},
      {"{mix: [{sine: A4}]}", "for"},
      {"{mix: [{play: harp, notes: C4 5}]}", "\"5\" is not a note"},
      {"{bus: nowhere, like: Beep}", "a bus"},
      {"{like: Faulty5}", "circle"},
      {"{stop: Beeep}", "an event or a bus"},
      {"{volume: 1}", "one of mix"},
      {"{like: Beep}\nBeep: {like: Drone}", "is also in"}};
  for (const auto& [definition, complaint] : faults) {
    const std::string fault = FaultIn(definition);
    EXPECT_NE(fault.find(complaint), fault.npos) << fault;
    EXPECT_NE(fault.find("Faulty"), fault.npos) << fault;
  }
}

TEST_F(SoundEvents, AScoreSpellsOutStepsChordsAndSwing) {
  Provide("music/test.yaml", R"(
tempo: 60
beats: 2
swing: 0.1
form: A B
tracks: {lead: {play: flute, shift: 12}, bass: {play: bass, from: C2, notes: 1 3}}
sections:
  A: {chords: C | Am, lead: "C4,D4 E4 | - ."}
  B: {like: A, chords: G, lead: =bass, bass: 5}
)");
  const auto score = LoadAsset<Score>("test");
  std::string notes;
  for (const Score::Note& note : score->notes) {
    notes += fmt::format("{}@{:.1f}+{:.1f} ", note.key, note.start, note.length);
  }
  // A beat lasts one second here. Swing moves the middle of a split beat from 0.5 to 0.6, a dash
  // holds the note and a dot is silence. Shift lifts C4 from 60 to 72. The bass counts steps of
  // the chord upward from C2: 1 and 3 are 36 and 40 over C, but 45 and 48 over Am. In B the single
  // 5 fills the bar, and the lead copies it in its own octave.
  EXPECT_EQ(notes,
            "72@0.0+0.6 74@0.6+0.4 76@1.0+2.0 36@0.0+1.0 40@1.0+1.0 45@2.0+1.0 48@3.0+1.0 "
            "74@4.0+2.0 50@4.0+2.0 ");
  // Section A has two bars of two beats and B has one bar, since its own chords replace those of
  // A.
  EXPECT_DOUBLE_EQ(score->length, 6);
}

}  // namespace
}  // namespace Qel
