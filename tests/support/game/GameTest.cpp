/*
 * Sets up the fixtures for a single game: one only passes the app a function that registers the
 * game's types, the other steps a running game through its driver.
 */
#include "support/game/GameTest.h"

#include <sstream>

#include "drive/Script.h"
#include "engine/content/Scenes.h"
#include "engine/content/Yaml.h"
#include "game/GameTypes.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

GameTest::GameTest() : WorldTest({.registerTypes = RegisterGameTypes}) {}

void PlayTest::Load(const std::string& yaml) { Scenes::Add("inline", ParseYaml(yaml, "inline")); }

void PlayTest::LoadRemoteBear(Vec3 position) {
  // The template's network component is left out, so the field that refers to it must be null too.
  Load(R"(
- name: Guest
  use: player/player
  without: [NetworkPlayerController]
  PlayerBearController: {networkPlayerController: null})");
  driver.Frames(2);
  auto& guest = FindObject("Guest")->Require<PlayerBearController>();
  guest.SetActive(true);
  guest.SetPosition(position);
  driver.Wait(0.5f);
}

void PlayTest::SitThroughCinematics() {
  driver.Stick({0, 0});
  // Stops after 200 taps, about 60 seconds of waiting, so a cinematic that never ends cannot hang
  // the test.
  for (int i = 0; i < 200 && CinematicManager::IsCinematicRunning(); ++i) {
    driver.Press("Jump");
    driver.Wait(0.3f);
  }
  driver.Wait(1);
}

std::string PlayTest::Play(const std::string& script) {
  std::istringstream lines(script);
  std::ostringstream output;
  RunScript(driver, lines, "script", output);
  return output.str();
}

}  // namespace Qel
