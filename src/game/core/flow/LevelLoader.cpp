#include "game/core/flow/LevelLoader.h"

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/net/Net.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/ui/UINavManager.h"
#include "game/cosmetics/studio/StudioManager.h"
#include "game/levels/hive/HiveManager.h"
#include "game/online/session/QELNetUtils.h"
#include "game/online/session/QELSessionManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/player/travel/PlayerSpawner.h"
#include "game/services/AdsManager.h"

namespace Qel {
namespace {

constexpr int SPLASH_BUILD_INDEX = 1;
constexpr float CARD_CLOSING_TIME = 0.5f;
constexpr float CARD_OPENING_TIME = 0.75f;
// Seconds that the card may stay shut while what the new scene's first picture needs is made, so
// that a driver that is slower than any seen yet cannot hold the game behind it.
constexpr float LONGEST_PREPARATION = 10;
constexpr const char* LEVEL_PROPERTY = QELSessionManager::ROOM_PROPERTY_LEVEL_LOADING_DATA;
// More loads than a party could make in days of play. A count that leaps further would stop every
// later load, since each must count above the last.
constexpr int64_t LONGEST_LOAD_COUNT_LEAP = 1'000'000;

/// The scenes up to the splash hold what the whole game shares and are made once, at launch: a
/// load of one, which only a peer's word could ask for, would make a second of every manager.
bool IsLaunchScene(const std::string& name) {
  const int index = IndexOf(Scenes::Names(), name);
  return index >= 0 && index <= SPLASH_BUILD_INDEX;
}

}  // namespace

auto LevelLoader::LevelLoadingData::Parse(std::string_view text)
    -> std::optional<LevelLoadingData> {
  const std::vector<std::string> fields = Split(text, ';');
  if (fields.size() < 5) return std::nullopt;
  return LevelLoadingData{fields[0], ParseInt(fields[1]).value_or(0), fields[2] != "0",
                          fields[3] != "0", ParseInt(fields[4]).value_or(0)};
}

std::string LevelLoader::LevelLoadingData::ToString() const {
  return fmt::format("{};{};{:d};{:d};{}", levelName, targetSpawnerIndex, useTransition, saveCoins,
                     newLevelLoadsCount);
}

void LevelLoader::Describe(Type<LevelLoader>& type) {
  type.Field("inputBlocker", &LevelLoader::inputBlocker, Required)
      .Field("transitionAnimator", &LevelLoader::transitionAnimator, Required)
      .Field("tipDisplay", &LevelLoader::tipDisplay, Required)
      .Field("progressBar", &LevelLoader::progressBar, Required)
      .Field("tipCount", &LevelLoader::tipCount);
}

void LevelLoader::OnEnable() { Scenes::OnLoaded.Subscribe(this, &LevelLoader::OnSceneLoaded); }
void LevelLoader::OnDisable() { Scenes::OnLoaded.Unsubscribe(this); }

void LevelLoader::OnDestroy() {
  const bool wasTheLoader = instance == this;
  SingletonBehavior::OnDestroy();
  if (Graphics::Exists()) Graphics::SetWorldCovered(false);
  Net::RemoveListener(*this);
  isInit = false;
  // With the loader gone no level is shown or loading; a game started later in this process
  // would otherwise see the last one's level as ready and ask for a load before it can be heard.
  if (!wasTheLoader) return;
  isLoading = false;
  areInputBlocked = false;
  isLevelReadyToStart = false;
}

void LevelLoader::EnsureStarted() {
  if (std::exchange(isInit, true)) return;
  Net::AddListener(*this);
  areInputBlocked = false;
  if (Scenes::Active().BuildIndex() == SPLASH_BUILD_INDEX) {
    DisableRendering();
  } else {
    _fadeIn = StartRoutine(FadeIn());
  }
  isLevelReadyToStart = true;
}

void LevelLoader::OnFrame() {
  if (!isLoading) return;
  progressBar->SetFillAmount(
      Lerp(progressBar->FillAmount(), _loadingProgress, Time::RealDelta() * 8));
}

void LevelLoader::LoadLevel(const std::string& level, int targetSpawnerIndex, bool useTransition,
                            bool saveCoins) {
  if (isLoading) return;
  // The count may have come from a peer, so it could be the largest there is.
  const int nextCount = _levelLoadsCount + (_levelLoadsCount < std::numeric_limits<int>::max());
  const LevelLoadingData data{level, targetSpawnerIndex, useTransition, saveCoins, nextCount};
  Net::IsInRoom() ? SetLevelLoadingRoomProperty(data) : ApplyLoadLevel(data);
}

void LevelLoader::SetLevelLoadingRoomProperty(const LevelLoadingData& data) {
  if (!QELNetUtils::IsFirstReachableRoomAuthority()) return;
  Net::CurrentRoom()->SetProperties({{LEVEL_PROPERTY, data.ToString()}});
}

void LevelLoader::OnJoinedRoom() {
  _levelLoadsCount = 0;
  if (Net::IsMaster()) {
    SetLevelLoadingRoomProperty({.levelName = Scenes::Active().Name()});
  } else {
    OnRoomPropertiesChanged(Net::CurrentRoom()->GetProperties());
  }
}

void LevelLoader::OnRoomPropertiesChanged(const Properties& changes) {
  if (const auto text = changes.Get<std::string>(LEVEL_PROPERTY)) ApplyLevelDataChange(*text);
}

void LevelLoader::ApplyLevelDataChange(const std::string& text) {
  Log::Info("Level loading data changed: {}", text);
  if (const auto data = LevelLoadingData::Parse(text)) ApplyLoadLevel(*data);
}

void LevelLoader::ApplyLoadLevel(const LevelLoadingData& data) {
  if (!instance) return;
  instance->EnsureStarted();
  if (_levelLoadsCount >= data.newLevelLoadsCount) return;
  if (IsLaunchScene(data.levelName)) {
    return Log::Warning("Ignored a load of {}, which is made once at launch", data.levelName);
  }
  if (int64_t{data.newLevelLoadsCount} - _levelLoadsCount > LONGEST_LOAD_COUNT_LEAP) {
    return Log::Warning("Ignored a load of {} that counts {} loads on", data.levelName,
                        int64_t{data.newLevelLoadsCount} - _levelLoadsCount);
  }
  _levelLoadsCount = data.newLevelLoadsCount;

  // What the others send from now on is meant for the new scene.
  Net::SetDispatchPaused(true);
  instance->_targetLevel = data.levelName;
  PlayerSpawner::targetSpawnerIndex = data.targetSpawnerIndex;
  StudioManager::TryForceCloseStudio();
  if (data.saveCoins && CoinsManager::instance) CoinsManager::instance->SaveCoins();
  SaveManager::SaveFileToDisk();

  isLoading = true;
  // The card takes a while to close, time enough to work out the new scene's objects beside it.
  Scenes::ExpandAhead(data.levelName);
  // The tail of the last load would otherwise hide the card and end this load early.
  instance->_fadeIn.Stop();
  if (data.useTransition) {
    instance->StartRoutine(instance->FadeOut());
  } else {
    instance->ChangeLevel();
  }
}

Routine LevelLoader::FadeOut() {
  OnLevelLoaderAnimationStart.Raise(_targetLevel);
  transitionAnimator->GetObject().SetActive(true);
  tipDisplay->SetText(LanguageManager::GetText(GetRandomLoadingTip()));
  transitionAnimator->SetBool("toggle", true);
  ResetProgressBar();
  EnableBlocker(true);
  GameManager::canPause = false;
  co_await RealSeconds(CARD_CLOSING_TIME);

  for (float volume = 1; volume >= 0;) {
    co_await EndOfFrame();
    volume -= Time::RealDelta();
    Audio::SetListenerVolume(Clamp01(volume));
  }
  if (!QELSessionManager::IsOnline()) Time::SetScale(0);
  // The card now hides the world, which need not be drawn beneath it.
  Graphics::SetWorldCovered(true);
  ChangeLevel();
}

void LevelLoader::ChangeLevel() {
  isLevelReadyToStart = false;
  StartRoutine(LoadTargetLevel());
}

Routine LevelLoader::LoadTargetLevel() {
  if (localPlayer) localPlayer->SetActive(false);
  OnStartLoadLevel.Raise(_targetLevel);
  co_await NextFrame();

  // Behind the card the scene that is going need not be kept while the next is built.
  const std::shared_ptr<SceneOperation> load = Graphics::IsWorldCovered()
                                                   ? Scenes::LoadUnseen(_targetLevel)
                                                   : Scenes::LoadAsync(_targetLevel);
  if (!load) {
    Log::Warning("There is no scene \"{}\"; staying in this one", _targetLevel);
    Net::SetDispatchPaused(false);
    OnLevelLoadedAndAdDisplayed();
    // Whoever asked for the load may have frozen the whole party.
    if (game) {
      for (PlayerBearController* player : game->GetAllPlayerCharacters()) player->SetActive(true);
    }
    co_return;
  }
  load->allowActivation = false;
  ResetProgressBar();

  while (load->progress < SceneOperation::READY) {
    // The bar creeps on unevenly even when the load stalls.
    const float creep = Time::RealDelta() * 0.08f * PerlinNoise(Time::Real(), Time::Real());
    _loadingProgress = std::min(std::max(_loadingProgress + creep, load->progress), 0.95f);
    co_await NextFrame();
  }
  _loadingProgress = 1;
  co_await NextFrame();

  progressBar->SetFillAmount(1);
  load->allowActivation = true;
  Net::SetDispatchPaused(false);
}

void LevelLoader::OnSceneLoaded(const std::string& name, LoadMode mode) {
  if (mode == LoadMode::Additive) return;
  EnsureStarted();
  HiveManager::OnSceneLoaded(name);
  OnLevelLoaded.Raise(name);
  AdsManager::TryDisplayInterstitial([self = Ref(this)] { self->OnLevelLoadedAndAdDisplayed(); });
}

void LevelLoader::OnLevelLoadedAndAdDisplayed() {
  if (transitionAnimator->GetObject().IsActiveSelf()) {
    _fadeIn.Stop();
    _fadeIn = StartRoutine(FadeIn());
  } else {
    isLoading = false;
    EnableBlocker(false);
    Time::SetScale(1);
    // As at the card's end: a wipe, cutscene or window of the scene just left may have held pausing
    // off, and it is gone before it could let go.
    GameManager::canPause = true;
  }
  if (localPlayer) localPlayer->SetActive(true);
  isLevelReadyToStart = true;
}

Routine LevelLoader::FadeIn() {
  EnableBlocker(true);
  Audio::SetListenerVolume(1);
  GameManager::canPause = false;
  // The card is still shut while the new scene's scenery comes to rest and is merged, so that the
  // world's first picture costs no more draws than any other, and while what that picture needs is
  // compiled and uploaded, a little each frame so that the card goes on moving: the picture then
  // comes at once when the card opens.
  Graphics::PrepareWorld();
  for (int frame = 0; frame < Renderer::SETTLING_FRAMES; ++frame) co_await NextFrame();
  Graphics::PrepareWorld();  // the merged scenery too
  for (const float end = Time::Real() + LONGEST_PREPARATION;
       !Graphics::IsWorldPrepared() && Time::Real() < end;) {
    co_await NextFrame();
  }
  Graphics::SetWorldCovered(false);
  co_await NextFrame();

  transitionAnimator->SetBool("toggle", false);
  Time::SetScale(1);
  co_await RealSeconds(CARD_OPENING_TIME);

  EnableBlocker(false);
  isLoading = false;
  co_await RealSeconds(CARD_OPENING_TIME);

  GameManager::canPause = true;
  DisableRendering();
}

std::string LevelLoader::GetRandomLoadingTip() const {
  return fmt::format("loading_{:02}", Random().Range(1, tipCount + 1));
}

void LevelLoader::EnableBlocker(bool block) {
  areInputBlocked = block;
  inputBlocker->SetActive(block);
  if (!block) return;
  QELInput::ResetAllInputs();
  if (navManager) navManager->SetSelectedObject(nullptr, true);
}

void LevelLoader::ResetProgressBar() {
  progressBar->SetFillAmount(0);
  _loadingProgress = 0;
}

void LevelLoader::DisableRendering() {
  isLoading = false;
  transitionAnimator->GetObject().SetActive(false);
}

}  // namespace Qel
