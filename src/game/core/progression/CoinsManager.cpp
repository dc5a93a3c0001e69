#include "game/core/progression/CoinsManager.h"

#include <bit>

#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/content/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Roster.h"
#include "game/core/progression/LevelRecord.h"
#include "game/core/save/SaveManager.h"
#include "game/menus/hud/MainCoinDisplay.h"
#include "game/player/PlayerBearController.h"
#include "game/services/AdsManager.h"
#include "game/world/collectibles/Coin.h"

namespace Qel {
namespace {

using LevelType = GameManager::LevelType;

constexpr float SPIN_SPEED = 160;  // degrees a second
constexpr float COMBO_DELAY = 2;   // seconds
constexpr int MAX_COMBO = 8;
constexpr float BASE_PITCH = 0.9f;
constexpr float PITCH_PER_COMBO = 0.025f;
constexpr int COINS_PER_TOKEN = 50;
constexpr float TOKEN_FLIGHT_DURATION = 2;  // real seconds

/// How many coins one view test may pass over at once.
constexpr int COINS_PER_GROUP = 8;
/// More than the rounding of a turned coin's box.
constexpr float TURN_SLACK = 0.01f;

LevelType CurrentLevelType() {
  return QelBehaviour::game ? QelBehaviour::game->levelType : LevelType::Undefined;
}

void RefreshCoinDisplay() {
  const GameManager* game = QelBehaviour::game;
  if (game && game->coinUI) game->coinUI->UpdateCoinDisplay();
}

/// Up from the bear to hang before the camera, then away to the counter at the top of the screen.
void FlyToken(Object& token, Vec3 from, const Camera& camera) {
  constexpr float LEG = TOKEN_FLIGHT_DURATION / 2;
  constexpr Vec3 BEFORE_CAMERA{0, 0.5f, 2};
  const Vec3 topOfScreen =
      camera.GetObject().InverseTransformPoint(camera.ViewportRay({0.5f, 0.95f}).At(4));

  Tweens::Kill(token);
  token.SetActive(true);
  token.SetPosition(from);
  token.SetParent(&camera.GetObject());
  token.SetLocalScale(VEC_ZERO);
  token.SetLocalRotation(Euler(10, 0, 5));

  const auto leave = [&token, topOfScreen] {
    Tweens::Scale(token, 0.1f, LEG).SetEase(Ease::InCubic).InRealTime();
    Tweens::MoveLocal(token, topOfScreen, LEG)
        .SetEase(Ease::InCubic)
        .InRealTime()
        .OnComplete(&token, [&token] { token.SetActive(false); });
  };
  Tweens::RotateBy(token, {-10, 360, 5}, 2 * LEG).SetEase(Ease::OutQuart).InRealTime();
  Tweens::Scale(token, 0.25f, LEG).SetEase(Ease::OutCubic).InRealTime();
  Tweens::MoveLocal(token, BEFORE_CAMERA, LEG)
      .SetEase(Ease::OutCubic)
      .InRealTime()
      .OnComplete(&token, leave);
}

/// Below parents that are all scaled evenly, a turn moves no point nearer or further.
bool IsEvenlyScaled(const Object& object) {
  for (const Object* above = &object; above; above = above->Parent()) {
    const Vec3 scale = above->LocalScale();
    if (scale.x != scale.y || scale.y != scale.z) return false;
  }
  return true;
}

/// Halves the coins across their widest spread until each part is small enough.
void SplitByPlace(std::span<int> ids, const std::vector<Bounds>& reach,
                  std::vector<std::span<int>>& parts) {
  if (ids.empty()) return;
  if (Count(ids) <= COINS_PER_GROUP) return parts.push_back(ids);
  Bounds spread{reach[ids.front()].center, VEC_ZERO};
  for (const int id : ids) spread.Encapsulate(reach[id].center);
  const Vec3 size = spread.extents;
  const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
  const auto middle = ids.begin() + Count(ids) / 2;
  std::ranges::nth_element(ids, middle, {}, [&](int id) { return reach[id].center[axis]; });
  SplitByPlace(ids.first(Count(ids) / 2), reach, parts);
  SplitByPlace(ids.subspan(Count(ids) / 2), reach, parts);
}

}  // namespace

void CoinsManager::Describe(Type<CoinsManager>& type) {
  type.Field("isLevel", &CoinsManager::isLevel)
      .Field("ghostCoinMaterial", &CoinsManager::ghostCoinMaterial)
      .Field("coinTemplate", &CoinsManager::coinTemplate);
}

void CoinsManager::OnStart() {
  _currentCoinCount = 0;
  RefreshCoinDisplay();
  UpdateCoinsAnimation();
  if (game && game->zuzaviredToken3D) game->zuzaviredToken3D->SetActive(false);
  UpdateTokenRequirement();

  if (isLevel) {
    LoadGhostCoins();
  } else if (CurrentLevelType() == LevelType::Hub && gameSaveData().IsTutorialCompleted()) {
    RemoveAllCoins();  // the hub's coins belong to the tutorial
  }
}

void CoinsManager::LoadGhostCoins() {
  _saveString = GetFoundCoinsDataForCurrentLevel();
  if (Count(_saveString) < GetMaxCoinsCount()) _saveString.resize(GetMaxCoinsCount(), '0');
  for (int id = 0; id < GetMaxCoinsCount(); ++id) {
    if (_saveString[id] != '1') continue;
    Renderer* renderer = GetObject().Child(id).GetInChildren<Renderer>(Inactive::Include);
    if (renderer) renderer->SetMaterial(ghostCoinMaterial);
  }
}

void CoinsManager::OnLateFrame() {
  _angleOffset = Repeat(_angleOffset + Time::Delta() * SPIN_SPEED, 360);
  if (Count(_looks) != GetMaxCoinsCount()) {
    _looks.clear();
    for (const Object* coin : GetObject().Children()) _looks.emplace_back(coin->Get<Renderer>());
  }
  if (_groupOf.size() != _looks.size() || GetObject().Matrix() != _groupedFrame) GroupCoins();
  // Nothing here moves a camera, so each view is taken once for all the coins.
  _views.clear();
  for (const Camera* camera : Roster<Camera>::All()) _views.push_back(camera->GetView());
  for (CoinGroup& group : _groups) {
    group.isSeen = false;
    group.heldBy = {};
    if (group.ids.empty()) continue;  // every coin of it is switched off, or has left it
    for (const View& view : _views) {
      if (!view.frustum.Touches(group.bounds)) continue;
      group.isSeen = true;
      if (view.frustum.Holds(group.bounds)) group.heldBy = group.heldBy | view.layers;
    }
  }
  const auto isSeen = [&](const Renderer& look, const CoinGroup* group) {
    if (!look.IsActiveAndEnabled()) return false;
    const int layer = look.GetObject().Layer();
    if (group && group->heldBy.Has(layer)) return true;
    const Bounds bounds = look.WorldBounds();
    return std::ranges::any_of(_views, [&](const View& view) { return view.Sees(layer, bounds); });
  };
  // Only the coins of groups in sight and those looked at alone, in the order of the coins.
  const int count = std::min(GetMaxCoinsCount(), Count(_startAngles));
  _due.assign((count + 63) / 64, 0);
  const auto markDue = [&](int id) {
    if (id < count) _due[id / 64] |= uint64_t{1} << (id % 64);
  };
  for (const int id : _loners) markDue(id);
  for (const CoinGroup& group : _groups) {
    if (!group.isSeen) continue;
    for (const int id : group.ids) markDue(id);
  }
  for (int word = 0; word < Count(_due); ++word) {
    for (uint64_t bits = _due[word]; bits; bits &= bits - 1) {
      const int id = word * 64 + std::countr_zero(bits);
      // A group out of every view holds only coins that are, and one inside a view only coins
      // that it sees.
      const CoinGroup* group = _groupOf[id] >= 0 ? &_groups[_groupOf[id]] : nullptr;
      Object& coin = GetObject().Child(id);
      if (!coin.IsActiveSelf()) {
        // A coin that is switched on again says so, and is looked at from then on.
        const Coin* piece = coin.Get<Coin>();
        if (piece && piece->IsEnabled()) Park(id);
        continue;
      }
      // The spin only shows: a coin out of every view keeps still, and sparing it the turn
      // spares its trigger a move.
      const Renderer* look = _looks[id];
      if (!look || isSeen(*look, group))
        coin.SetRotation(AngleAxis(_startAngles[id] + _angleOffset, VEC_UP));
    }
  }
}

void CoinsManager::OnCoinMoved(int coinId) {
  if (!HasIndex(_groupOf, coinId)) return;
  if (_isParked[coinId]) {
    _isParked[coinId] = false;
    _loners.push_back(coinId);
    return;
  }
  if (_groupOf[coinId] < 0) return;
  RemoveFirst(_groups[_groupOf[coinId]].ids, coinId);
  _groupOf[coinId] = -1;
  _loners.push_back(coinId);
}

void CoinsManager::Park(int coinId) {
  if (_groupOf[coinId] >= 0) {
    RemoveFirst(_groups[_groupOf[coinId]].ids, coinId);
  } else {
    RemoveFirst(_loners, coinId);
  }
  _groupOf[coinId] = -1;
  _isParked[coinId] = true;
}

void CoinsManager::GroupCoins() {
  _groups.clear();
  _groupOf.assign(_looks.size(), -1);
  _isParked.assign(_looks.size(), false);
  _loners.clear();
  _groupedFrame = GetObject().Matrix();
  const auto gatherLoners = [&] {
    for (int id = 0; id < Count(_groupOf); ++id) {
      if (_groupOf[id] < 0) _loners.push_back(id);
    }
  };
  // A coin's turn would stretch it, so each is tested.
  if (!IsEvenlyScaled(GetObject())) return gatherLoners();

  // A coin turns about its own position, which keeps each corner of its box as far from there.
  std::vector<Bounds> reach(_looks.size());
  std::vector<int> ids;
  for (int id = 0; id < Count(_looks); ++id) {
    const Renderer* look = _looks[id];
    if (!look) continue;
    const Object& coin = look->GetObject();
    const Bounds bounds = look->WorldBounds();
    const Vec3 pivot = coin.Position();
    reach[id] = {pivot, Vec3(Length(bounds.center - pivot) + Length(bounds.extents) + TURN_SLACK)};
    ids.push_back(id);
  }
  std::vector<std::span<int>> parts;
  SplitByPlace(ids, reach, parts);
  for (const std::span<int> part : parts) {
    CoinGroup& group = _groups.emplace_back(CoinGroup{reach[part.front()]});
    for (const int id : part) {
      group.bounds.Encapsulate(reach[id]);
      group.ids.push_back(id);
      _groupOf[id] = Count(_groups) - 1;
    }
  }
  gatherLoners();
}

// The run

void CoinsManager::OnCoinCollected(int coinId) {
  ++_currentCoinCount;
  --_remainingCoins;
  const bool isInCombo = Time::Now() < _lastCollectedCoinTime + COMBO_DELAY;
  _coinsComboCount = isInCombo ? std::min(_coinsComboCount + 1, MAX_COMBO) : 0;
  _lastCollectedCoinTime = Time::Now();
  RefreshCoinDisplay();
  onCoinCollectedEvent.Raise();

  if (!isLevel) return;
  RecordFoundCoin(coinId);
  if (CanCollectZuzaviredTokens()) {
    gameSaveData().SubZuzaviredTokenRequiredCoinCount();
    UpdateTokenRequirement();
  }
}

void CoinsManager::RecordFoundCoin(int coinId) {
  // A coin made by CreateCoin lies past the end.
  if (!HasIndex(_saveString, coinId) || _saveString[coinId] != '0') return;
  _saveString[coinId] = '1';

  SaveGame& save = gameSaveData();
  // The clamp of the slot's setters would hand a level without a number level 1's record.
  if (!LevelRecord::IsKept()) return;
  const int levelSuffix = GameManager::GetNumberInCurrentLevelName();
  switch (CurrentLevelType()) {
    case LevelType::Hive: return save.SetHiveCoinString(_saveString);
    case LevelType::Mole: return save.SetMoleLevelCoinString(levelSuffix, _saveString);
    default: return save.SetLevelCoinString(levelSuffix, _saveString);
  }
}

void CoinsManager::SaveCoins() {
  OnGameCloseCancelled();
  gameSaveData().AddTotalCoinCount(GetUnbankedCoinCount() * (AdsManager::coinsDoubled ? 2 : 1));
  _currentCoinCount = 0;
  _restoredCoinCount = 0;
  AdsManager::coinsDoubled = false;
}

void CoinsManager::OnGameClose() {
  if (_coinsSavedByApplicationPause > 0) return;
  const int balanceBefore = GetTotalCoinCount();
  gameSaveData().AddTotalCoinCount(GetUnbankedCoinCount());
  _coinsSavedByApplicationPause = GetTotalCoinCount() - balanceBefore;
}

void CoinsManager::OnGameCloseCancelled() {
  gameSaveData().SubTotalCoinCount(std::exchange(_coinsSavedByApplicationPause, 0));
}

int CoinsManager::GetDisplayedCount() const {
  return _currentCoinCount + (CurrentLevelType() == LevelType::Hub ? GetTotalCoinCount() : 0);
}

bool CoinsManager::HasReachedMaxCoins() const {
  if (CurrentLevelType() == LevelType::Hive) return _currentCoinCount >= GetMaxCoinsCount();
  // By the name's last character, so never in a mole level.
  const std::string& scene = GameManager::GetCurrentLevelName();
  const int levelIndex = scene.empty() ? -1 : scene.back() - '1';
  if (isLevel && HasIndex(COINS_PER_LEVEL, levelIndex)) {
    return _currentCoinCount >= COINS_PER_LEVEL[levelIndex];
  }
  return CurrentLevelType() == LevelType::Hub && GetTotalCoinCount() >= SaveGame::MAX_COINS;
}

float CoinsManager::GetCoinSFXPitch() const {
  return BASE_PITCH + PITCH_PER_COMBO * _coinsComboCount;
}

// The save

int CoinsManager::GetTotalCoinCount() { return gameSaveData().GetSavedCoinBalance(); }

int CoinsManager::GetCoinsInLevel(LevelType levelType, int levelIndex) {
  switch (levelType) {
    case LevelType::Level: return COINS_PER_LEVEL.at(levelIndex);
    case LevelType::Hive: return COINS_IN_HIVE;
    case LevelType::Mole: return COINS_IN_MOLE_LEVELS;
    default: return 0;
  }
}

int CoinsManager::GetCollectedCoinsInLevel(int levelSuffix) {
  return CountCoinsInDataString(gameSaveData().GetLevelCoinString(levelSuffix));
}

int CoinsManager::GetCollectedCoinsInMoleLevel(int levelSuffix) {
  return CountCoinsInDataString(gameSaveData().GetMoleLevelCoinString(levelSuffix));
}

int CoinsManager::GetCollectedCoinsInHive() {
  return CountCoinsInDataString(gameSaveData().GetHiveCoinString());
}

int CoinsManager::CountCoinsInDataString(std::string_view data) {
  return std::ranges::count(data, '1');
}

std::string CoinsManager::GetFoundCoinsDataForCurrentLevel() {
  const SaveGame& save = gameSaveData();
  const int levelSuffix = GameManager::GetNumberInCurrentLevelName();
  switch (CurrentLevelType()) {
    case LevelType::Hive: return save.GetHiveCoinString();
    case LevelType::Mole: return save.GetMoleLevelCoinString(levelSuffix);
    default: return save.GetLevelCoinString(levelSuffix);
  }
}

// The scene's coins

void CoinsManager::CreateCoin(Vec3 position) {
  Instantiate(*coinTemplate, position, NO_ROTATION, &GetObject());
  ++_remainingCoins;
}

void CoinsManager::RemoveAllCoins(int preservedCoins) {
  for (int id = GetMaxCoinsCount() - 1; id >= preservedCoins; --id) Destroy(GetObject().Child(id));
  _remainingCoins = 0;
}

void CoinsManager::UpdateCoinsAnimation() {
  _startAngles.resize(GetMaxCoinsCount());
  for (float& angle : _startAngles) angle = Chance().Range(0.0f, 180.0f);
  _remainingCoins = std::ranges::count_if(GetObject().Children(), &Object::IsActiveSelf);
}

std::string CoinsManager::GetCollectedCoinsString() const {
  std::string collected;
  for (const Object* coin : GetObject().Children()) collected += coin->IsActiveSelf() ? '0' : '1';
  return collected;
}

void CoinsManager::SetCollectedCoins(std::string_view collectedCoins) {
  if (collectedCoins.empty()) return;
  _currentCoinCount = 0;
  for (int id = 0; id < std::min(Count(collectedCoins), GetMaxCoinsCount()); ++id) {
    if (collectedCoins[id] != '1') continue;
    GetObject().Child(id).SetActive(false);
    ++_currentCoinCount;
  }
  // These were banked when the run was left for the reload.
  _restoredCoinCount = _currentCoinCount;
  RefreshCoinDisplay();
}

void CoinsManager::RemoveCoinFromList(const Ref<Coin>& coin) {
  RemoveFirst(_activeCoinsObjects, coin);
}

const std::vector<Ref<Coin>>& CoinsManager::GetActiveCoins() {
  RemoveDead(_activeCoinsObjects);
  return _activeCoinsObjects;
}

// Tokens

bool CoinsManager::CanCollectZuzaviredTokens() { return !SaveManager::isPlayingOnSpeedrunSave; }

int CoinsManager::GetCoinRequirementForToken() {
  return CanCollectZuzaviredTokens() ? COINS_PER_TOKEN : std::numeric_limits<int>::max();
}

void CoinsManager::UpdateTokenRequirement() {
  if (!CanCollectZuzaviredTokens()) return;
  SaveGame& save = gameSaveData();
  int required = Clamp(save.GetZuzaviredTokenRequiredCoinCount(), 0, COINS_PER_TOKEN);
  // With a full purse the counter rests at 0, until a token is spent.
  if (required == 0 && save.GetZuzaviredTokenCount() < SaveGame::MAX_ZUZAVIRED_TOKENS) {
    OnTokenCollected();
    required = COINS_PER_TOKEN;
  }
  save.SetZuzaviredTokenRequiredCoinCount(required);
}

void CoinsManager::OnTokenCollected() {
  gameSaveData().AddZuzaviredTokens(1);
  if (!game) return;
  // A token that is due as the scene starts may come before the bear does.
  if (game->zuzaviredToken3D && localPlayer && Camera::Main()) {
    FlyToken(*game->zuzaviredToken3D, localPlayer->GetObject().Position(), *Camera::Main());
  }
  const int count = gameSaveData().GetZuzaviredTokenCount();
  game->ShowZuzaviredNotifcation(count - 1, count, TOKEN_FLIGHT_DURATION);
}

}  // namespace Qel
