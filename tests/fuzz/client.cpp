// A game's client, fed by a relay that says anything at all once it has seated it in a room. The
// input is a run of messages, each its length in two bytes and then its bytes.
#include "engine/app/App.h"
#include "engine/net/Net.h"
#include "engine/net/NetClient.h"
#include "game/GameTypes.h"

using namespace Qel;

namespace {

std::vector<Bytes> script;

class ScriptedLink final : public Link {
 public:
  void Send(Bytes) override {}
  News TakeNews() override { return {std::exchange(script, {}), std::nullopt}; }
};

class ScriptedNetwork final : public Network {
 public:
  std::unique_ptr<Link> Open(const std::string&) override {
    return std::make_unique<ScriptedLink>();
  }
  void Poll(double) override {}
};

App* app = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static App running({.relayAddress = "127.0.0.1", .registerTypes = RegisterGameTypes});
  app = &running;
  NetClient::Get().UseNetwork(std::make_unique<ScriptedNetwork>());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Net::Connect();
  const Wire::Member us{.actor = 1, .nickname = "ann", .userId = "ann"};
  const Wire::Member other{.actor = 2, .nickname = "bob", .userId = "bob"};
  script = {Wire::Encode(Wire::Notice{0, Wire::Welcome{"eu"}}),
            Wire::Encode(Wire::Notice{
                0, Wire::Joined{.room = "den", .actor = 1, .master = 1, .members = {us, other}}})};
  for (size_t at = 0; at + 2 <= size;) {
    const size_t length = std::min<size_t>(data[at] | data[at + 1] << 8, size - at - 2);
    script.emplace_back(data + at + 2, data + at + 2 + length);
    at += 2 + length;
  }
  app->RunFrame(1.0 / 60);
  Net::Disconnect();
  app->RunFrame(1.0 / 60);
  return 0;
}
