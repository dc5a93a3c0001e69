#include <map>
#include <regex>
#include <set>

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

/// The entries of a table by the rules of the game's own reading: the first of a key wins.
std::vector<std::pair<std::string, std::string>> ReadTable(const std::string& name) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::set<std::string> seen;
  for (const std::string& line : Split(Content::Text("Languages/" + name + ".txt").value(), '\n')) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || tab < 3 || tab + 1 == line.size()) continue;
    if (seen.insert(line.substr(0, tab)).second) {
      entries.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
  }
  return entries;
}

/// How often each mark stands in a text: highlights, buttons, line breaks, and each placeholder
/// by its name alone, since a translation may ask for a variant ("{number.of}").
std::map<std::string, int> Marks(const std::string& text) {
  std::map<std::string, int> marks;
  for (const char* mark : {"<h>", "</h>", "<a>", "</a>", "<b>", "</b>", "\\n"}) {
    for (size_t at = text.find(mark); at != text.npos; at = text.find(mark, at + 1)) marks[mark]++;
  }
  static const std::regex PLACEHOLDER(R"(\{([^}.]+)(\.[^}]*)?\})");
  for (std::sregex_iterator it(text.begin(), text.end(), PLACEHOLDER), end; it != end; ++it) {
    marks["{" + (*it)[1].str() + "}"]++;
  }
  return marks;
}

TEST_F(ContentFiles, EveryLanguageHoldsEveryTextWithItsPlaceholdersAndMarks) {
  const auto english = ReadTable("english");
  ASSERT_GT(english.size(), 500);
  for (const LanguageData& language : LanguageManager::GetLanguageList()) {
    const auto entries = ReadTable(language.name);
    const std::map<std::string, std::string> table(entries.begin(), entries.end());
    std::vector<std::string> missing, unmarked;
    for (const auto& [key, text] : english) {
      const auto translation = table.find(key);
      if (translation == table.end()) {
        missing.push_back(key);
        continue;
      }
      std::map<std::string, int> marks = Marks(translation->second);
      for (const auto& [mark, count] : Marks(text)) {
        if (marks[mark] < count) unmarked.push_back(key + " " + mark);
        marks.erase(mark);
      }
      // A placeholder that the game never fills would show as it stands.
      for (const auto& [mark, count] : marks) {
        if (mark.starts_with('{')) unmarked.push_back(key + " " + mark + " (not in English)");
      }
    }
    EXPECT_TRUE(missing.empty()) << language.name << " lacks " << missing.size()
                                 << " keys: " << Join(missing, ", ");
    EXPECT_TRUE(unmarked.empty()) << language.name << " loses marks: " << Join(unmarked, ", ");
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
