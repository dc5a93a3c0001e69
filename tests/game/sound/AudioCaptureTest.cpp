// The capture that a developer switches on, heard through the loopback device.

#include <fstream>
#include <sstream>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/output/SoundOutput.h"
#include "engine/platform/Storage.h"
#include "game/GameTypes.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

// Opened as binary so that no byte is translated, which would shift the offsets used below. A file
// that cannot be opened gives an empty string, and the size check in the test then stops it.
std::string ReadFile(const std::string& name) {
  std::ifstream file(Storage::PathOf(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Puts together a number stored with its lowest byte first by going from the last byte to the
// first: the bytes 34 12 in hex give 0x1234. The cast to an unsigned byte keeps values from 0x80
// up from spreading their sign over the result. At most four bytes fit.
uint32_t Little(const std::string& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | uint8_t(bytes[at + i]);
  return value;
}

class Capture : public WorldTest {
 protected:
  Capture() : WorldTest({.sound = SoundDevice::Loopback, .registerTypes = RegisterGameTypes}) {
    Provide("audio/capture_test.yaml", "Capture_Tone: {loop: 0.25, mix: [{sine: 500}]}\n");
    Load("- {name: Ears, AudioListener: {}}");
  }

  // Steps the game and the sound output side by side. Nothing else in this loop pulls samples, so
  // each game frame renders exactly the samples that belong to its length, and file lengths can be
  // compared with game time.
  void Play(float seconds) {
    for (int frame = 0; frame < RoundToInt(seconds / FRAME); ++frame) {
      Frames();
      AudioSystem::Get().Output()->Render(RoundToInt(FRAME * SAMPLE_RATE));
    }
  }
};

TEST_F(Capture, AToneHeardWhileCapturingLandsInAWaveAndEachFrameInTheProfile) {
  Load("- {name: Capture, AudioCapture: {profilerFile: tone, outputFile: tone.wav}}");
  EXPECT_TRUE(WasLogged("Start profiler capture"));
  EXPECT_TRUE(WasLogged("Profiler: writing " + Storage::PathOf("tone.prof")));
  EXPECT_TRUE(WasLogged("Output: writing " + Storage::PathOf("tone.wav")));
  Audio::Post("Capture_Tone", Object::Create("Box"));
  Play(1);
  At("Capture").SetActive(false);
  EXPECT_TRUE(WasLogged("Stop profiler capture"));
  // This half second is played after the capture was switched off, so it must not add to either
  // file.
  Play(0.5f);

  const std::string wave = ReadFile("tone.wav");
  ASSERT_GT(wave.size(), 44u);
  EXPECT_EQ(wave.substr(0, 4), "RIFF");
  EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Little(wave, 22, 2), 2u);
  EXPECT_EQ(Little(wave, 24, 4), uint32_t(SAMPLE_RATE));
  EXPECT_EQ(Little(wave, 34, 2), 16u);
  EXPECT_EQ(Little(wave, 4, 4), wave.size() - 8);
  // A frame is two channels of 16 bits, thus 4 bytes. The data begins at byte 44, which is why the
  // sizes in the header are the file size less 8 and less 44.
  const uint32_t frames = Little(wave, 40, 4) / 4;
  EXPECT_EQ(Little(wave, 40, 4), wave.size() - 44);
  EXPECT_NEAR(frames, SAMPLE_RATE, SAMPLE_RATE / 50) << "only while it was enabled";

  // The second half, once the sound has faded in.
  std::vector<float> left;
  for (uint32_t frame = frames / 2; frame < frames; ++frame) {
    left.push_back(static_cast<int16_t>(Little(wave, 44 + 4 * frame, 2)) / 32767.0f);
  }
  // Counts how often the wave climbs through zero, once for each period. Half a second of 500 Hz
  // gives about 250 rises, and 250 divided by half a second is 500 again. One rise more or less
  // moves the result by 2, so the tolerance of 6 allows three.
  int rises = 0;
  for (size_t i = 1; i < left.size(); ++i) rises += left[i - 1] < 0 && left[i] >= 0;
  EXPECT_NEAR(static_cast<float>(rises) * SAMPLE_RATE / left.size(), 500, 6);
  EXPECT_GT(Peak(left), 0.05f);

  std::istringstream profile(ReadFile("tone.prof"));
  std::string header, line;
  std::getline(profile, header);
  EXPECT_EQ(header, "# seconds playbacks voices streams mix_ms");
  int lines = 0;
  float seconds = 0, mix = 0;
  int playbacks = 0, voices = 0, streams = 0;
  // Each line overwrites the values of the one before, so the checks after the loop see the last
  // line, written about one second in.
  while (std::getline(profile, line)) {
    ++lines;
    std::istringstream(line) >> seconds >> playbacks >> voices >> streams >> mix;
  }
  EXPECT_NEAR(lines, 50, 1);
  EXPECT_NEAR(seconds, 1, 0.03f);
  EXPECT_EQ(playbacks, 1);
  EXPECT_EQ(voices, 1);
  EXPECT_EQ(streams, 0);
  EXPECT_GE(mix, 0);
}

TEST_F(Capture, NamesThatWouldLeaveTheDataFolderAreRefused) {
  for (const char* name : {"../up", "sub/file", "back\\slash", ""}) {
    // The doubled braces are the formatter's way to write single ones. The name stands in single
    // quotes because YAML then leaves a backslash as it is, and because the empty name still needs
    // a value.
    Load(fmt::format("- {{AudioCapture: {{profilerFile: '{0}', outputFile: '{0}'}}}}", name));
    EXPECT_TRUE(WasLogged(fmt::format("Profiler: refused \"{}\"", name))) << name;
    EXPECT_TRUE(WasLogged(fmt::format("Output: refused \"{}\"", name))) << name;
  }
  EXPECT_FALSE(std::ifstream(Storage::PathOf("../up.prof")));
}

}  // namespace
}  // namespace Qel
