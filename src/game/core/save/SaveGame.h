// One save slot: everything that a player keeps between sessions. Setters bring their value into
// range and mark the slot dirty; only SaveManager writes it.
//
// A `levelSuffix` is the number in a scene's name and counts from 1; a `level` counts from 0.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/cosmetics/catalogue/CosmeticWithLevelV2.h"
#include "game/cosmetics/emotes/EmoteName.h"

namespace Qel {

/// A reward that stays with the slot until it is used up.
enum class BoosterState { NotGranted, Active, Inactive };

/// The hub's characters who have a cutscene for a first meeting.
enum class MarkerType { Zuzavired, Vavorirer, Studio };

class SaveGame {
 public:
  static constexpr int MAX_COINS = 1'000'000;
  static constexpr int MAX_ZUZAVIRED_TOKENS = 100;
  static constexpr int MAX_RUZAZIVIV_TOKENS = 365;
  static constexpr int STICKERS_COUNT = 15;
  static constexpr int LEVEL_COUNT = 4;

  /// The form in which a host shares the slot with the room.
  std::string ToJson() const;
  /// Empty when the text is no slot.
  static std::optional<SaveGame> FromJson(std::string_view json);
  /// Moves what older versions stored into today's fields.
  void UpdateSaveVersion();

  // A slot counts as empty, and is never written, until its tutorial is done.

  bool IsTutorialCompleted() const { return !tutorial; }
  bool IsSaveEmpty() const { return tutorial; }
  void SetTutorialCompleted(bool completed);
  void SetSaveDirty(bool dirty);
  bool IsDirty() const;

  // Currencies. Counts of zero or less are ignored.

  int GetSavedCoinBalance() const;
  void AddTotalCoinCount(int addedCount);
  void SubTotalCoinCount(int subtractedCount);
  int GetZuzaviredTokenCount() const;
  void AddZuzaviredTokens(int addedCount);
  void SubZuzaviredTokens(int subtractedCount);
  int GetRuzazivivTokenCount() const;
  void AddRuzazivivTokens(int addedCount);
  void SubRuzazivivTokens(int subtractedCount);
  int GetZuzaviredTokenRequiredCoinCount() const { return coinsUntilNextToken; }
  void SetZuzaviredTokenRequiredCoinCount(int newCount);
  void SubZuzaviredTokenRequiredCoinCount();

  // The daily mission

  int GetMissionLifeCount() const { return missionLife; }
  void SetMissionLifeCount(int newCount);
  bool IsTodayMissionFinished() const { return hasFinishedMission; }
  void SetTodayMissionFinished(bool isFinished);
  /// Seconds since 1970 on the device's local clock.
  int64_t GetLastSessionTimestamp() const { return timestamp; }
  void SetSaveTimestamp(int64_t newTimestamp);

  // Coins found so far: one character to a coin, '1' when collected.

  std::string GetLevelCoinString(int levelSuffix) const;
  void SetLevelCoinString(int levelSuffix, const std::string& newString);
  std::string GetMoleLevelCoinString(int levelSuffix) const;
  void SetMoleLevelCoinString(int levelSuffix, const std::string& newString);
  std::string GetHiveCoinString() const { return hiveCoins; }
  void SetHiveCoinString(const std::string& newString);

  // Bears and times. Times are seconds, 0 for none; only a better one is stored.

  bool IsBearSaved(int bearId) const;
  void SetBearSaved(int bearId, bool saved);
  int CountSavedBearsInRange(int firstBearId, int lastBearId) const;
  int GetTotalSavedBearsCount() const;
  int GetSavedBearsCountInLevel(int level) const;
  float GetBearPersonalBestTime(int bearId) const;
  /// A new best also goes to the leaderboard.
  void SetBearPersonalBestTime(int bearId, bool isHive, float newTime);
  float GetMoleLevelBestTime(int levelID) const;
  void SetMoleLevelBestTime(int levelID, float newTime);
  bool HasBeatenFinalBoss() const { return finalBoss; }
  void SetFinalBossBeaten();

  // Medals are judged by the times of the current slot, whichever slot is asked.

  int GetTotalGoldMedalCount() const;
  int GetGoldMedalCountInLevel(int level) const;
  int CountGoldMedalsInRange(int firstBearId, int lastBearId) const;

  // Gates, stickers, cutscenes and boosters

  bool IsBearGateOpened(int levelSuffix) const;
  void SetBearGateOpened(int levelSuffix, bool opened);
  bool HasPlayerViewedLevelUnlockCutscene(int cutsceneIndex) const;
  void MarkLevelUnlockCutsceneViewed(int cutsceneIndex, bool viewed);
  bool IsStickerCollected(int stickerId) const;
  void SetStickerCollected(int stickerId);
  int GetStickerCountInLevel(int level) const;
  int GetTotalStickerCount() const;
  bool HasViewedCharacterCutscene(MarkerType quest) const;
  void SetCharacterCutsceneViewed(MarkerType quest);
  bool IsClimbChallengeCompleted() const { return beatClimbChallenge; }
  void SetClimbChallengeCompleted();
  bool AreMolesUnlocked() const { return unlockedMoles; }
  void SetMolesUnlocked(bool isUnlocked);
  BoosterState GetDoubleHealthState() const { return doubleHealthState; }
  void SetDoubleHealthState(BoosterState newState);
  BoosterState GetCoinDetectorState() const { return coinDetectorState; }
  void SetCoinDetectorState(BoosterState newState);

  // Cosmetics. A missing item is locked, and stays so.

  int GetCosmeticUnlockLevel(const CosmeticDataV2* cosmeticData) const;
  bool IsCosmeticUnlocked(const CosmeticDataV2* cosmeticData) const;
  bool IsCosmeticMaxLevelUnlocked(const CosmeticDataV2* cosmeticData) const;
  void SetCosmeticUnlockLevel(const CosmeticDataV2* cosmeticData, int level);
  void SetCosmeticUnlocked(const CosmeticDataV2* cosmeticData, bool isUnlocked);
  int GetUnlockedCosmeticCount() const;
  int GetUnlockedCosmeticCountForRarity(CosmeticDataV2::Rarity rarity) const;

  Outfit GetPlayerOutfit() const;
  bool IsPlayerOutfitEmpty() const { return playerOutfit.empty(); }
  void SavePlayerOutfit(const Outfit& outfit);
  Outfit GetSavedOutfit(int outfitIndex) const;
  void AddSavedOutfit(const Outfit& outfit);
  void RemoveSavedOutfit(int outfitIndex);
  int GetSavedOutfitCount() const;

  // Emotes

  /// By this slot alone; EmoteManager::IsUnlocked also knows the ones that everybody has.
  bool IsEmoteUnlocked(EmoteName emoteName) const;
  void SetEmoteUnlocked(EmoteName emoteName, bool isUnlocked);
  bool IsEmoteFavorite(EmoteName emoteName) const;
  void SetEmoteFavorite(EmoteName emoteName, bool isFavorite);
  std::vector<EmoteName> GetFavoriteEmotesList() const;

 private:
  friend struct SaveJson;

  template <class T>
  void Store(T& field, const T& value);
  template <class T>
  void StoreAt(std::vector<T>& list, int index, int lastIndex, const T& value);
  void AddClamped(int& counter, int amount, int max);
  bool StoreIfBetter(int& best, float time);
  void SetEmoteFlag(std::string& flags, EmoteName emoteName, bool isSet);

  std::vector<bool> savedBears;
  std::vector<int> bestTimes;  // centiseconds, like the other times
  std::vector<int> bestMoleTimes;
  std::map<uint64_t, uint8_t> unlockedCosmeticsList;  // level by save id
  std::string playerOutfit;
  std::vector<std::string> savedOutfits;
  std::vector<bool> coinDoors;  // the bear gates
  std::vector<bool> unlockCinematic;
  std::vector<bool> stickers;
  int coins = 0;
  bool finalBoss = false;
  bool tutorial = true;  // still to be done
  int missionLife = 3;
  int missionTokens = 0;  // ruzaziviv tokens
  bool hasFinishedMission = false;
  bool zuzaviredCutscene = true;  // the studio's, still to be shown
  int zuzaviredTokens = 5;
  int coinsUntilNextToken = 1000;
  int64_t timestamp = 0;
  std::vector<std::string> levelCoins;
  std::vector<std::string> moleCoins;
  std::string hiveCoins = "0";
  int hiveBestTime = 0;
  BoosterState doubleHealthState = BoosterState::NotGranted;
  BoosterState coinDetectorState = BoosterState::NotGranted;
  bool talkedToZuzavired = false;
  bool talkedToVavorirer = false;
  bool beatClimbChallenge = false;
  bool unlockedMoles = false;
  std::string unlockedEmotesString;
  std::string favoriteEmotesString;

  // From older versions, by legacy item id. Empty after UpdateSaveVersion.
  std::vector<bool> unlockCosmetics;
  std::string unlockedCosmeticsString;
  std::vector<int> equipedCosmetics;

  bool _isSaveDirty = false;
};

}  // namespace Qel
