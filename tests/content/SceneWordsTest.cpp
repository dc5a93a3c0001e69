// The signs, labels and windows that a scene shows as it opens, in every language.
#include "engine/content/Scenes.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Text.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/text/LanguageManager.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using SceneWords = PlayTest;

TEST_F(SceneWords, NoTextOfTheTitleTheVillageShellbrookOrThePlaygroundBreaksAWord) {
  // Past the first launch, which would choose the device's language.
  Preferences::SetInt("started", 1);
  driver.StartIn("save_select");
  for (const LanguageData& language : LanguageManager::GetLanguageList()) {
    LanguageManager::SetLanguage(language.language);
    for (const char* scene : {"save_select", "hub", "level_1", "test_level"}) {
      LevelLoader::LoadLevel(scene, 0, false, false);
      driver.WaitUntil(scene,
                       [&] { return Scenes::Active().Name() == scene && !LevelLoader::isLoading; });
      driver.Wait(1);
      for (Text* text : FindAll<Text>()) {
        EXPECT_FALSE(text->SplitsAWord())
            << language.name << ", " << scene << ": " << text->GetObject().Path() << " \""
            << text->GetText() << '"';
      }
    }
  }
}

}  // namespace
}  // namespace Qel
