// The hive: a long run through areas of which one is shown at a time, with checkpoints that a
// fallen bear comes back to. A respawn reloads the whole scene, so what the run has done so far
// waits in two statics and a `HiveSavedState` until the scene starts again.
#pragma once

#include <array>
#include <optional>

#include "game/core/SingletonBehavior.h"
#include "game/levels/hive/HiveSavedState.h"

namespace Qel {

class PlayerTrigger;
class PlayerZavoriController;
class Sticker;
class TeleportTrigger;
class TimeResultsUI;

class HiveManager : public SingletonBehavior<HiveManager> {
 public:
  static constexpr int MAX_REMEMBERED_STICKERS = 3;
  /// The checkpoint from which the backyard is shown before the bear is put in place.
  static constexpr int BACKYARD_CHECKPOINT = 5;
  static constexpr int BACKYARD_AREA = 2;
  static constexpr int FACTORY_AREA = 1;
  static constexpr int SPHERE_AREA = 3;

  static void Describe(Type<HiveManager>& type);
  void OnStart() override;
  void OnFrame() override;

  // Areas and checkpoints

  void LoadArea(int newArea);
  int GetCurrentLoadedArea() const { return _currentLoadedArea; }
  void EnableFactoryFog(bool enable);
  /// Only ever moves on.
  void SetCheckpoint(int newCheckpoint);
  int GetCurrentCheckpoint() const { return _currentCheckpoint; }
  /// Puts the local bear back at the furthest checkpoint reached.
  void LoadCheckpoint();
  void RemoveSkipCollider(int index);

  const std::vector<Ref<Sticker>>& GetLevelStickers() const { return levelStickers; }

  // The end of the hive

  void OnFinalBossBeaten();
  void StartEndingScene();
  void StartCredits();
  bool IsZavoriActive() const;
  void ActivateZavori();
  PlayerZavoriController* GetZavoriCharacter() const { return zavoriCharacter; }

  /// The run kept for the next reload; forgotten by a restart, by the way home and by any other
  /// scene that loads.
  static inline std::optional<HiveSavedState> savedState;
  /// The checkpoint that the next start of the hive restores; 0 for none.
  static inline int targetRespawnCheckpoint = 0;

  /// Called for every scene that replaces another: the run ends when the hive is left.
  static void OnSceneLoaded(const std::string& sceneName);

 private:
  static constexpr float FINAL_TIMER_DURATION = 9;  // seconds on screen
  static constexpr float ENDING_PAUSE_BLOCK = 3;    // seconds
  static constexpr float CREDITS_DELAY = 2;         // seconds
  // Where the distant scenery's model stands for each area, so that the sky fits the place.
  static constexpr std::array<Vec3, 4> SKYBOX_POSITION_OFFSETS{Vec3(0, 0, 0), Vec3(500, -10, 0),
                                                               Vec3(500, -100, 500), Vec3(0, 0, 0)};

  void HideFinalTimer();
  Routine LoadCreditsAfterDelay();

  std::vector<Ref<Object>> areas;
  std::vector<Ref<Object>> antiSkipColliders;
  /// Entry n - 1 belongs to checkpoint n.
  std::vector<Ref<PlayerTrigger>> checkpointEntrances;
  std::vector<Ref<Sticker>> levelStickers;
  Ref<PlayerZavoriController> zavoriCharacter;
  Ref<TeleportTrigger> endingTeleporter;
  Ref<Object> endingUITransition;
  Ref<TimeResultsUI> finalTimerScreen;

  int _currentLoadedArea = -1;
  int _currentCheckpoint = 0;
  bool _isFinalTimerDisplayed = false;
};

}  // namespace Qel
