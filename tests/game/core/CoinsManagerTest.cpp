#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/World.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveManager.h"
#include "game/services/AdsManager.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

class Coins : public GameTest {
 protected:
  /// A level of three coins, of which an earlier run found the second.
  Coins() {
    save.SetLevelCoinString(1, "01");
    Provide("templates/test_coin.yaml", "Renderer: {}");
    World::Get().SwitchToScene(World::Get().CreateScene("level_1", -1));
    Load(R"(
- name: Coins
  CoinsManager: {ghostCoinMaterial: ghost_coin, coinTemplate: {use: test_coin}}
  children: [{use: test_coin, repeat: {count: 3, step: [1, 0, 0]}}])");
    Frames();
  }

  void Collect(int count) {
    for (int i = 0; i < count; ++i) coins->OnCoinCollected(0);
  }

  SaveGame& save = SaveManager::GetCurrentSave();
  Ref<CoinsManager>& coins = CoinsManager::instance;
};

TEST_F(Coins, FoundCoinsAreRecordedAndComeBackAsGhosts) {
  const auto isGhost = [](int id) {
    return At("Coins").Child(id).Require<Renderer>().SharedMaterial()->IsTransparent();
  };
  EXPECT_FALSE(isGhost(0));
  EXPECT_TRUE(isGhost(1));

  coins->CreateCoin(VEC_ZERO);
  for (const int id : {1, 2, 3}) coins->OnCoinCollected(id);
  EXPECT_EQ(save.GetLevelCoinString(1), "011");
  EXPECT_EQ(coins->GetCurrentCoinCount(), 3);
  EXPECT_EQ(coins->GetRemainingCoins(), 1);

  coins->SetCollectedCoins("101001");
  EXPECT_EQ(coins->GetCollectedCoinsString(), "1010");
  EXPECT_EQ(coins->GetCurrentCoinCount(), 2);
}

TEST_F(Coins, ThePitchRisesWithinACombo) {
  Collect(20);
  EXPECT_FLOAT_EQ(coins->GetCoinSFXPitch(), 1.1f);
  Wait(2.1f);
  Collect(1);
  EXPECT_FLOAT_EQ(coins->GetCoinSFXPitch(), 0.9f);
}

TEST_F(Coins, FiftyMakeATokenAndAFullPurseWaits) {
  Collect(49);
  EXPECT_EQ(save.GetZuzaviredTokenCount(), 5);
  Collect(1);
  EXPECT_EQ(save.GetZuzaviredTokenCount(), 6);

  save.AddZuzaviredTokens(100);
  Collect(60);
  save.SubZuzaviredTokens(1);
  Collect(1);
  EXPECT_EQ(save.GetZuzaviredTokenCount(), 100);
  EXPECT_EQ(save.GetZuzaviredTokenRequiredCoinCount(), 50);
}

TEST_F(Coins, ARunIsBankedOnceEvenWhileAway) {
  Collect(12);
  coins->OnGameClose();
  coins->OnGameClose();
  EXPECT_EQ(save.GetSavedCoinBalance(), 12);
  AdsManager::coinsDoubled = true;
  coins->SaveCoins();
  coins->OnGameCloseCancelled();
  EXPECT_EQ(save.GetSavedCoinBalance(), 24);
  EXPECT_FALSE(AdsManager::coinsDoubled);
}

TEST_F(Coins, ComingBackTakesOnlyWhatWasAdded) {
  save.AddTotalCoinCount(999'995);
  Collect(12);
  coins->OnGameClose();
  coins->OnGameCloseCancelled();
  EXPECT_EQ(save.GetSavedCoinBalance(), 999'995);
}

}  // namespace
}  // namespace Qel
