#include "support/game/GameTest.h"

#include <sstream>

#include "drive/Script.h"
#include "engine/content/Scenes.h"
#include "engine/content/Yaml.h"
#include "game/GameTypes.h"

namespace Qel {

GameTest::GameTest() : WorldTest({.registerTypes = RegisterGameTypes}) {}

void PlayTest::Load(const std::string& yaml) { Scenes::Add("inline", ParseYaml(yaml, "inline")); }

std::string PlayTest::Play(const std::string& script) {
  std::istringstream lines(script);
  std::ostringstream output;
  RunScript(driver, lines, "script", output);
  return output.str();
}

}  // namespace Qel
