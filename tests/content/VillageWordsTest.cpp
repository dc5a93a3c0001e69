// The village's signs, stalls and counters in every language.
#include "engine/ui/Text.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/text/LanguageManager.h"
#include "game/cosmetics/wheel/FortuneWheel.h"
#include "game/levels/hub/HubManager.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

constexpr Vec3 BEFORE_VAVORIRER{37.5f, 0.5f, 90};

struct VillageWords : PlayTest {
  VillageWords() { driver.StartIn("hub"); }

  void ReloadIn(const LanguageData& language) {
    LanguageManager::SetLanguage(language.language);
    // Taken before the load, because the old manager still stands for a while afterwards. A check
    // of the instance alone would pass at once and test the hub of the previous language.
    const Ref<HubManager> old = HubManager::instance;
    LevelLoader::LoadLevel("hub", 0, false, false);
    driver.WaitUntil("a fresh hub", [&] { return !old && HubManager::instance; });
    driver.Wait(1);
  }

  static void ExpectWholeWords(const LanguageData& language, const std::string& scene) {
    for (Text* text : FindAll<Text>()) {
      EXPECT_FALSE(text->SplitsAWord())
          << language.name << ", " << scene << ": " << text->GetObject().Path() << " \""
          << text->GetText() << '"';
    }
  }
};

TEST_F(VillageWords, NoTextBreaksAWordAtVavorirersCounterOrInItsPrizes) {
  for (const LanguageData& language : LanguageManager::GetLanguageList()) {
    ReloadIn(language);
    // The reload in the loop builds the hub anew, so the player must be placed before the counter
    // again for each language.
    driver.Place(BEFORE_VAVORIRER);
    driver.Wait(0.5f);
    driver.Press("Attack");
    driver.Wait(2);
    // Without the window the search below would pass over texts that were never shown, so the test
    // stops here.
    ASSERT_TRUE(FortuneWheelWindow::currentWindow);
    ExpectWholeWords(language, "the counter");

    // The prize window may still be inactive at this point, so the search takes in inactive
    // objects. Rewards are shown directly, with no spin whose result would be left to chance.
    FortuneWheelRewardUI& prizes = *FindFirst<FortuneWheelRewardUI>(Inactive::Include);
    for (const FortuneWheelReward& reward : FindFirst<FortuneWheel>()->GetRewards()) {
      prizes.ShowReward(reward);
      driver.Wait(1.5f);
      ExpectWholeWords(language, "a prize");
      prizes.CloseRewardUI();
    }
  }
}

}  // namespace
}  // namespace Qel
