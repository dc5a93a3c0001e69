/*
 * Opens an OpenAL device and owns the channels that play on it. Play adds a channel; Update drops
 * the spent ones and moves the others on. Scores need feeding besides: for the speakers a thread
 * does it, for the loopback device Render does it just before drawing samples. The list of scores
 * is shared with that thread and guarded by _scoresMutex, whereas _channels has no lock and is not
 * touched by the thread.
 */
#include "engine/audio/output/SoundOutput.h"

#include <filesystem>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/Sound.h"
#include "engine/base/Log.h"

namespace Qel {

struct SoundOutput::Context {
  explicit Context(bool isLoopback)
      : device(isLoopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr)),
        isLoopback(isLoopback) {
    // A failure leaves context null, which Open tests; the destructor still closes whatever was
    // opened.
    if (!device) return;
    std::vector<ALCint> attributes = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE};
    if (isLoopback) {
      attributes.insert(attributes.end(), {ALC_FREQUENCY, SAMPLE_RATE, ALC_FORMAT_CHANNELS_SOFT,
                                           ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
    }
    attributes.push_back(0);
    context = alcCreateContext(device, attributes.data());
    if (!context) return;
    alcMakeContextCurrent(context);
    // The mixer has already weighed each sound by its distance.
    alDistanceModel(AL_NONE);
  }

  ~Context() {
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
  }

  ALCdevice* device;
  ALCcontext* context = nullptr;
  bool isLoopback;
};

std::unique_ptr<SoundOutput> SoundOutput::Open(SoundDevice device, const std::string& soundFont) {
  auto context = std::make_unique<Context>(device == SoundDevice::Loopback);
  if (!context->context) {
    Log::Warning("Could not open a sound device; the game will be silent");
    return nullptr;
  }
  if (std::error_code ignored; !std::filesystem::exists(soundFont, ignored)) {
    Log::Warning("No sound font at {}; instruments will be silent", soundFont);
  }

  std::unique_ptr<SoundOutput> output(new SoundOutput(std::move(context), soundFont));
  if (device == SoundDevice::Speakers) {
    // The reference is to the object on the heap, so it still holds once the unique_ptr has been
    // handed to the caller.
    output->_feeder = std::jthread([&self = *output](std::stop_token stop) {
      while (!stop.stop_requested()) {
        self.FeedScores();
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
      }
    });
  }
  return output;
}

SoundOutput::SoundOutput(std::unique_ptr<Context> context, std::string soundFont)
    : _context(std::move(context)), _soundFont(std::move(soundFont)), _bank(_soundFont) {}

// Members go in reverse order: the feeder is stopped and joined first, then the channels and the
// bank delete their OpenAL objects, and the context they need for that goes last.
SoundOutput::~SoundOutput() = default;

void SoundOutput::Prepare(const Sound& sound) {
  if (sound.recipe) _bank.Prepare(*sound.recipe);
  for (const Sound& choice : sound.choices) Prepare(choice);
}

// The take must hold a recipe or a score, not a choice still to be made, and that must outlive the
// channel, which keeps a reference to it.
std::shared_ptr<Channel> SoundOutput::Play(const Sound& take, double offset) {
  if (take.recipe) {
    return _channels.emplace_back(std::make_shared<SampleChannel>(_bank, *take.recipe, offset));
  }
  const auto channel = std::make_shared<ScoreChannel>(_soundFont, *take.score, offset);
  const std::lock_guard lock(_scoresMutex);
  std::erase_if(_scores, [](const auto& score) { return score.expired(); });
  _scores.push_back(channel);
  return _channels.emplace_back(channel);
}

void SoundOutput::Update(float elapsed, float volume) {
  alListenerf(AL_GAIN, volume);
  // A frame later than it is spent, so that the mixer has ramped down to its last gain.
  std::erase_if(_channels, [](const auto& channel) { return channel->IsSpent(); });
  for (const auto& channel : _channels) channel->Update(elapsed);
}

float SoundOutput::LowBand() {
  float loudest = Audio::SILENCE_DB;
  for (const auto& score : Scores()) loudest = std::max(loudest, score->LowBand());
  return loudest;
}

std::vector<float> SoundOutput::Render(int frameCount) {
  // The order matters: once the bank is idle, Update finds the buffers already asked for and tells
  // the scores whether to play, and only then are they fed. Zero elapsed time leaves the fades
  // where they are.
  _bank.WaitUntilIdle();
  for (const auto& channel : _channels) channel->Update(0);
  FeedScores();
  std::vector<float> stereo(2 * frameCount);
  alcRenderSamplesSOFT(_context->device, stereo.data(), frameCount);
  if (_recording) _recording->Append(stereo);
  return stereo;
}

bool SoundOutput::CanRecord() const { return _context->isLoopback; }

std::vector<std::shared_ptr<ScoreChannel>> SoundOutput::Scores() {
  const std::lock_guard lock(_scoresMutex);
  std::vector<std::shared_ptr<ScoreChannel>> playing;
  for (const auto& score : _scores) {
    // The shared pointer keeps a channel alive while it is fed, even if Update drops it meanwhile.
    // The lock covers only this copying, so Play need not wait for synthesis.
    if (auto locked = score.lock()) playing.push_back(std::move(locked));
  }
  return playing;
}

void SoundOutput::FeedScores() {
  for (const auto& score : Scores()) score->Feed();
}

}  // namespace Qel
