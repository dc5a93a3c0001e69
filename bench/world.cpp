// What the object world itself costs: a frame, and loading a scene.

#include <benchmark/benchmark.h>

#include "engine/app/App.h"
#include "engine/content/Content.h"
#include "engine/content/Scenes.h"
#include "engine/world/TypeRegistry.h"

namespace Qel {
namespace {

// A component without a frame hook, so beside Busy it shows what objects cost merely by being
// there. Its reference gives the scene loader something to resolve.
struct Idle : Component {
  static void Describe(Type<Idle>& type) { type.Field("partner", &Idle::partner); }
  Ref<Object> partner;
};

struct Busy : Component {
  void OnFrame() override { ++frames; }
  int frames = 0;
};

template <class T>
void FrameWithObjects(benchmark::State& state) {
  // The app, the objects and a first frame all come before the timed loop, so work done once for
  // new objects stays out of the figure.
  App app({});
  for (int i = 0; i < state.range(); ++i) Object::Create("thing").Add<T>();
  app.RunFrame(Time::STEP);
  for (auto _ : state) app.RunFrame(Time::STEP);
}
// The run with no objects gives the cost of an empty frame, to be subtracted from the others.
BENCHMARK(FrameWithObjects<Idle>)->Arg(0)->Arg(10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWithObjects<Busy>)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void LoadSceneOf3000Objects(benchmark::State& state) {
  App app({.registerTypes = [](TypeRegistry& types) { types.Add<Idle>().Add<Busy>(); }});
  std::string yaml;
  for (int i = 0; i < 3000; ++i) {
    // Doubled braces are fmt's way of writing single ones: object 7 becomes "- {name: n7, at: [7,
    // 0, 1], Busy: {}, Idle: {partner: .}}".
    yaml += fmt::format("- {{name: n{0}, at: [{0}, 0, 1], Busy: {{}}, Idle: {{partner: .}}}}\n", i);
  }
  for (auto _ : state) {
    Content::Get().Provide("scenes/" + Scenes::Names().front() + ".yaml", yaml);
    Scenes::Load(Scenes::Names().front());
    app.RunFrame(Time::STEP);
  }
}
BENCHMARK(LoadSceneOf3000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Qel
