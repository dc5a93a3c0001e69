/*
 * Holds one slot's progress and converts between the stored form (flag lists, digit strings,
 * centiseconds, encoded outfits) and what the game asks for. Reads tolerate lists that are still
 * short, while writes grow them to fit. Setters pass through a few helpers that change a field and
 * raise the dirty flag, which IsDirty then reports unless the tutorial or a speedrun holds it
 * back. UpdateSaveVersion moves older cosmetic fields into the present ones and empties them.
 */
#include "game/core/save/SaveGame.h"

#include "engine/base/Lists.h"
#include "game/core/QELUtils.h"
#include "game/core/progression/BearsData.h"
#include "game/core/save/SaveManager.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/catalogue/OutfitCodeGenerator.h"
#include "game/cosmetics/emotes/EmoteManager.h"
#include "game/services/GamesServiceManager.h"

namespace Qel {
namespace {

constexpr int BEAR_PER_LEVEL = SaveManager::BEAR_PER_LEVEL;
constexpr int STICKERS_PER_LEVEL = 3;
constexpr int UNLOCK_CUTSCENE_COUNT = 5;
/// The lists of coin strings and mole times have room for one level more than there is.
constexpr int LAST_LEVEL_ENTRY = SaveGame::LEVEL_COUNT;

/// The lists grow on demand, so an entry past the end is simply not set yet.
template <class T>
T EntryAt(const std::vector<T>& list, int index) {
  return HasIndex(list, index) ? T(list[index]) : T();
}

// The index must not be negative, so callers clamp it first. The return type is the vector's own
// reference, since a bool list hands out a proxy instead of a bool&. It is valid until the list
// next grows.
template <class T>
typename std::vector<T>::reference GrowTo(std::vector<T>& list, int index) {
  if (index >= Count(list)) list.resize(index + 1);
  return list[index];
}

/// Both ends count.
int CountFlags(const std::vector<bool>& flags, int first, int last) {
  // Entries past the end add 0, and a range whose last is below its first gives 0.
  int count = 0;
  for (int i = first; i <= last; ++i) count += EntryAt(flags, i);
  return count;
}

// Times are stored as whole hundredths: 1234 becomes 12.34 seconds.
float ToSeconds(int centiseconds) { return centiseconds / 100.0f; }

// The flag strings have no place for value 0, so the emote with value 1 sits at position 0.
int PositionOf(EmoteName emote) { return static_cast<int>(emote) - 1; }
EmoteName EmoteAt(int position) { return static_cast<EmoteName>(position + 1); }
bool IsRealEmote(EmoteName emote) {
  return PositionOf(emote) >= 0 && PositionOf(emote) < EMOTE_COUNT;
}
// A string too short to reach the emote reads as not set, which lets the setters fill it later.
bool HasEmoteFlag(const std::string& flags, EmoteName emote) {
  return HasIndex(flags, PositionOf(emote)) && flags[PositionOf(emote)] == '1';
}

}  // namespace

// Raises the dirty flag on a real change only, so storing the same value again asks for no new
// save.
template <class T>
void SaveGame::Store(T& field, const T& value) {
  if (field == value) return;
  field = value;
  SetSaveDirty(true);
}

// An index outside the range lands on the nearest end instead of failing. Growing the list does
// not count as a change: storing false in a new entry lengthens the list but leaves the save
// clean.
template <class T>
void SaveGame::StoreAt(std::vector<T>& list, int index, int lastIndex, const T& value) {
  // `auto&&` binds both to a plain reference and to the temporary proxy of a bool list; writing
  // through either reaches the list.
  auto&& entry = GrowTo(list, Clamp(index, 0, lastIndex));
  if (entry == value) return;
  entry = value;
  SetSaveDirty(true);
}

// Runs oldest form first, because the flag list is turned into the digit string that the next step
// reads. Each source is emptied once used, so a second call finds nothing to do.
void SaveGame::UpdateSaveVersion() {
  // Index 0 is skipped, as legacy ids start from 1. Flags for ids 1 to 3 of true, false, true
  // become "101", replacing any string already there.
  if (!unlockCosmetics.empty()) {
    unlockedCosmeticsString.clear();
    for (int id = 1; id < Count(unlockCosmetics); ++id) {
      unlockedCosmeticsString += unlockCosmetics[id] ? '1' : '0';
    }
    unlockCosmetics.clear();
  }

  for (int i = 0; i < Count(unlockedCosmeticsString); ++i) {
    const char digit = unlockedCosmeticsString[i];
    // Skipping zeros matters: passing level 0 on would erase an unlock that the new list already
    // holds.
    if (digit == '0') continue;
    // Position i stands for legacy id i + 1, and its hex digit is the level. The setter ignores a
    // null cosmetic and cuts the level to that cosmetic's maximum.
    SetCosmeticUnlockLevel(CosmeticManagerV2::TryGetCosmeticByLegacyId(i + 1),
                           QELUtils::HexToInt(digit));
  }
  unlockedCosmeticsString.clear();

  if (!equipedCosmetics.empty()) {
    Outfit outfit;
    for (const int id : equipedCosmetics) {
      outfit.emplace_back(CosmeticManagerV2::TryGetCosmeticByLegacyId(id));
    }
    SavePlayerOutfit(outfit);
    equipedCosmetics.clear();
  }
}

// The stored flag is the reverse: true while the tutorial is still to be done.
void SaveGame::SetTutorialCompleted(bool completed) { Store(tutorial, !completed); }

// On a speedrun save the flag is frozen both ways, so a call to clear it has no effect either.
void SaveGame::SetSaveDirty(bool dirty) {
  if (!SaveManager::isPlayingOnSpeedrunSave) _isSaveDirty = dirty;
}

// Changes made during the tutorial are held back, not dropped: the flag stays up and counts once
// the tutorial is completed.
bool SaveGame::IsDirty() const {
  return _isSaveDirty && IsTutorialCompleted() && !SaveManager::isPlayingOnSpeedrunSave;
}

// Currencies

void SaveGame::AddClamped(int& counter, int amount, int max) {
  // A stored value may be anything, so the sum needs more than 32 bits.
  counter = static_cast<int>(std::clamp<int64_t>(int64_t{counter} + amount, 0, max));
  // Unlike Store, this marks the save even when the limit left the counter as it was.
  SetSaveDirty(true);
}

// Clamped on reading too, since a loaded value may lie outside the range. The field itself is left
// alone until the next addition or subtraction.
int SaveGame::GetSavedCoinBalance() const { return Clamp(coins, 0, MAX_COINS); }

void SaveGame::AddTotalCoinCount(int addedCount) {
  if (addedCount > 0) AddClamped(coins, addedCount, MAX_COINS);
}

// Spending more than there is isn't refused: 10 coins less 50 leaves 0. Callers must check the
// balance first.
void SaveGame::SubTotalCoinCount(int subtractedCount) {
  if (subtractedCount > 0) AddClamped(coins, -subtractedCount, MAX_COINS);
}

int SaveGame::GetZuzaviredTokenCount() const {
  return Clamp(zuzaviredTokens, 0, MAX_ZUZAVIRED_TOKENS);
}

void SaveGame::AddZuzaviredTokens(int addedCount) {
  if (addedCount > 0) AddClamped(zuzaviredTokens, addedCount, MAX_ZUZAVIRED_TOKENS);
}

void SaveGame::SubZuzaviredTokens(int subtractedCount) {
  if (subtractedCount > 0) AddClamped(zuzaviredTokens, -subtractedCount, MAX_ZUZAVIRED_TOKENS);
}

int SaveGame::GetRuzazivivTokenCount() const {
  return Clamp(missionTokens, 0, MAX_RUZAZIVIV_TOKENS);
}

void SaveGame::AddRuzazivivTokens(int addedCount) {
  if (addedCount > 0) AddClamped(missionTokens, addedCount, MAX_RUZAZIVIV_TOKENS);
}

void SaveGame::SubRuzazivivTokens(int subtractedCount) {
  if (subtractedCount > 0) AddClamped(missionTokens, -subtractedCount, MAX_RUZAZIVIV_TOKENS);
}

void SaveGame::SetZuzaviredTokenRequiredCoinCount(int newCount) {
  Store(coinsUntilNextToken, newCount);
}

// Stops at 0 and gives out no token itself; the caller has to notice the zero and set a new
// requirement.
void SaveGame::SubZuzaviredTokenRequiredCoinCount() {
  if (coinsUntilNextToken > 0) Store(coinsUntilNextToken, coinsUntilNextToken - 1);
}

// The daily mission

void SaveGame::SetMissionLifeCount(int newCount) { Store(missionLife, newCount); }
void SaveGame::SetTodayMissionFinished(bool isFinished) { Store(hasFinishedMission, isFinished); }

void SaveGame::SetSaveTimestamp(int64_t newTimestamp) {
  timestamp = newTimestamp;
  SetSaveDirty(true);
}

// Coins found

std::string SaveGame::GetLevelCoinString(int levelSuffix) const {
  // Suffixes count from 1 and the list from 0, so level 1 is entry 0.
  return EntryAt(levelCoins, levelSuffix - 1);
}

void SaveGame::SetLevelCoinString(int levelSuffix, const std::string& newString) {
  StoreAt(levelCoins, levelSuffix - 1, LAST_LEVEL_ENTRY, newString);
}

std::string SaveGame::GetMoleLevelCoinString(int levelSuffix) const {
  return EntryAt(moleCoins, levelSuffix - 1);
}

void SaveGame::SetMoleLevelCoinString(int levelSuffix, const std::string& newString) {
  StoreAt(moleCoins, levelSuffix - 1, LAST_LEVEL_ENTRY, newString);
}

void SaveGame::SetHiveCoinString(const std::string& newString) { Store(hiveCoins, newString); }

// Bears, times and medals

bool SaveGame::IsBearSaved(int bearId) const { return EntryAt(savedBears, bearId); }

// The bear count sets the upper bound, so the list cannot grow past the known bears through here.
void SaveGame::SetBearSaved(int bearId, bool saved) {
  StoreAt(savedBears, bearId, BearsData::GetBearCount() - 1, saved);
}

int SaveGame::CountSavedBearsInRange(int firstBearId, int lastBearId) const {
  return CountFlags(savedBears, firstBearId, lastBearId);
}

int SaveGame::GetTotalSavedBearsCount() const { return std::ranges::count(savedBears, true); }

// Levels count from 0 here, unlike the suffixes above. Each owns a run of BEAR_PER_LEVEL
// consecutive ids.
int SaveGame::GetSavedBearsCountInLevel(int level) const {
  return CountSavedBearsInRange(level * BEAR_PER_LEVEL, (level + 1) * BEAR_PER_LEVEL - 1);
}

// Returns true when the time was stored, so that the caller can announce it. Comparison is in
// hundredths, and a tie is no improvement: against 1234, a time of 12.338 rounds to 1234 and is
// rejected, while 12.33 is stored as 1233.
bool SaveGame::StoreIfBetter(int& best, float time) {
  const int centiseconds = RoundToInt(time * 100);
  // 0 means no time yet and has to be tested first, or no time could ever beat it.
  if (best != 0 && centiseconds >= best) return false;
  best = centiseconds;
  SetSaveDirty(true);
  return true;
}

float SaveGame::GetBearPersonalBestTime(int bearId) const {
  // The hive's time has a field of its own, so its id must not be used as an index into the list.
  return ToSeconds(BearsData::IsHiveBearId(bearId) ? hiveBestTime : EntryAt(bestTimes, bearId));
}

void SaveGame::SetBearPersonalBestTime(int bearId, bool isHive, float newTime) {
  int& best =
      isHive ? hiveBestTime : GrowTo(bestTimes, Clamp(bearId, 0, BearsData::GetBearCount() - 1));
  // The save is updated first, and only an improvement is posted. The leaderboard gets
  // milliseconds from the unrounded time: 12.342 is saved as 1234 but posted as 12342.
  if (StoreIfBetter(best, newTime) && GamesServiceManager::instance) {
    GamesServiceManager::instance->PostToLeaderboard(isHive ? BearsData::HIVE_BEAR_ID : bearId,
                                                     RoundToInt(newTime * 1000));
  }
}

float SaveGame::GetMoleLevelBestTime(int levelID) const {
  return ToSeconds(EntryAt(bestMoleTimes, levelID));
}

void SaveGame::SetMoleLevelBestTime(int levelID, float newTime) {
  // The result is dropped, as mole times are not posted to a leaderboard.
  StoreIfBetter(GrowTo(bestMoleTimes, Clamp(levelID, 0, LAST_LEVEL_ENTRY)), newTime);
}

void SaveGame::SetFinalBossBeaten() { Store(finalBoss, true); }

int SaveGame::GetTotalGoldMedalCount() const {
  // The list reaches only as far as the highest bear written so far, which bounds the search; when
  // it is empty, the range 0 to -1 counts nothing. The hive is outside the list and adds 0 or 1.
  return CountGoldMedalsInRange(0, Count(savedBears) - 1) +
         BearsData::GetBearData(BearsData::HIVE_BEAR_ID).HasGoldOrDiamondMedal();
}

int SaveGame::GetGoldMedalCountInLevel(int level) const {
  const int first = level * BEAR_PER_LEVEL;
  // The end is cut to the list's length, so a level whose bears lie wholly beyond it gives an
  // empty range.
  return CountGoldMedalsInRange(first, std::min(first + BEAR_PER_LEVEL, Count(savedBears)) - 1);
}

int SaveGame::CountGoldMedalsInRange(int firstBearId, int lastBearId) const {
  int count = 0;
  for (int id = firstBearId; id <= lastBearId; ++id) {
    // The medal is worked out from the bear's best time, which NPCBearData reads from the current
    // save.
    count += BearsData::GetBearData(id).HasGoldOrDiamondMedal();
  }
  return count;
}

// Gates, stickers, cutscenes and boosters

bool SaveGame::IsBearGateOpened(int levelSuffix) const {
  return EntryAt(coinDoors, levelSuffix - 1);
}

void SaveGame::SetBearGateOpened(int levelSuffix, bool opened) {
  // Gates have exactly one entry per level, without the spare one that coin strings get.
  StoreAt(coinDoors, levelSuffix - 1, LEVEL_COUNT - 1, opened);
}

bool SaveGame::HasPlayerViewedLevelUnlockCutscene(int cutsceneIndex) const {
  return EntryAt(unlockCinematic, cutsceneIndex);
}

void SaveGame::MarkLevelUnlockCutsceneViewed(int cutsceneIndex, bool viewed) {
  StoreAt(unlockCinematic, cutsceneIndex, UNLOCK_CUTSCENE_COUNT - 1, viewed);
}

bool SaveGame::IsStickerCollected(int stickerId) const { return EntryAt(stickers, stickerId); }

void SaveGame::SetStickerCollected(int stickerId) {
  StoreAt(stickers, stickerId, STICKERS_COUNT - 1, true);
}

int SaveGame::GetStickerCountInLevel(int level) const {
  // Level 2 covers stickers 6 to 8.
  return CountFlags(stickers, level * STICKERS_PER_LEVEL, (level + 1) * STICKERS_PER_LEVEL - 1);
}

int SaveGame::GetTotalStickerCount() const { return std::ranges::count(stickers, true); }

bool SaveGame::HasViewedCharacterCutscene(MarkerType quest) const {
  if (quest == MarkerType::Zuzavired) return talkedToZuzavired;
  if (quest == MarkerType::Vavorirer) return talkedToVavorirer;
  // Any other marker shares this flag, which is stored in reverse: true while the cutscene is
  // still to be seen.
  return !zuzaviredCutscene;
}

void SaveGame::SetCharacterCutsceneViewed(MarkerType quest) {
  if (quest == MarkerType::Zuzavired) {
    Store(talkedToZuzavired, true);
  } else if (quest == MarkerType::Vavorirer) {
    Store(talkedToVavorirer, true);
  } else {
    Store(zuzaviredCutscene, false);
  }
}

void SaveGame::SetClimbChallengeCompleted() { Store(beatClimbChallenge, true); }
void SaveGame::SetMolesUnlocked(bool isUnlocked) { Store(unlockedMoles, isUnlocked); }
void SaveGame::SetDoubleHealthState(BoosterState newState) { Store(doubleHealthState, newState); }
void SaveGame::SetCoinDetectorState(BoosterState newState) { Store(coinDetectorState, newState); }

// Cosmetics

int SaveGame::GetCosmeticUnlockLevel(const CosmeticDataV2* cosmeticData) const {
  // Null and a cosmetic missing from the map both give 0, so callers need not tell locked from
  // unknown.
  if (!cosmeticData) return 0;
  const auto found = unlockedCosmeticsList.find(cosmeticData->saveId);
  return found == unlockedCosmeticsList.end() ? 0 : found->second;
}

bool SaveGame::IsCosmeticUnlocked(const CosmeticDataV2* cosmeticData) const {
  return GetCosmeticUnlockLevel(cosmeticData) > 0;
}

bool SaveGame::IsCosmeticMaxLevelUnlocked(const CosmeticDataV2* cosmeticData) const {
  return cosmeticData && GetCosmeticUnlockLevel(cosmeticData) >= cosmeticData->maxLevel;
}

void SaveGame::SetCosmeticUnlockLevel(const CosmeticDataV2* cosmeticData, int level) {
  if (!cosmeticData) return;
  // Locked cosmetics have no entry at all, so level 0 or less removes it. With a maximum of 3,
  // asking for 5 stores 3.
  if (level > 0) {
    unlockedCosmeticsList[cosmeticData->saveId] = std::min(level, cosmeticData->maxLevel);
  } else {
    unlockedCosmeticsList.erase(cosmeticData->saveId);
  }
  SetSaveDirty(true);
}

void SaveGame::SetCosmeticUnlocked(const CosmeticDataV2* cosmeticData, bool isUnlocked) {
  // Without this, unlocking a cosmetic again would throw an upgraded one back to level 1.
  if (isUnlocked && IsCosmeticUnlocked(cosmeticData)) return;
  SetCosmeticUnlockLevel(cosmeticData, isUnlocked ? 1 : 0);
}

int SaveGame::GetUnlockedCosmeticCount() const {
  // Goes through the catalogue and not the map, so a saved id that the catalogue lacks is not
  // counted.
  return std::ranges::count_if(CosmeticManagerV2::Instance().cosmetics,
                               std::bind_front(&SaveGame::IsCosmeticUnlocked, this));
}

int SaveGame::GetUnlockedCosmeticCountForRarity(CosmeticDataV2::Rarity rarity) const {
  return std::ranges::count_if(CosmeticManagerV2::GetRarityList(rarity),
                               std::bind_front(&SaveGame::IsCosmeticUnlocked, this));
}

Outfit SaveGame::GetPlayerOutfit() const {
  return OutfitCodeGenerator::DecodeOutfitString(playerOutfit);
}

void SaveGame::SavePlayerOutfit(const Outfit& outfit) {
  // The encoded strings are compared, so putting on the same outfit again leaves the save clean.
  Store(playerOutfit, OutfitCodeGenerator::EncodeOutfitStringV2(outfit));
}

Outfit SaveGame::GetSavedOutfit(int outfitIndex) const {
  return OutfitCodeGenerator::DecodeOutfitString(EntryAt(savedOutfits, outfitIndex));
}

void SaveGame::AddSavedOutfit(const Outfit& outfit) {
  savedOutfits.push_back(OutfitCodeGenerator::EncodeOutfitStringV2(outfit));
  SetSaveDirty(true);
}

void SaveGame::RemoveSavedOutfit(int outfitIndex) {
  if (!HasIndex(savedOutfits, outfitIndex)) return;
  // Later outfits move down by one, so an index held from before the removal may now mean another
  // outfit.
  savedOutfits.erase(savedOutfits.begin() + outfitIndex);
  SetSaveDirty(true);
}

int SaveGame::GetSavedOutfitCount() const { return Count(savedOutfits); }

// Emotes

void SaveGame::SetEmoteFlag(std::string& flags, EmoteName emoteName, bool isSet) {
  // This test also guards the write. Clearing a flag past the end does nothing, but setting one
  // would index past it, so callers fill the string first.
  if (HasEmoteFlag(flags, emoteName) != isSet)
    Store(flags[PositionOf(emoteName)], isSet ? '1' : '0');
}

bool SaveGame::IsEmoteUnlocked(EmoteName emoteName) const {
  return emoteName == EmoteName::None || HasEmoteFlag(unlockedEmotesString, emoteName);
}

void SaveGame::SetEmoteUnlocked(EmoteName emoteName, bool isUnlocked) {
  if (!IsRealEmote(emoteName)) return;
  // Missing positions take their defaults before the change. Padding with '0' instead would lock
  // the emotes that everyone starts with.
  for (int position = Count(unlockedEmotesString); position < EMOTE_COUNT; ++position) {
    unlockedEmotesString += EmoteManager::IsUnlockedByDefault(EmoteAt(position)) ? '1' : '0';
  }
  SetEmoteFlag(unlockedEmotesString, emoteName, isUnlocked);
}

bool SaveGame::IsEmoteFavorite(EmoteName emoteName) const {
  return HasEmoteFlag(favoriteEmotesString, emoteName);
}

void SaveGame::SetEmoteFavorite(EmoteName emoteName, bool isFavorite) {
  if (!IsRealEmote(emoteName)) return;
  // No emote is a favorite by default, so plain zeros will do here.
  if (Count(favoriteEmotesString) < EMOTE_COUNT) favoriteEmotesString.resize(EMOTE_COUNT, '0');
  SetEmoteFlag(favoriteEmotesString, emoteName, isFavorite);
}

// The order is that of the enum, not the one in which the player chose them.
std::vector<EmoteName> SaveGame::GetFavoriteEmotesList() const {
  std::vector<EmoteName> favorites;
  for (int position = 0; position < EMOTE_COUNT; ++position) {
    if (IsEmoteFavorite(EmoteAt(position))) favorites.push_back(EmoteAt(position));
  }
  return favorites;
}

}  // namespace Qel
