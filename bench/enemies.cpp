// A frame of the playground with more enemies: asleep far from the bear, or roaming near it.

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "Short.h"
#include "drive/Driver.h"
#include "engine/content/Scenes.h"
#include "engine/content/Yaml.h"

namespace Qel {
namespace {

const int FRAMES = Scaled(2000, 20);

void Enemies(benchmark::State& state, int count, int range) {
  Driver driver;
  driver.StartIn("test_level");
  const std::string herd = fmt::format(
      "- {{use: enemies/rat, at: [-70, 0, -60], repeat: {{count: {}, scatter: [22, 22]}},"
      "   RatAI: {{respawnRange: {}}}}}",
      count, range);
  Scenes::Add("herd", ParseYaml(herd, "herd"));
  driver.Wait(1);
  for (auto _ : state) driver.Frames();
}
BENCHMARK_CAPTURE(Enemies, one, 1, 50)->Unit(benchmark::kMicrosecond)->Iterations(FRAMES);
BENCHMARK_CAPTURE(Enemies, asleep200, 200, 50)->Unit(benchmark::kMicrosecond)->Iterations(FRAMES);
BENCHMARK_CAPTURE(Enemies, awake50, 50, 500)->Unit(benchmark::kMicrosecond)->Iterations(FRAMES);

}  // namespace
}  // namespace Qel
