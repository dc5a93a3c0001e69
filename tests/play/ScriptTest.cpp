/*
 * Feeds short command scripts to a running game and checks their effect: virtual time, gamepad
 * input, a rendered picture and the wording of errors. Play runs a script, and a control it holds
 * stays held for later calls in the same test until released.
 */
#include "engine/base/Strings.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/ui/Canvas.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using Script = PlayTest;

TEST_F(Script, RunsOnVirtualTimeAndPrintsTheGameState) {
  EXPECT_TRUE(Contains(Play("wait 1.5  # a comment\n\nprint"), R"("time":1.5)"));
}

TEST_F(Script, InputArrivesAsFromAGamepad) {
  Play("stick -0.5 1\nhold Jump\npress Attack");
  EXPECT_EQ(Vec2(Input::RawAxis("MoveX"), Input::RawAxis("MoveY")), Vec2(-0.5f, 1));
  EXPECT_TRUE(Input::IsHeld("Jump") && Input::WasReleased("Attack"));
  Play("release Jump\nwait 0.1");
  EXPECT_FALSE(Input::IsHeld("Jump"));
}

TEST_F(Script, TakesAPictureFromAChosenPoint) {
  Play("wait 0");
  // Unlit pure red keeps lighting out of the result, so the middle pixel can be compared exactly.
  Load(R"(- {at: [0, 500, 0], Renderer: {mesh: {box: 2, color: "#f00"}, material: unlit}})");
  const Files::TemporaryFolder folder;
  const std::string path = folder.Path() + "/shot.png";
  // An active canvas could otherwise draw over the middle of the picture.
  for (Canvas* canvas : FindAll<Canvas>()) canvas->GetObject().SetActive(false);
  Play("quality low\nview 5 500 0 0 500 0\nshot " + path);
  const Bitmap picture = Bitmap::Decode(Files::ReadAll(path).value()).value();
  EXPECT_EQ(picture.At(picture.size.x / 2, picture.size.y / 2), (Color{1, 0, 0}));
}

TEST_F(Script, NamesTheLineThatFails) {
  const std::pair<std::string, std::string> cases[] = {
      {"wait 0\nleap", "script:2: leap: unknown command"},
      {"wait", "expected: wait SECONDS"},
      {"wait soon", "expected a number"},
      {"scene hub", "can only be the first line"},
  };
  for (const auto& [script, complaint] : cases) {
    try {
      Play(script);
      // Reached only when the script was accepted, which is itself a failure.
      ADD_FAILURE() << script;
    } catch (const std::exception& failure) {
      EXPECT_TRUE(Contains(failure.what(), complaint)) << failure.what();
    }
  }
}

}  // namespace
}  // namespace Qel
