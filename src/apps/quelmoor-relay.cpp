// The room server; see docs/relay.md.

#include <csignal>
#include <iostream>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "rooms/RelayServer.h"

namespace {

constexpr double LONGEST_WAIT = 0.05;  // seconds; time-outs and resends are due without traffic too

// The signal handler does no more than set this, which the language allows it to do at any moment.
// The serving loop sees it after its present wait.
volatile std::sig_atomic_t isStopping = false;

}  // namespace

int main(int argc, char** argv) {
  using namespace Qel;
  RelayServerOptions options;

  CLI::App flags("Quelmoor's relay: hosts rooms for online play.");
  // This has to precede the options below, since each takes its defaults from here when it is
  // added. It makes the help show the values that the options structure starts with.
  flags.option_defaults()->always_capture_default();
  flags.set_version_flag("--version", "Quelmoor relay " QUELMOOR_VERSION);
  flags.add_option("--address", options.address, "The address to listen on");
  flags.add_option("--port", options.port, "The UDP port; 0 for any that is free");
  // "--regions a,b" gives two entries.
  flags.add_option("--regions", options.relay.regions, "The regions to serve")->delimiter(',');
  flags.add_option("--app-id", options.relay.applicationId, "Clients must give the same");
  flags.add_option("--user-limit", options.relay.userLimit, "How many may be connected at once")
      ->check(CLI::Range(1, RelayServer::MAX_USERS));
  flags
      .add_option("--threads", options.threads,
                  "Network threads, beside the rooms' one; 0 for one every 2000 users")
      ->check(CLI::Range(0, RelayServer::MAX_THREADS));
  flags.add_option("--per-address", options.connectionsPerAddress, "How many from one address")
      ->check(CLI::Range(1, RelayServer::MAX_USERS));

  try {
    flags.parse(argc, argv);
    // A fresh RelayOptions still holds the default regions, which are the ones allowed. The parsed
    // options can't serve here, as the flag may have replaced theirs.
    const std::vector<std::string> served = RelayOptions().regions;
    for (const std::string& region : options.relay.regions) {
      if (std::ranges::find(served, region) == served.end()) {
        throw std::invalid_argument(
            fmt::format("--regions: \"{}\" is not one of {}", region, Join(served, ", ")));
      }
    }
    // An empty list passes the loop above without a complaint, so it needs a test of its own.
    if (options.relay.regions.empty()) {
      throw std::invalid_argument("--regions: name one or more of " + Join(served, ", "));
    }
    // Installed before the server is built, so that a signal during start-up ends the loop before
    // its first turn.
    for (const int number : {SIGINT, SIGTERM}) std::signal(number, [](int) { isStopping = true; });
    RelayServer server(options);
    Log::Info("Serving {} on {}:{}", Join(options.relay.regions, ", "), options.address,
              server.Port());
    while (!isStopping) server.Serve(LONGEST_WAIT);
    Log::Info("Stopped");
  } catch (const CLI::Success& helpOrVersion) {
    // Help and version arrive as exceptions too. They derive from std::exception, so this handler
    // must stand before the general one, or they would count as failures.
    return flags.exit(helpOrVersion);
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return EXIT_FAILURE;
  }
}
