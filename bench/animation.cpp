// A frame of 200 creatures that each blend two clips over seven bones, in view and out of it.

#include <benchmark/benchmark.h>

#include "engine/app/App.h"
#include "engine/content/Content.h"
#include "engine/content/Scenes.h"
#include "engine/content/Yaml.h"
#include "engine/world/Object.h"

namespace Qel {
namespace {

// Spawns 200 animated figures from YAML text and times whole frames of the app. The controller is
// provided under its path before the scene that names it is added, and its `speed` of 0.5 lies
// midway between the two clips, so both have a share in the pose.
constexpr const char* CONTROLLER = R"(
parameters: {speed: 0.5}
move:
  blend: speed
  of:
    0: {loop: 2, body: {squash: [1, 0.95]}, head: {yaw: {wave: 10}}}
    1:
      loop: 0.6
      body: {y: [0, 0.1, 0, 0.1], pitch: 8}
      leg_l: {pitch: [40, -40]}
      leg_r: {mirror: leg_l, lag: 0.5}
      arm_l: {like: leg_r}
      arm_r: {like: leg_l}
      tail: {yaw: {wave: 12}}
)";

// The names of the body and its six children match the controller's tracks.
constexpr const char* SCENE = R"(
- {name: Eye, at: [0, 0, -60], Camera: {}}
- Animator: walker
  repeat: {count: 200, scatter: [15, 15]}
  children:
    - name: body
      Renderer: {mesh: {box: 1}}
      children: [{name: head}, {name: tail}, {name: leg_l}, {name: leg_r}, {name: arm_l}, {name: arm_r}]
)";

void Animators(benchmark::State& state, bool areSeen) {
  App app({});
  Content::Get().Provide("animators/walker.yaml", CONTROLLER);
  Scenes::Add("herd", ParseYaml(SCENE, "herd"));
  // The camera looks at the herd from z = -60, so a half turn puts all of it behind, while the
  // scene stays the same.
  if (!areSeen) FindObject("Eye")->Rotate(Euler(0, 180, 0));
  for (auto _ : state) app.RunFrame(1.0 / 60);
}
BENCHMARK_CAPTURE(Animators, seen, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Animators, unseen, false)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Qel
