#include <sys/wait.h>
#include <unistd.h>

#include "engine/content/Scenes.h"
#include "engine/world/World.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

constexpr int ROLLS = 20;

/// Draws a number each frame, as a wandering creature or a blinking eye would.
struct Dice : Component {
  void OnFrame() override { rolls.push_back(Chance().Range(0, 1000)); }
  std::vector<int> rolls;
};

struct OwnChance : WorldTest {
  OwnChance() {
    Register<Dice>();
    Provide("scenes/" + next + ".yaml", "[{name: Sand}]");
  }

  /// The rolls that `play` gives back, played in a copy of this world as it stands, so that two
  /// plays start alike.
  std::vector<int> InACopy(const std::function<std::vector<int>()>& play) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    if (child == 0) {
      std::vector<int> rolls = play();
      rolls.resize(ROLLS);
      const auto bytes = static_cast<ssize_t>(ROLLS * sizeof(int));
      _exit(write(ends[1], rolls.data(), bytes) == bytes ? 0 : 1);
    }
    close(ends[1]);
    std::vector<int> rolls(ROLLS);
    const auto bytes = static_cast<ssize_t>(ROLLS * sizeof(int));
    EXPECT_EQ(read(ends[0], rolls.data(), bytes), bytes);
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    return rolls;
  }

  std::vector<int> RollsOfTheCrabAmong(const std::string& scene) {
    return InACopy([&] {
      Load(scene);
      Frames(ROLLS);
      return At<Dice>("Beach/Crab").rolls;
    });
  }

  /// What a bear kept across loads draws in the next scene, after a stay of so many frames here.
  std::vector<int> RollsOfTheBearNextAfter(int frames) {
    return InACopy([&] {
      Load("- {name: Bear, Dice: {}}");
      Dice& bear = At<Dice>("Bear");
      bear.GetObject().KeepAcrossLoads();
      Frames(frames);
      Scenes::Load(next);
      Frames();
      bear.rolls.clear();
      Frames(ROLLS);
      return bear.rolls;
    });
  }

  const std::string next = Scenes::Names().front();
};

constexpr const char* BEACH = "- {name: Beach, children: [{name: Crab, Dice: {}}]}\n";

TEST_F(OwnChance, OthersThatDrawOrStandAroundLeaveAComponentsDrawsAlone) {
  const std::vector<int> alone = RollsOfTheCrabAmong(BEACH);
  EXPECT_GT(std::ranges::max(alone), std::ranges::min(alone));
  EXPECT_EQ(RollsOfTheCrabAmong("- {name: Gull, Dice: {}}\n"
                                "- {name: Wave, Dice: {}, repeat: {count: 30, step: [1, 0, 0]}}\n" +
                                std::string(BEACH) + "- {name: Rock, active: false, Dice: {}}\n"),
            alone);
}

TEST_F(OwnChance, WhatAThingKeptAcrossLoadsDrewBeforeLeavesTheNextSceneAlone) {
  EXPECT_EQ(RollsOfTheBearNextAfter(3), RollsOfTheBearNextAfter(11));
}

TEST_F(OwnChance, CopiesThatShareAPathDrawApart) {
  Load("- {name: Crab, Dice: {}, repeat: {count: 2, step: [1, 0, 0]}}");
  Frames(10);
  const std::vector<Dice*> crabs = FindAll<Dice>();
  ASSERT_EQ(crabs.size(), 2u);
  ASSERT_EQ(crabs[0]->rolls.size(), 10u);
  EXPECT_NE(crabs[0]->rolls, crabs[1]->rolls);
}

}  // namespace
}  // namespace Qel
