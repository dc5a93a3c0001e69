/*
 * Runs both clocks as routines that add up frame time, and formats their texts. OnFrame watches
 * for the player's first movement and calls StartTimer, which sets the level clock going and, if
 * the speed-run clock still stands at 0, that one too. In later scenes OnStart resumes the speed
 * run instead. What must outlive a scene is static: the speed-run figures, the last stopped time
 * and the checkpoint time. A loop is ended by its flag, which it reads once a frame.
 */
#include "game/core/flow/TimerManager.h"

#include <array>
#include <charconv>

#include "engine/base/Strings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/save/SaveManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/levels/CreditsManager.h"
#include "game/levels/hub/ClimbChallengeController.h"
#include "game/levels/missions/MissionManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/player/travel/PlayerSpawner.h"

namespace Qel {

using LevelType = GameManager::LevelType;

void TimerManager::Describe(Type<TimerManager>& type) {
  type.Field("timerDisplay", &TimerManager::timerDisplay, Required)
      .Field("speedrunTimerDisplay", &TimerManager::speedrunTimerDisplay, Required)
      .Field("speedrunInputCounter", &TimerManager::speedrunInputCounter, Required)
      .Operation("StartTimer", &TimerManager::StartTimer)
      .Operation("StopTimer", &TimerManager::StopTimer)
      .Operation("LockTimer", &TimerManager::LockTimer);
}

std::string TimerManager::SecondToTime(float time, bool showMs) {
  // A countdown may run below zero, and then reads 00:00.00.
  time = std::max(time, 0.0f);
  const int seconds = FloorToInt(time);
  // A best time comes back from the save as whole hundredths over 100, which single precision
  // holds a hair below the mark (71.10 as 71.0999985); without the allowance it would read 71.09.
  constexpr float ALLOWANCE = 0.01f;  // of a hundredth
  // The cap keeps the allowance from making a third digit: 59.99995 gives 99.995 + 0.01, which
  // would floor to 100, and shows as 59.99.
  const int hundredths = std::min(FloorToInt((time - std::floor(time)) * 100 + ALLOWANCE), 99);
  // Written by hand: the running timer shows a new one every frame.
  std::array<char, 32> text{};
  char* at = text.data();
  const auto put = [&](int value) {  // at least two digits
    if (value >= 0 && value < 10) *at++ = '0';
    at = std::to_chars(at, text.data() + text.size(), value).ptr;
  };
  // Minutes are not split into hours: 3725 seconds read 62:05. Even the largest int of seconds
  // fits the buffer.
  put(seconds / 60);
  *at++ = ':';
  put(seconds % 60);
  if (showMs) {
    *at++ = '.';
    put(hundredths);
  }
  return {text.data(), at};
}

void TimerManager::OnStart() {
  speedrunTimerDisplay->GetObject().Parent()->SetActive(IsSpeedrunUnderWay());
  if (IsSpeedrunUnderWay()) {
    speedrunTimerDisplay->SetText(SecondToTime(speedrunTimer));
    isLocked = false;
    // A value other than 0 means that the run began in an earlier scene, so it goes on without
    // waiting for the player to move. A fresh run waits for StartTimer.
    if (speedrunTimer != 0) StartSpeedrunTimer();
    UpdateSpeedrunInputCounter();
  }
  if (respawnCheckpointTime != 0 && game->levelType == LevelType::Hive) {
    // Taken out as it is used, so one saved checkpoint time serves a single start. In other kinds
    // of level it stays stored.
    timer = std::exchange(respawnCheckpointTime, 0);
    UpdateTimerDisplay();
  }
}

void TimerManager::OnFrame() {
  if (!timerStarted && ShouldTimerAutoStart()) StartTimer();
}

bool TimerManager::ShouldTimerAutoStart() const {
  if (!autoStart || isLocked || !localPlayer || CinematicManager::IsCinematicRunning())
    return false;
  if (PlayerSpawner::GetTimeSincePlayerSpawned() < SPAWNED_PLAYER_DURATION_THRESHOLD_FOR_AUTO_START)
    return false;
  // A mole level starts its clock without any movement. Elsewhere the player has to move or sit in
  // a vehicle.
  return game->levelType == LevelType::Mole || localPlayer->IsInVehicle() ||
         !QELUtils::IsNearZero(localPlayer->GetCurrentVelocity());
}

void TimerManager::StartTimer() {
  timerStarted = true;
  GameManager::levelRestarted = false;
  // After a stop and a start within one frame the old routine is still waiting, and will find
  // timerStarted true again and carry on. A second one beside it would count each frame twice.
  if (!_levelRoutine.IsRunning()) _levelRoutine = StartRoutine(RunLevelTimer());
  if (speedrunTimer == 0) StartSpeedrunTimer();
}

Routine TimerManager::RunLevelTimer() {
  while (timerStarted) {
    timer += countDown ? -Time::Delta() : Time::Delta();
    UpdateTimerDisplay();
    co_await NextFrame();
  }
}

// On its own this is no lasting stop: with autoStart on and the timer unlocked, OnFrame starts it
// again as soon as the player moves. LockTimer(true) keeps it stopped.
void TimerManager::StopTimer() {
  timerStarted = false;
  // Each stop overwrites this, including the one made by unlocking.
  _previousLevelTimer = timer;
}

void TimerManager::LockTimer(bool newLockState) {
  StopTimer();
  isLocked = newLockState;
}

void TimerManager::SetTimer(float newTime) {
  if (isLocked) return;
  timer = newTime;
  UpdateTimerDisplay();
}

void TimerManager::RestorePreviousTimer() {
  timer = _previousLevelTimer;
  UpdateTimerDisplay();
}

void TimerManager::ShowTimer(bool show) {
  const LevelType type = game->levelType;
  const bool isTimed = type == LevelType::Level || type == LevelType::Hive ||
                       type == LevelType::Mole ||
                       (type == LevelType::Hub && ClimbChallengeController::IsActive());
  // A mission that needs the timer overrides a request to hide it, but not the limit to timed
  // places.
  _isTimerDisplayed = isTimed && (show || MissionManager::MissionRequiresTimer());
  timerDisplay->GetObject().Parent()->SetActive(_isTimerDisplayed);
}

void TimerManager::UpdateTimerDisplay() { timerDisplay->SetText(SecondToTime(timer)); }

bool TimerManager::IsSpeedrunUnderWay() {
  return SaveManager::isPlayingOnSpeedrunSave && !speedrunFinished;
}

void TimerManager::StartSpeedrunTimer() {
  if (!_speedrunRoutine.IsRunning()) _speedrunRoutine = StartRoutine(RunSpeedrunTimer());
}

Routine TimerManager::RunSpeedrunTimer() {
  while (!speedrunFinished) {
    if (!LevelLoader::isLoading) {
      speedrunTimer += Time::Delta();
      if (IsSpeedrunUnderWay()) speedrunTimerDisplay->SetText(SecondToTime(speedrunTimer));
    }
    co_await NextFrame();
  }
}

void TimerManager::EndSpeedrunTimer() {
  if (!SaveManager::isPlayingOnSpeedrunSave || game->levelType != LevelType::Hive) return;
  // Ends the loop of RunSpeedrunTimer at its next pass, and stops the input counter from being
  // updated.
  speedrunFinished = true;
  speedrunTimerDisplay->GetObject().SetActive(false);
  CreditsManager::displaySpeedrunTime = true;
}

void TimerManager::ResetSpeedrunModeData() {
  speedrunFinished = false;
  speedrunJumpCounter = speedrunAttackCounter = 0;
  speedrunTimer = 0;
}

void TimerManager::CountPress(uint32_t& counter) {
  ++counter;
  // The count is static and goes up even when no timer exists to show it.
  if (instance) instance->UpdateSpeedrunInputCounter();
}

void TimerManager::UpdateSpeedrunInputCounter() {
  if (!IsSpeedrunUnderWay()) return;
  std::string text = LanguageManager::GetTextWithInputs(
      "ui_speedrun_counter", QELInput::HasGamepad(QELInput::GetCurrentInputMode()));
  text = ReplaceAll(text, "{jumpCount}", std::to_string(speedrunJumpCounter));
  speedrunInputCounter->SetText(
      ReplaceAll(text, "{attackCount}", std::to_string(speedrunAttackCounter)));

  Object& counter = speedrunInputCounter->GetObject();
  // Quick presses would otherwise pile up tweens on the same scale. Each press restarts the bounce
  // from 0.8.
  Tweens::Kill(counter);
  Tweens::Scale(counter, VEC_ONE, 1).From({1, 0.8f, 1}).SetEase(Ease::OutElastic).InRealTime();
}

}  // namespace Qel
