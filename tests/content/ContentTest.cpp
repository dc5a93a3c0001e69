#include "engine/base/Strings.h"
#include "engine/content/Content.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/Scenes.h"
#include "engine/render/Texture.h"
#include "engine/world/World.h"
#include "game/core/text/LanguageManager.h"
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

TEST_F(ContentFiles, EveryLanguageHoldsTheMenusAndTheLoadingTips) {
  constexpr std::string_view MENUS[] = {"# The title screen", "# The settings", "# The pause menu"};
  std::vector<std::string> keys;
  std::string_view section;
  for (const std::string& line : Split(Content::Text("Languages/english.txt").value(), '\n')) {
    if (line.starts_with('#'))
      section = std::ranges::find(MENUS, line) != std::end(MENUS) ? line : "";
    const std::string key = line.substr(0, line.find('\t'));
    if (key.size() < line.size() && (!section.empty() || key.starts_with("loading_"))) {
      keys.push_back(key);
    }
  }
  ASSERT_GT(keys.size(), 90);  // the sections were found
  for (const LanguageData& language : LanguageManager::GetLanguageList()) {
    const std::string table = Content::Text("Languages/" + language.name + ".txt").value();
    for (const std::string& key : keys) {
      EXPECT_TRUE(Contains(table, "\n" + key + "\t")) << language.name << " lacks " << key;
    }
  }
}

// Pictures are decoded only when first drawn, so a damaged one would otherwise wait for a player.
TEST_F(ContentFiles, EveryImageDecodes) {
  for (const std::string& key : Content::Keys(Texture::FOLDER, Texture::ENDING)) {
    EXPECT_GT(Texture::Load(key)->Size().x, 1) << key;
  }
}

}  // namespace
}  // namespace Qel
