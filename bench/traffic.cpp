// What each player of a party of four sends and receives while all four run and jump about. The
// figures are message bytes, without the headers of ENet and UDP.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "Short.h"
#include "engine/base/Log.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

const int SECONDS = Scaled(30, 2);

/// The stick never rests, which is the most that a bear has to tell.
void RunInCircles(OnlineGame& me) {
  for (int frame = 0; frame * OnlineGame::FRAME < SECONDS; ++frame) {
    const float angle = static_cast<float>(frame) * 0.05f + static_cast<float>(me.Index());
    me.driver.Stick({std::sin(angle), std::cos(angle)});
    frame % 60 < 20 ? me.driver.Hold("Jump") : me.driver.Release("Jump");
    me.driver.Frames();
  }
}

void PartyTraffic(benchmark::State& state) {
  Log::SetPrintedLevel(Log::Level::Error);
  for (auto _ : state) {
    PlayOnline(4, "test_level", [](OnlineGame& me) {
      const int64_t sent = Net::BytesSent(), received = Net::BytesReceived();
      RunInCircles(me);
      fmt::print("player {} ({}): {} B/s out, {} B/s in\n", me.Index(),
                 me.IsHost() ? "host" : "guest", (Net::BytesSent() - sent) / SECONDS,
                 (Net::BytesReceived() - received) / SECONDS);
    });
  }
}
BENCHMARK(PartyTraffic)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace Qel
