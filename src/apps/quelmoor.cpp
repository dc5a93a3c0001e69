// The game.

#include <iostream>
#include <random>

#include <CLI/CLI.hpp>

#include "engine/app/App.h"
#include "engine/platform/Files.h"
#include "game/GameTypes.h"

int main(int argc, char** argv) {
  using namespace Qel;
  // The seed is drawn anew at each start.
  AppOptions options{.window = {.display = Display::Desktop, .title = "Quelmoor"},
                     .sound = SoundDevice::Speakers,
                     .seed = std::random_device()(),
                     .registerTypes = RegisterGameTypes};
  std::string size = "1280x720";

  CLI::App flags("Quelmoor: free the caged bears, alone or with three friends.");
  flags.set_version_flag("--version", "Quelmoor " + App::Version());
  flags.add_option("--data-dir", options.dataFolder, "Where saves, preferences and photos go");
  flags.add_option("--relay", options.relayAddress, "The relay for online play")
      ->type_name("HOST[:PORT]");
  // The flags are kept so that their counts can be asked after parsing. The size alone couldn't
  // tell, as a player may type the very default.
  const CLI::Option* sizeFlag =
      flags.add_option("--size", size, "The window's size, at most what fits on the screen")
          ->type_name("WxH");
  const CLI::Option* fullscreenFlag =
      flags.add_flag("--fullscreen", options.window.fullscreen, "Fill the screen (F11 switches)");

  try {
    flags.parse(argc, argv);
    // Only parsing fills in the text, and a size that can't be read should end in the handler
    // below, so this stands inside the try block.
    options.window.size = ParseWindowSize(size);
    // Either flag given on the command line turns off the remembered layout.
    options.window.remembersLayout = sizeFlag->count() == 0 && fullscreenFlag->count() == 0;
    if (options.dataFolder.empty()) options.dataFolder = Files::UserDataFolder("Quelmoor");
    App app(options);
    app.LoadFirstScene();
    app.Run();
  } catch (const CLI::Success& helpOrVersion) {
    // Asking for help or the version is a success, and must be caught before std::exception, its
    // base.
    return flags.exit(helpOrVersion);
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return EXIT_FAILURE;
  }
}
