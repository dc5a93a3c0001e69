// Draw calls, triangles and frame time at each quality, for a level's worth of props at 1280 x 720;
// and on the lowest, what it costs to light a crowd of bears' worth of parts by light probes.

#include <benchmark/benchmark.h>

#include "Short.h"
#include "engine/app/App.h"
#include "engine/content/Scenes.h"
#include "engine/content/Yaml.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr int VIEWS = 24;

constexpr std::pair<const char*, int> PROPS[] = {
    {"grass", 1000},    {"flowers", 600}, {"tulips", 200}, {"pebbles", 250}, {"mushroom", 100},
    {"bush", 200},      {"rock", 120},    {"tree", 120},   {"pine", 80},     {"poplar", 40},
    {"tree_fruit", 30}, {"fence", 120},   {"crate", 40},   {"barrel", 30},   {"stump", 30},
    {"boulder", 20},    {"bench", 8},     {"house", 6},    {"hut", 4},       {"well", 2}};

enum class Crowd { None, InOpenAir, LitByProbes };

/// Figures of five parts, each lit at its own anchor as a bear's parts are, among probes that give
/// each a light of its own.
std::string CrowdOf(Crowd crowd) {
  constexpr const char* FIGURES = R"(
- name: Figure
  repeat: {count: 32, scatter: [60, 60], seed: 40}
  children:
    - {name: Anchor, at: [0, 0.65, 0]}
    - {Renderer: {mesh: {sphere: [0.5, 0.55, 0.5], color: "#8a5a3a"}, probeAnchor: ../Anchor}, at: [0, 0.6, 0]}
    - {Renderer: {mesh: {sphere: 0.45, color: "#8a5a3a"}, probeAnchor: ../Anchor}, at: [0, 1.3, 0]}
    - {Renderer: {mesh: {box: 0.2, color: "#8a5a3a"}, probeAnchor: ../Anchor}, at: [0.35, 0.5, 0], repeat: {count: 2, step: [-0.7, 0, 0]}}
    - {Renderer: {mesh: {cone: [0.3, 0.4], color: "#c9303a"}, probeAnchor: ../Anchor}, at: [0, 1.7, 0]}
)";
  constexpr const char* PROBES = R"(
- {LightProbe: {ambient: "#4d8aa6", sunlight: "#3b7896", reach: 14}, repeat: {count: 12, scatter: [60, 60], seed: 41}}
- {LightProbe: {ambient: "#9c9cb4", size: [30, 10, 30], reach: 6}, at: [20, 0, 20]}
)";
  switch (crowd) {
    case Crowd::None: return "";
    case Crowd::InOpenAir: return FIGURES;
    case Crowd::LitByProbes: return fmt::format("{}{}", FIGURES, PROBES);
  }
  return "";
}

std::string DressedIsland() {
  std::string yaml = R"(
- {at: [0, -3, 0], Renderer: {mesh: {plane: 1600}, material: water}}
- Renderer: {mesh: {island: 105, depth: 8, color: hub.rock, cap: hub.grass}, material: ground}
)";
  int seed = 0;
  for (const auto& [prop, count] : PROPS) {
    yaml += fmt::format(
        "- {{use: props/{}, repeat: {{count: {}, scatter: [100, 100], seed: {}, vary: 0.2}}}}\n",
        prop, count, ++seed);
  }
  return yaml;
}

/// The camera walks a ring at a player's height, looking across the island.
void DressedScene(benchmark::State& state, Quality quality, Crowd crowd = Crowd::None) {
  App app({});
  Scenes::Add("island", ParseYaml(DressedIsland() + CrowdOf(crowd), "island"));
  Object& camera = Object::Create("Camera").Add<Camera>().GetObject();
  Graphics::SetQuality(quality);
  for (int i = 0; i < 100; ++i) app.RunFrame(Time::STEP);

  int view = 0;
  const auto drawNextView = [&] {
    const Quat heading = Euler(0, 360.0f * static_cast<float>(view++) / VIEWS, 0);
    camera.SetPose(heading * Vec3(0, 5, -20), heading * Euler(15, 0, 0));
    app.RunFrame(Time::STEP);
    Graphics::DrawNow();
  };
  while (view < VIEWS) drawNextView();  // compiles the shaders

  FrameStatistics worst;
  for (auto _ : state) {
    drawNextView();
    worst.drawCalls = std::max(worst.drawCalls, Graphics::Statistics().drawCalls);
    worst.triangles = std::max(worst.triangles, Graphics::Statistics().triangles);
  }
  state.counters["most calls"] = worst.drawCalls;
  state.counters["most triangles"] = worst.triangles;
  state.SetLabel(Graphics::DeviceName());
}

void InMilliseconds(benchmark::internal::Benchmark* run) {
  run->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Scaled(2 * VIEWS, 2));
}

BENCHMARK_CAPTURE(DressedScene, Low, Quality::Low)->Apply(InMilliseconds);
BENCHMARK_CAPTURE(DressedScene, Medium, Quality::Medium)->Apply(InMilliseconds);
BENCHMARK_CAPTURE(DressedScene, High, Quality::High)->Apply(InMilliseconds);
BENCHMARK_CAPTURE(DressedScene, LowCrowd, Quality::Low, Crowd::InOpenAir)->Apply(InMilliseconds);
BENCHMARK_CAPTURE(DressedScene, LowCrowdInProbes, Quality::Low, Crowd::LitByProbes)
    ->Apply(InMilliseconds);

}  // namespace
}  // namespace Qel
