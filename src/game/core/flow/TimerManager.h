// A play scene's two clocks: the level timer, which measures one attempt, and the speed-run timer,
// which runs across scenes and stands still while they load.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class Text;

class TimerManager : public QelBehaviour {
 public:
  static void Describe(Type<TimerManager>& type);
  void OnCreate() override { instance = this; }
  void OnStart() override;
  void OnFrame() override;

  /// "01:05", or "01:05.50".
  static std::string SecondToTime(float time, bool showMs = true);

  void StartTimer();
  void StopTimer();
  /// A locked timer neither starts nor can be set. Locking and unlocking both stop it.
  void LockTimer(bool newLockState);
  bool IsLocked() const { return isLocked; }
  bool IsTimerStarted() const { return timerStarted; }
  float GetTimer() const { return timer; }
  void SetTimer(float newTime);
  void SetCountDown(bool state) { countDown = state; }
  void SetAutoStart(bool state) { autoStart = state; }
  /// Back to the value at which it was last stopped, in this scene or an earlier one.
  void RestorePreviousTimer();
  void SaveRespawnCheckpointTime() { respawnCheckpointTime = timer; }
  /// It only ever shows where a timer makes sense.
  void ShowTimer(bool show);
  bool IsTimerDisplayed() const { return _isTimerDisplayed; }
  void UpdateTimerDisplay();

  void EndSpeedrunTimer();
  static void IncrementSpeedrunJumpInputCounter() { CountPress(speedrunJumpCounter); }
  static void IncrementSpeedrunAttackInputCounter() { CountPress(speedrunAttackCounter); }
  static void ResetSpeedrunModeData();

  static inline Ref<TimerManager> instance;
  static inline float speedrunTimer = 0;
  static inline bool speedrunFinished = false;
  static inline uint32_t speedrunJumpCounter = 0;
  static inline uint32_t speedrunAttackCounter = 0;

 private:
  static constexpr float SPAWNED_PLAYER_DURATION_THRESHOLD_FOR_AUTO_START = 0.5f;

  static bool IsSpeedrunUnderWay();
  static void CountPress(uint32_t& counter);
  bool ShouldTimerAutoStart() const;
  Routine RunLevelTimer();
  Routine RunSpeedrunTimer();
  void StartSpeedrunTimer();
  void UpdateSpeedrunInputCounter();

  static inline float _previousLevelTimer = 0;
  static inline float respawnCheckpointTime = 0;

  // The parent of each timer's text is its widget.
  Ref<Text> timerDisplay;
  Ref<Text> speedrunTimerDisplay;
  Ref<Text> speedrunInputCounter;

  float timer = 0;
  bool countDown = false;
  bool timerStarted = false;
  bool autoStart = true;
  bool isLocked = false;
  bool _isTimerDisplayed = true;
  RoutineHandle _levelRoutine;
  RoutineHandle _speedrunRoutine;
};

}  // namespace Qel
