#include "engine/content/Content.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/Scenes.h"
#include "engine/world/World.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using ContentFiles = GameTest;

TEST_F(ContentFiles, EverySceneBuilds) {
  for (const std::string& name : Scenes::Names()) {
    const Node objects = Content::Yaml("scenes/" + name + ".yaml");
    Scene& asleep = World::Get().CreateScene(name, -1);
    EXPECT_NO_THROW(SceneBuilder(Blueprint::OfList(objects), asleep).Finish());
  }
}

TEST_F(ContentFiles, EveryTemplateBuilds) {
  for (const std::string& key : Content::Keys("templates")) EXPECT_NO_THROW(Content::Template(key));
}

}  // namespace
}  // namespace Qel
