/*
 * Runs the built programs through a shell and checks the text they print. OutputOf gathers what a
 * command writes, and FlagsIn reduces help text to a set of flags, so two help pages can be
 * compared whatever their order or wording. The other tests provoke a refused start and check the
 * message.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "play/Programs.h"

namespace Qel {
namespace {

std::string OutputOf(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char chunk[512];
    for (size_t read; (read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
      output.append(chunk, read);
    pclose(pipe);
  }
  return output;
}

std::set<std::string> FlagsIn(const std::string& text) {
  // At least two characters must follow the dashes, and the match stops at anything but a
  // lowercase letter or dash: "--fps=60" yields "--fps".
  const std::regex flag("--[a-z][a-z-]+");
  std::set<std::string> flags;
  for (std::sregex_iterator found(text.begin(), text.end(), flag), end; found != end; ++found)
    flags.insert(found->str());
  return flags;
}

// The script answers without building the game, so it keeps its own list of the game's flags.
TEST(Help, OfTheScriptNamesEveryFlagOfTheGame) {
  const auto script = Files::FindBesideProgram("run");
  ASSERT_TRUE(script);
  const std::string help = OutputOf(*script + " --help");
  EXPECT_EQ(help.rfind("./run ", 0), 0u) << help;

  std::set<std::string> missing = FlagsIn(OutputOf(ProgramPath("quelmoor") + " --help"));
  for (const std::string& flag : FlagsIn(help)) missing.erase(flag);
  missing.erase("--help");
  // The message is evaluated only on failure, when the set has a first element to name.
  EXPECT_TRUE(missing.empty()) << "./run --help lacks " << *missing.begin();
}

TEST(Help, TheRelayRefusesRegionsThatNoPlayerCouldReachInOneLine) {
  for (const std::string regions : {"''", "eu,moon"}) {
    // The inner 2>&1 is needed because the one OutputOf appends binds only to echo. Echo puts the
    // exit status in the text, since OutputOf drops it; a relay that kept running would give
    // timeout's 124.
    const std::string output = OutputOf("timeout 10 " + ProgramPath("quelmoor-relay") +
                                        " --port 0 --regions " + regions + " 2>&1; echo $?");
    EXPECT_TRUE(output.starts_with("--regions: ")) << output;
    EXPECT_TRUE(output.ends_with("\n1\n")) << output;
    // One line of message plus the status line.
    EXPECT_EQ(std::ranges::count(output, '\n'), 2) << output;
  }
}

TEST(Help, AGameWhoseContentLacksItsGameFileNamesIt) {
  namespace fs = std::filesystem;
  const Files::TemporaryFolder folder;
  fs::create_directories(folder.Path() + "/bin");
  fs::create_directories(folder.Path() + "/content");
  const std::string program = folder.Path() + "/bin/quelmoor-drive";
  fs::copy_file(ProgramPath("quelmoor-drive"), program);
  fs::permissions(program, fs::perms::owner_all);
  const std::string output = OutputOf(program + " - </dev/null");
  EXPECT_TRUE(output.starts_with(folder.Path() + "/content/game.yaml: no such file")) << output;
}

}  // namespace
}  // namespace Qel
