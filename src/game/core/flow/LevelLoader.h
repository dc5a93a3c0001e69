// The one way to change scenes. In a room a request travels as a room property, so that the whole
// party loads in step; the load itself happens behind a card with a tip and a progress bar.
#pragma once

#include "engine/base/Event.h"
#include "engine/content/Scenes.h"
#include "engine/net/RoomListener.h"
#include "game/core/SingletonBehavior.h"

namespace Qel {

class Animator;
class Image;
class Text;

class LevelLoader : public SingletonBehavior<LevelLoader>, public IRoomListener {
 public:
  struct LevelLoadingData {
    /// From "hub;0;1;1;3". Empty when there are fewer than five fields.
    static std::optional<LevelLoadingData> Parse(std::string_view text);
    std::string ToString() const;

    std::string levelName;
    int targetSpawnerIndex = 0;
    bool useTransition = false;
    bool saveCoins = false;
    int newLevelLoadsCount = 0;
  };

  static void Describe(Type<LevelLoader>& type);

  /// Dropped while a load runs. Every client of a room may ask; only its authority is heard.
  static void LoadLevel(const std::string& level, int targetSpawnerIndex, bool useTransition,
                        bool saveCoins);

  static inline bool isLoading = false;
  static inline bool areInputBlocked = false;
  /// The scene is loaded and shown.
  static inline bool isLevelReadyToStart = false;

  // Each gives the scene's name.
  /// The card begins to close.
  static inline Event<const std::string&> OnLevelLoaderAnimationStart;
  /// The old scene is about to go.
  static inline Event<const std::string&> OnStartLoadLevel;
  /// A scene has replaced another, through this loader or not.
  static inline Event<const std::string&> OnLevelLoaded;

  void OnEnable() override;
  void OnStart() override { EnsureStarted(); }
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnJoinedRoom() override;
  void OnRoomPropertiesChanged(const Properties& changes) override;

 private:
  static void SetLevelLoadingRoomProperty(const LevelLoadingData& data);
  static void ApplyLevelDataChange(const std::string& text);
  static void ApplyLoadLevel(const LevelLoadingData& data);

  void EnsureStarted();
  Routine FadeOut();
  void ChangeLevel();
  Routine LoadTargetLevel();
  void OnSceneLoaded(const std::string& name, LoadMode mode);
  void OnLevelLoadedAndAdDisplayed();
  Routine FadeIn();

  std::string GetRandomLoadingTip() const;
  void EnableBlocker(bool block);
  void ResetProgressBar();
  void DisableRendering();

  static inline bool isInit = false;
  /// The number of the last applied load in this room.
  static inline int _levelLoadsCount = 0;

  Ref<Object> inputBlocker;
  Ref<Animator> transitionAnimator;
  Ref<Text> tipDisplay;
  Ref<Image> progressBar;
  int tipCount = 4;

  std::string _targetLevel;
  float _loadingProgress = 0;  // what the bar eases toward
  RoutineHandle _fadeIn;
};

}  // namespace Qel
