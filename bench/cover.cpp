// Shrinking a full-screen picture to the cover of a cloud save, on one thread and on all of them.

#include <thread>

#include <benchmark/benchmark.h>

#include "engine/platform/Bitmap.h"
#include "game/services/TextureScale.h"

namespace Qel {
namespace {

void CoverOfAFullScreen(benchmark::State& state) {
  const Bitmap screen{{1920, 1080}, Bytes(1920 * 1080 * 4, 0x7f)};
  const int threads = state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency())
                                          : static_cast<int>(state.range(0));
  for (auto _ : state) {
    Bitmap picture = screen;
    TextureScale::Point(picture, 1024, 567, threads);
    benchmark::DoNotOptimize(picture.rgba.data());
  }
  state.SetLabel(std::to_string(threads) + " threads");
}
BENCHMARK(CoverOfAFullScreen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Qel
