// The coins of a scene: spins them, counts the ones picked up in this run, remembers which were
// ever found, and turns every fifty into a zuzavired token.
//
// The coins are this object's only children, and a coin's child index is its id in the save.
#pragma once

#include <array>

#include "engine/base/Event.h"
#include "engine/render/View.h"
#include "game/core/SingletonBehavior.h"
#include "game/core/flow/GameManager.h"

namespace Qel {

class Coin;
class Renderer;

class CoinsManager : public SingletonBehavior<CoinsManager> {
 public:
  static constexpr std::array COINS_PER_LEVEL{150, 150, 150, 200};
  static constexpr int COINS_IN_HIVE = 120;
  static constexpr int COINS_IN_MOLE_LEVELS = 150;

  static void Describe(Type<CoinsManager>& type);
  void OnStart() override;
  void OnLateFrame() override;
  // Children that change while it is off go unheard.
  void OnDisable() override { _looks.clear(); }
  void OnChildrenChanged() override { _looks.clear(); }

  // The run. Its coins are lost with the scene unless they are banked.

  void OnCoinCollected(int coinId);
  /// Banks the run, twice over with the double-coins reward.
  void SaveCoins();
  /// Banks the run for now, in case the application never comes back.
  void OnGameClose();
  /// Takes that back.
  void OnGameCloseCancelled();
  int GetCurrentCoinCount() const { return _currentCoinCount; }
  /// The run's coins that the save has not had yet: those put back by a reload it had already.
  int GetUnbankedCoinCount() const { return std::max(0, _currentCoinCount - _restoredCoinCount); }
  /// The run's coins, and in the hub the balance too.
  int GetDisplayedCount() const;
  bool HasReachedMaxCoins() const;
  /// Rises while coins come in quick succession.
  float GetCoinSFXPitch() const;

  // The save

  static int GetTotalCoinCount();
  static bool CanBuy(int price) { return GetTotalCoinCount() >= price; }
  /// `levelIndex` counts from 0; a `levelSuffix` from 1.
  static int GetCoinsInLevel(GameManager::LevelType levelType, int levelIndex);
  static int GetCollectedCoinsInLevel(int levelSuffix);
  static int GetCollectedCoinsInMoleLevel(int levelSuffix);
  static int GetCollectedCoinsInHive();
  static int CountCoinsInDataString(std::string_view data);
  static std::string GetFoundCoinsDataForCurrentLevel();

  // The scene's coins

  int GetMaxCoinsCount() const { return GetObject().ChildCount(); }
  int GetRemainingCoins() const { return _remainingCoins; }
  /// It spins from the next UpdateCoinsAnimation on.
  void CreateCoin(Vec3 position);
  void RemoveAllCoins(int preservedCoins = 0);
  /// Also counts the remaining coins afresh.
  void UpdateCoinsAnimation();
  /// What this run has picked up, for a checkpoint to restore.
  std::string GetCollectedCoinsString() const;
  /// Takes those coins out of the scene and counts them in the run, shown but already banked.
  void SetCollectedCoins(std::string_view collectedCoins);

  /// The coins that can still be picked up; they enter and remove themselves.
  void AddCoinToList(const Ref<Coin>& coin) { _activeCoinsObjects.push_back(coin); }
  void RemoveCoinFromList(const Ref<Coin>& coin);
  /// Told by a coin that has moved, rather than only turned: it is looked at alone from then on.
  void OnCoinMoved(int coinId);
  const std::vector<Ref<Coin>>& GetActiveCoins();

  // Tokens

  static bool CanCollectZuzaviredTokens();
  static int GetCoinRequirementForToken();

  Event<> onCoinCollectedEvent;
  /// Whether the coins are recorded in the save and count toward tokens.
  bool isLevel = true;

 private:
  void LoadGhostCoins();
  void RecordFoundCoin(int coinId);
  static void UpdateTokenRequirement();
  static void OnTokenCollected();

  /// Coins that lay near each other, with a box that holds each of them however it turns in its
  /// place.
  struct CoinGroup {
    Bounds bounds;
    std::vector<int> ids;  // less those that have left it or are switched off
    bool isSeen = false;
    LayerMask heldBy;  // the layers of the views that it lies wholly inside
  };
  void GroupCoins();
  /// Leaves a switched-off coin out of every list until it says that it is back.
  void Park(int coinId);

  std::shared_ptr<Material> ghostCoinMaterial;  // for coins found in an earlier run
  Ref<Object> coinTemplate;

  int _currentCoinCount = 0;
  int _restoredCoinCount = 0;  // of `_currentCoinCount`, put back by a reload
  int _remainingCoins = 0;
  float _lastCollectedCoinTime = 0;
  int _coinsComboCount = 0;
  std::vector<float> _startAngles;
  float _angleOffset = 0;
  std::string _saveString;
  /// What OnGameClose really added, which a full balance cuts short.
  int _coinsSavedByApplicationPause = 0;
  std::vector<Ref<Coin>> _activeCoinsObjects;
  std::vector<Ref<Renderer>> _looks;  // each coin's, found again when the coins change
  std::vector<View> _views;           // the cameras' as the coins are turned, kept for its memory
  std::vector<CoinGroup> _groups;     // empty until the coins are next grouped
  std::vector<int> _groupOf;          // each coin's, or -1 for one that is looked at alone
  std::vector<int> _loners;           // the coins whose group is -1, less those parked
  std::vector<char> _isParked;        // each coin's: switched off, and so left alone until it says
  std::vector<uint64_t> _due;         // a bit for each coin to be looked at this frame
  Mat4 _groupedFrame{};               // this object's matrix as the coins were grouped
};

}  // namespace Qel
