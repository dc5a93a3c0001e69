#include <fstream>
#include <sstream>

#include "drive/Script.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct MainRoad : PlayTest {
  void Follow(const std::string& route) {
    std::ifstream script(std::string(ROUTES_FOLDER) + "/" + route + ".route");
    ASSERT_TRUE(script) << route;
    std::ostringstream output;
    RunScript(driver, script, route, output);
  }
};

TEST_F(MainRoad, LongFromAFirstLaunchThroughShellbrookAndHomeAgain) {
  for (const char* route : {"first_steps", "tutorial", "to_shellbrook", "shellbrook"})
    Follow(route);
}

}  // namespace
}  // namespace Qel
