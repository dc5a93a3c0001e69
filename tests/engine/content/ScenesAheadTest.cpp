/*
 * Compares a scene expanded ahead on workers with the same scene loaded without any, so that
 * working ahead cannot change a result or an error. The fixture writes a scene, a template and an
 * included part, and Listing turns the loaded world into text that can be compared. Results are
 * kept by index: 0 with three workers, 1 with none.
 */
#include <fmt/core.h>

#include "engine/content/Ahead.h"
#include "engine/content/Scenes.h"
#include "engine/world/Object.h"
#include "engine/world/TypeInfo.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

class ScenesAhead : public WorldTest {
 protected:
  ScenesAhead() {
    Provide("templates/lamp.yaml",
            "{params: {height: 2}, children: [{name: Light, at: [0, $height, 0]}]}");
    // The member scene is set before this body runs, so it can name the file here. The lamps land
    // at x = 0, 2 and 4.
    Provide("scenes/" + scene + ".yaml", R"([
      {name: "Lamp {n}", use: lamp, with: {height: 3}, repeat: {count: 3, step: [2, 0, 0]}},
      {include: ahead_part}])");
    Provide("scenes/ahead_part.yaml",
            "[{name: Rock, at: [1, 2, 3], tag: Stone, Solid: {box: [1, 2, 1]}}]");
  }
  ~ScenesAhead() override { Ahead::SetWorkerCount(0); }

  /// What the scene holds, object by object.
  static std::string Listing() {
    std::string listing;
    // A lambda cannot call itself by name, so it is passed to itself as self.
    const auto list = [&](const auto& self, const Object& object, int depth) -> void {
      const Vec3 at = object.LocalPosition();
      // The first two arguments pad an empty string to twice the depth, which indents children by
      // two spaces a level.
      listing += fmt::format("{:{}}{} ({}, {}, {}) {}", "", depth * 2, object.Name(), at.x, at.y,
                             at.z, object.Tag());
      for (const Component* component : object.Components())
        listing += " " + component->GetType().name;
      listing += "\n";
      for (int i = 0; i < object.ChildCount(); ++i) self(self, object.Child(i), depth + 1);
    };
    for (const Object* root : RootObjects()) list(list, *root, 0);
    return listing;
  }

  const std::string scene = Scenes::Names().back();
};

TEST_F(ScenesAhead, ComeOutAsTheyWouldHaveWhereTheyLoad) {
  std::string listings[2];
  for (const int workers : {3, 0}) {
    Ahead::SetWorkerCount(workers);
    Scenes::ExpandAhead(scene);
    Frames(3);
    // The load takes effect in the frame that follows, so the listing is taken after it.
    Scenes::Load(scene);
    Frames();
    listings[workers == 0] = Listing();
  }
  EXPECT_EQ(listings[0], listings[1]);
  // The space before each line break is where the empty tag stands.
  EXPECT_NE(listings[0].find("Lamp 3 (4, 0, 0) \n  Light (0, 3, 0) \n"), std::string::npos)
      << listings[0];
  EXPECT_NE(listings[0].find("Rock (1, 2, 3) Stone Renderer BoxCollider\n"), std::string::npos)
      << listings[0];
}

TEST_F(ScenesAhead, FailTheirLoadAsTheyWouldHave) {
  Provide("scenes/ahead_part.yaml", "[{name: Rock}, {name: Pebble, use: pebble}]");
  for (const int workers : {3, 0}) {
    SCOPED_TRACE(workers);
    Ahead::SetWorkerCount(workers);
    // An error met while working ahead must be held back: these two calls stand outside the try,
    // and the error is expected from the frame.
    Scenes::ExpandAhead(scene);
    Scenes::Load(scene);
    try {
      Frames();
      ADD_FAILURE() << "it loaded";
    } catch (const ContentError& error) {
      EXPECT_STREQ(error.what(),
                   "content/scenes/ahead_part.yaml:1: no file content/templates/pebble.yaml");
    }
  }
}

}  // namespace
}  // namespace Qel
