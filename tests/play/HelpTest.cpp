#include <cstdio>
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
  EXPECT_TRUE(missing.empty()) << "./run --help lacks " << *missing.begin();
}

}  // namespace
}  // namespace Qel
