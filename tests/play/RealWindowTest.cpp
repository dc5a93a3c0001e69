// The real program in a window, played with real keys and a real mouse from launch to the village,
// and closed by its window's close request.

#include <regex>

#include "engine/platform/Files.h"
#include "engine/platform/WallClock.h"
#include "play/Programs.h"
#include "play/VirtualDisplay.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

constexpr double LOAD_PATIENCE = 120;  // seconds; frames are drawn in software, on a shared machine
constexpr double TITLE_TIME = 6;       // for the title to come in and take a button
constexpr double MENU_TIME = 2;        // for a menu to slide in
constexpr int ATTEMPTS = 3;

struct Folder {
  Files::TemporaryFolder data;
  Files::TemporaryFolder logs;
};

/// Plays a first launch through the tutorial beforehand, so that the village is a slot away.
struct RealWindow : Folder, PlayTest {
  RealWindow() : PlayTest({.dataFolder = data.Path()}) {}
};

TEST_F(RealWindow, LongPlaysFromLaunchToTheVillageAndClosesCleanly) {
  if (!IsInstalled("Xvfb") || !IsInstalled("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  for (const char* route : {"first_steps", "tutorial"}) FollowRoute(driver, route);
  driver.Quit();

  const VirtualDisplay display(logs.Path() + "/x.log");
  const std::string log = logs.Path() + "/quelmoor.log";
  ChildProcess game({ProgramPath("quelmoor"), "--data-dir", data.Path(), "--size", "1280x720"}, log,
                    {"DISPLAY=" + display.Name()});
  const auto reads = [&](const std::string& text) { return WaitForText(log, text, LOAD_PATIENCE); };
  const auto pause = [](double seconds) { WallClock::Sleep(seconds); };

  ASSERT_TRUE(reads("Loaded scene save_select")) << Files::ReadAll(log).value_or("");
  pause(TITLE_TIME);
  // A busy machine may drop a click while a menu still slides, so the way is tried again.
  for (int attempt = 0; attempt < ATTEMPTS && !WaitForText(log, "Loaded scene hub", 0); ++attempt) {
    display.Input({"key", "Return"});
    pause(MENU_TIME);
    display.Input({"mousemove", "290", "566", "click", "1"});  // save A
    pause(MENU_TIME);
    display.Input({"mousemove", "970", "554", "click", "1"});  // its card's Continue
    WaitForText(log, "Loaded scene hub", LOAD_PATIENCE / ATTEMPTS);
  }
  ASSERT_TRUE(reads("Loaded scene hub")) << Files::ReadAll(log).value_or("");

  pause(MENU_TIME);
  display.Input({"keydown", "w", "sleep", "1", "keyup", "w", "key", "space"});
  ASSERT_TRUE(display.CloseWindow("Quelmoor"));
  EXPECT_EQ(game.Wait(LOAD_PATIENCE), 0);
  // The sound libraries speak of errors of their own when the machine has no sound card.
  const std::string output = Files::ReadAll(log).value_or("");
  EXPECT_FALSE(std::regex_search(output, std::regex(R"(\d\d:\d\d:\d\d error: )"))) << output;
}

}  // namespace
}  // namespace Qel
