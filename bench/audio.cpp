// What sound costs: nothing much without a device, and a small share of a core with one.

#include <benchmark/benchmark.h>

#include "Short.h"
#include "engine/app/App.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/output/SoundOutput.h"
#include "engine/content/Settings.h"
#include "engine/world/Component.h"

namespace Qel {
namespace {

// Times the sound system piece by piece, from updating many loops and looking up a name to opening
// an output, playing music and synthesising one sound. Each bench builds its App before the timed
// loop, so starting up is not in the figures. Where music plays, the bench itself pulls the
// samples from the loopback output after each update.
void Unheard100LoopsAndANewSoundEachFrame(benchmark::State& state) {
  App app({});
  for (int i = 0; i < 100; ++i) Audio::Post("Motor_Loop", Object::Create("motor"));
  Object& bear = Object::Create("bear");
  for (auto _ : state) {
    Audio::Post("Jump", bear);
    AudioSystem::Get().Update(Time::STEP);
  }
}
BENCHMARK(Unheard100LoopsAndANewSoundEachFrame)->Unit(benchmark::kMicrosecond);

// `SoundLibrary()` is evaluated anew within the timing, so its cost counts along with the lookup.
void CheckingTheFirstName(benchmark::State& state) {
  App app({});
  for (auto _ : state) benchmark::DoNotOptimize(SoundLibrary().Has("Jump"));
}
BENCHMARK(CheckingTheFirstName)->Unit(benchmark::kMicrosecond);

void OpeningTheDevice(benchmark::State& state) {
  App app({});
  for (auto _ : state) {
    auto output = SoundOutput::Open(SoundDevice::Loopback, Settings::Text("soundFont"));
    // Closing is kept out of the figure; left to the end of the scope, it would be timed too.
    state.PauseTiming();
    output.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(OpeningTheDevice)->Unit(benchmark::kMillisecond)->Iterations(Scaled(10, 1));

/// Ten milliseconds here are one percent of a core.
void OneSecondOf(benchmark::State& state, const char* tune) {
  App app({.sound = SoundDevice::Loopback});
  Audio::Post(tune, Object::Create("player"));
  for (auto _ : state) {
    // Fifty slices of a fiftieth of the sample rate make the one second.
    for (int frame = 0; frame < 50; ++frame) {
      AudioSystem::Get().Update(Time::STEP);
      AudioSystem::Get().Output()->Render(SAMPLE_RATE / 50);
    }
  }
}
// The tune plays on between iterations, so 70 of them cover 70 successive seconds, not one second
// repeated.
BENCHMARK_CAPTURE(OneSecondOf, title, "Music_Title")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Scaled(70, 2));
BENCHMARK_CAPTURE(OneSecondOf, boss, "Music_Boss")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Scaled(70, 2));

// The event must be in the library with a sound that has a recipe, since nothing here checks the
// pointers. The orchestra is loaded once, outside the timing.
void Synthesising(benchmark::State& state, const char* event) {
  App app({});
  Orchestra orchestra(Settings::Text("soundFont"));
  const Recipe& recipe = *AudioSystem::Get().Library().Find(event)->sound->recipe;
  for (auto _ : state) benchmark::DoNotOptimize(recipe.Render(orchestra));
}
BENCHMARK_CAPTURE(Synthesising, jump, "Jump")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesising, ambience, "Ambience_Shore")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Qel
