// quelmoor-drive: plays the real game from a script.

#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "drive/Driver.h"
#include "drive/Script.h"
#include "engine/base/Log.h"

int main(int argc, char** argv) {
  using namespace Qel;
  AppOptions options;
  std::string scriptName;
  std::string size = "1280x720";
  bool isVerbose = false;
  // The reciprocal of Driver::FRAME, so without --fps one frame is drawn per FRAME.
  double frameRate = 1 / Driver::FRAME;

  CLI::App flags("Plays Quelmoor from a script.");
  flags.footer(ScriptHelp());
  flags.add_option("script", scriptName, "The script, or - for standard input")->required();
  flags.add_option("--data-dir", options.dataFolder, "The data folder (default: a temporary one)");
  flags.add_option("--seed", options.seed, "The seed of all chance");
  flags.add_option("--size", size, "The size of pictures")->type_name("WxH");
  flags.add_option("--fps", frameRate, "Drawn frames a second, as on a slow or a fast machine")
      ->check(CLI::Range(1.0, 1000.0));
  flags.add_flag("--verbose", isVerbose, "Print the whole log, not only warnings and errors");

  try {
    flags.parse(argc, argv);
    options.window.size = ParseWindowSize(size);
    Log::SetPrintedLevel(isVerbose ? Log::Level::Info : Log::Level::Warning);
    // With - this tries to open a file of that name; the outcome is ignored and std::cin is read
    // instead.
    std::ifstream file(scriptName);
    if (scriptName != "-" && !file) throw std::runtime_error("Could not read " + scriptName);
    Driver driver(options);
    driver.SetFrameRate(frameRate);
    RunScript(driver, scriptName == "-" ? std::cin : file, scriptName, std::cout);
    // Reached only when every line has passed; a failure goes to the handlers below, and unwinding
    // destroys the driver.
    driver.Quit();
  } catch (const CLI::Success& help) {
    // Asking for --help arrives as an exception too. Success derives from std::exception, so it
    // must be caught first, or help would end as a failure.
    return flags.exit(help);
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return EXIT_FAILURE;
  }
  // Also covers errors logged outside a script line, such as while the driver is built or quits.
  return Log::ErrorCount() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
