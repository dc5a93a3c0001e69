#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/World.h"
#include "game/core/flow/GameManager.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveManager.h"
#include "game/player/PlayerBearController.h"
#include "game/services/AdsManager.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

class Coins : public GameTest {
 protected:
  using LevelType = GameManager::LevelType;

  /// A level of three coins, of which an earlier run found the second.
  explicit Coins(const std::string& scene = "level_1", LevelType type = LevelType::Undefined) {
    save.SetLevelCoinString(1, "01");
    save.SetMoleLevelCoinString(2, "01");
    save.SetHiveCoinString("01");
    Provide("templates/test_coin.yaml", "Renderer: {}");
    World::Get().SwitchToScene(World::Get().CreateScene(scene, -1));
    if (type != LevelType::Undefined) {
      // Only its type is read, so it stays asleep.
      Load("- {name: Game, active: false, GameManager: {}}");
      QelBehaviour::game = At("Game").Require<GameManager>();
      QelBehaviour::game->levelType = type;
    }
    Load(R"(
- name: Coins
  CoinsManager: {ghostCoinMaterial: ghost_coin, coinTemplate: {use: test_coin}}
  children: [{use: test_coin, repeat: {count: 3, step: [1, 0, 0]}}])");
    Frames();
  }

  static bool IsGhost(int id) {
    return At("Coins").Child(id).Require<Renderer>().SharedMaterial()->IsTransparent();
  }
  void Collect(int count) {
    for (int i = 0; i < count; ++i) coins->OnCoinCollected(0);
  }

  SaveGame& save = SaveManager::GetCurrentSave();
  Ref<CoinsManager>& coins = CoinsManager::instance;
};

TEST_F(Coins, FoundCoinsAreRecordedAndComeBackAsGhosts) {
  EXPECT_FALSE(IsGhost(0));
  EXPECT_TRUE(IsGhost(1));

  // Coins made during play lie past the end of the record, and are counted all the same.
  coins->CreateCoin(VEC_ZERO);
  coins->CreateCoin(VEC_ZERO);
  for (const int id : {1, 2, 3, 4}) coins->OnCoinCollected(id);
  EXPECT_EQ(save.GetLevelCoinString(1), "011");
  EXPECT_EQ(coins->GetCurrentCoinCount(), 4);
  EXPECT_EQ(coins->GetRemainingCoins(), 1);

  coins->SetCollectedCoins("101001");
  EXPECT_EQ(coins->GetCollectedCoinsString(), "10100");
  EXPECT_EQ(coins->GetCurrentCoinCount(), 2);
}

class CoinsOfThePlayground : public Coins {
 protected:
  CoinsOfThePlayground() : Coins("test_level") {}
};

TEST_F(CoinsOfThePlayground, AreCountedButLeaveTheNumberedLevelsAlone) {
  for (const int id : {0, 1, 2}) coins->OnCoinCollected(id);
  EXPECT_EQ(coins->GetCurrentCoinCount(), 3);
  EXPECT_EQ(save.GetLevelCoinString(1), "01");
}

class CoinsOfTheHive : public Coins {
 protected:
  CoinsOfTheHive() : Coins("hive", LevelType::Hive) {}
};

TEST_F(CoinsOfTheHive, HaveTheirOwnRecordAndFillUpWithTheScene) {
  EXPECT_TRUE(IsGhost(1));
  for (const int id : {0, 2}) coins->OnCoinCollected(id);
  EXPECT_EQ(save.GetHiveCoinString(), "111");
  EXPECT_EQ(save.GetLevelCoinString(1), "01");
  EXPECT_FALSE(coins->HasReachedMaxCoins());
  coins->OnCoinCollected(1);
  EXPECT_TRUE(coins->HasReachedMaxCoins());
}

class CoinsUnderground : public Coins {
 protected:
  CoinsUnderground() : Coins("level_2_underground", LevelType::Mole) {}
};

TEST_F(CoinsUnderground, AreRecordedByTheNumberInTheNameAndNeverShowAFullPurse) {
  EXPECT_TRUE(IsGhost(1));
  for (const int id : {0, 1, 2}) coins->OnCoinCollected(id);
  EXPECT_EQ(save.GetMoleLevelCoinString(2), "111");
  EXPECT_EQ(save.GetLevelCoinString(2), "");
  EXPECT_EQ(CoinsManager::GetCollectedCoinsInMoleLevel(2), 3);
  EXPECT_FALSE(coins->HasReachedMaxCoins());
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
  coins->SaveCoins();  // a load while away: what was banked on leaving is taken back first
  EXPECT_EQ(save.GetSavedCoinBalance(), 24);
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

// Coins that no camera sees keep still, as does one on a layer that the camera leaves out. They are
// looked at by groups of coins that lie near each other, and one that is carried off is looked at
// alone from then on. One that is switched off is passed over until it is switched on.
using CoinSpin = GameTest;

TEST_F(CoinSpin, OnlyCoinsInSightTurnWhereverTheyAreCarried) {
  Provide("templates/spark.yaml", "name: Spark");
  Provide("templates/spun_coin.yaml", R"(
Renderer: {mesh: {box: [0.6, 0.6, 0.1]}}
SphereCollider: {radius: 0.5, isTrigger: true}
Coin: {collectFX: {use: spark}})");
  Load(R"(
- {name: Eye, Camera: {farClip: 100, layers: {except: [Skybox]}}}
- name: Spun
  CoinsManager: {}
  children:
  - {use: spun_coin, at: [-6, 0, 10], repeat: {count: 12, step: [1, 0, 0]}}
  - {use: spun_coin, at: [-6, 0, -10], repeat: {count: 12, step: [1, 0, 0]}}
  - {use: spun_coin, at: [0, 1, 10], layer: Skybox})");
  Frames(2);
  Object& group = At("Spun");
  const auto turns = [&](int id) {
    const Quat before = group.Child(id).Rotation();
    Frames(2);
    return group.Child(id).Rotation() != before;
  };
  for (const int id : {0, 5, 11}) EXPECT_TRUE(turns(id)) << id;
  for (const int id : {12, 17, 23, 24}) EXPECT_FALSE(turns(id)) << id;

  group.Child(17).SetPosition({0, 2, 12});  // into sight
  group.Child(5).SetPosition({0, 2, -12});  // out of it
  EXPECT_TRUE(turns(17));
  EXPECT_FALSE(turns(5));
  EXPECT_TRUE(turns(4)) << "its neighbour in the group";
  EXPECT_FALSE(turns(16));

  for (const int id : {11, 17}) {  // switched off in sight, in a group and alone, and on again
    group.Child(id).SetActive(false);
    Frames(2);
    group.Child(id).SetActive(true);
    EXPECT_TRUE(turns(id)) << id;
  }
  EXPECT_TRUE(turns(4));
}

using TokenFlight = PlayTest;

TEST_F(TokenFlight, TheLastCoinOfATokenSendsOneFromTheBearPastTheCamera) {
  Play("scene level_1\nwait 1");
  SaveGame& save = QelBehaviour::gameSaveData();
  save.SetZuzaviredTokenRequiredCoinCount(1);
  const int tokens = save.GetZuzaviredTokenCount();
  const Object& token = *QelBehaviour::game->zuzaviredToken3D;
  const Object& camera = Camera::Main()->GetObject();
  EXPECT_FALSE(token.IsActive());

  CoinsManager::instance->OnCoinCollected(0);
  EXPECT_EQ(save.GetZuzaviredTokenCount(), tokens + 1);
  EXPECT_EQ(save.GetZuzaviredTokenRequiredCoinCount(), 50);
  EXPECT_TRUE(token.IsActive());
  EXPECT_EQ(token.Parent(), &camera);
  EXPECT_LT(Distance(token.Position(), Driver::Bear().GetObject().Position()), 0.1f);

  Play("wait 1");  // it hangs before the eyes
  EXPECT_LT(Distance(token.LocalPosition(), Vec3(0, 0.5f, 2)), 0.2f);
  EXPECT_GT(token.LocalScale().x, 0.2f);
  Play("wait 1.1");  // and is gone at the top of the screen
  EXPECT_FALSE(token.IsActive());
}

}  // namespace
}  // namespace Qel
