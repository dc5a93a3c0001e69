// Fixtures for the game's own components.
#pragma once

#include "drive/Driver.h"
#include "support/WorldTest.h"

namespace Qel {

/// A few of the game's components from inline YAML, with none of its managers running.
class GameTest : public WorldTest {
 protected:
  GameTest();
};

/// The real game with its real content.
class PlayTest : public testing::Test {
 protected:
  explicit PlayTest(AppOptions options = {}) : driver(std::move(options)) {}

  /// Adds a list of objects beside the running scene.
  static void Load(const std::string& yaml);
  /// Runs lines of quelmoor-drive's script language, and returns what they print.
  std::string Play(const std::string& script);
  /// A second bear that only this client shows, as a guest's would be, named "Guest".
  void LoadRemoteBear(Vec3 position);
  /// Taps Jump through the cutscenes and dialogue that are running, with the stick let go.
  void SitThroughCinematics();

  Driver driver;
};

}  // namespace Qel
