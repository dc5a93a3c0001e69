/*
 * Works out gain, pitch and direction for each audible playback and shares the output's channels
 * among the most important ones. UpdateBuses must run before Mix, because the gains include the
 * bus levels and those are negative until first set. A playback that is too quiet or ranks too low
 * loses its channel but keeps its time, so it can rejoin later at the right position.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/Playback.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/output/SoundOutput.h"

namespace Qel::Mixer {
namespace {

constexpr float BUS_SPEED = 4;  // levels a second
constexpr float INAUDIBLE = 0.001f;
/// The share of its range within which a sound is at full volume: the camera trails the action.
constexpr float NEAR_SHARE = 0.2f;
/// Leans every direction towards the front, so that nothing is heard in one ear alone.
constexpr Vec3 FRONTAL_BIAS{0, 0, 3};

struct Candidate {
  Playback* playback;
  Channel::Mix mix;
};

Channel::Mix MixOf(const Playback& playback) {
  Channel::Mix mix{.gain = playback.Volume(),
                   .pitch = playback.PitchRatio(),
                   .isPaused = playback.pauseCount > 0};
  for (const Bus* bus = playback.event.bus; bus; bus = bus->parent) mix.gain *= bus->level;

  Emitter& emitter = *playback.emitter;
  // Once the object is gone, the last known position stays in use.
  if (emitter.object) emitter.lastPosition = emitter.object->Position();
  const AudioListener* listener = AudioListener::Current();
  if (!listener || !playback.isPositional) return mix;

  const Object& ears = listener->GetObject();
  const Vec3 offset = ears.InverseTransformDirection(emitter.lastPosition - ears.Position());
  const float range = playback.event.range;
  // With a range of 10 the factor is 1 at distance 2, 0.25 at 6 (half way, then squared) and 0 at
  // 10.
  mix.gain *= Square(InverseLerp(range, NEAR_SHARE * range, Length(offset)));
  // Height is dropped and what is behind is folded to the front. The bias keeps the length above
  // zero, so a sound right at the ears comes from straight ahead.
  mix.direction = Normalized(Vec3(offset.x, 0, std::abs(offset.z)) + FRONTAL_BIAS);
  return mix;
}

/// Music is never pushed out by effects.
float Importance(const Candidate& candidate) {
  // A score at gain 0.1 counts as 1.1 and outranks an effect at 1.
  return candidate.mix.gain + (candidate.playback->AudibleTake()->score ? 1 : 0);
}

void Voice(Playback& playback, const Channel::Mix& mix, SoundOutput& output) {
  if (!playback.channel) {
    // A paused playback gets no new channel; one that already has a channel keeps it and passes
    // the pause on.
    if (mix.isPaused) return;
    playback.channel = output.Play(*playback.AudibleTake(), playback.Position());
    if (const float fade = playback.FadeInTime(); fade > 0) playback.channel->FadeIn(fade);
  }
  playback.channel->SetMix(mix);
}

}  // namespace

void UpdateBuses(SoundLibrary& library, const SoundValues& globals, float elapsed) {
  for (auto& [name, bus] : library.Buses()) {
    const float wanted = bus.volume * bus.response.Volume(globals);
    // The first update jumps to the wanted level. Later ones glide: a frame of 0.05 seconds moves
    // it by 0.2 at most.
    bus.level = bus.level < 0 ? wanted : MoveTowards(bus.level, wanted, BUS_SPEED * elapsed);
  }
}

void Mix(std::span<const std::shared_ptr<Playback>> playbacks, SoundOutput& output) {
  std::vector<Candidate> candidates;
  for (const auto& playback : playbacks) {
    if (!playback->AudibleTake()) continue;
    const Channel::Mix mix = MixOf(*playback);
    if (mix.gain > INAUDIBLE) {
      candidates.push_back({playback.get(), mix});
    } else {
      playback->DropChannel(0);
    }
  }

  // Stability keeps equals in posting order, so they do not trade channels from frame to frame.
  std::ranges::stable_sort(candidates, std::greater(), Importance);
  int rank = 0;
  for (const auto& [playback, mix] : candidates) {
    rank++ < VOICE_LIMIT ? Voice(*playback, mix, output) : playback->DropChannel(0);
  }
}

}  // namespace Qel::Mixer
