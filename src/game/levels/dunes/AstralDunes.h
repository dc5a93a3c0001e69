// The astral dunes: groups of things that grow into sight or shrink away, and runes that light up,
// as the party works its way through. What is shown is kept in two room values, one bit for each
// group and each rune, so that everyone sees the same and a late joiner finds it as it stands.
#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/base/Event.h"
#include "engine/world/Routine.h"
#include "game/online/session/QelNetBehaviour.h"

namespace Qel {

class AstralDunesGroup;
class AstralDunesRuneActivator;
class CutsceneAnimationController;

class AstralDunesManager : public QelNetBehaviour {
 public:
  static constexpr const char* ROOM_PROPERTY_ASTRAL_GROUPS_STATE = "AstralGroups";
  static constexpr const char* ROOM_PROPERTY_ASTRAL_RUNES_STATE = "AstralRunes";

  static void Describe(Type<AstralDunesManager>& type);
  static AstralDunesManager* Instance() { return instance; }

  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;
  void OnRoomPropertiesChanged(const Properties& changes) override;

  /// Asks the room to show or hide a listed group; nothing changes here until the room says so.
  void UpdateGroupState(const AstralDunesGroup& group, bool newState);
  void UpdateRuneState(const AstralDunesRuneActivator& rune, bool newState);
  int TargetGroupsState() const { return _targetGroupsState; }
  int TargetRunesState() const { return _targetRunesState; }

 protected:
  void OnNetworkStart() override;

 private:
  static constexpr int MAX_ENTRIES = 32;  // bits in a room value

  void OnRoomPropertiesUpdate(const Properties& changes);
  void ApplyGroupsState(int state);
  void ApplyRunesState(int state);
  int InitialGroupsState() const;
  int InitialRunesState() const;

  static inline Ref<AstralDunesManager> instance;

  int _targetGroupsState = 0;
  int _targetRunesState = 0;
  bool _shouldUpdateState = false;
  std::vector<Ref<AstralDunesGroup>> groups;
  std::vector<Ref<AstralDunesRuneActivator>> runesActivators;
};

class AstralDunesGroup : public QelBehaviour {
 public:
  static void Describe(Type<AstralDunesGroup>& type);
  void OnCreate() override;
  void OnStart() override;

  void RequestGroupStateUpdate(bool active);
  void SetGroupActive(bool active);
  /// Shown or hidden at once, leaving what it is meant to be alone.
  void ApplyGroupActiveInstant(bool active);
  bool IsGroupActive() const { return isGroupActive; }
  /// As the scene has it, before anyone changed it.
  bool IsActiveInSceneData() const { return _isActiveInSceneData; }
  float RevealT() const { return _revealT; }

  Event<bool> OnGroupUpdateRequested;

 private:
  static constexpr float GIZMOS_BOUNDS_GROW_SIZE = 10;  // of the editor's outline only

  Routine Reveal(bool active);
  void UpdateObjectsRevealT(float t);

  bool isGroupActive = false;
  std::vector<Ref<Object>> objectsToReveal;
  float revealDelay = 0;                 // seconds
  float revealAnimationDuration = 0.5f;  // seconds
  RoutineHandle _revealRoutine;
  float _revealT = 0;
  bool _isActiveInSceneData = false;
};

class AstralDunesRuneActivator : public QelBehaviour {
 public:
  static void Describe(Type<AstralDunesRuneActivator>& type);
  void OnCreate() override;
  void OnStart() override;

  void RequestRuneStateUpdate(bool active);
  void SetRuneActive(bool active);
  bool IsRuneActive() const { return isRuneActive; }
  bool IsActiveInSceneData() const { return _isActiveInSceneData; }

  Event<bool> OnRuneUpdateRequested;

 private:
  void ApplyRune() const;

  bool isRuneActive = false;
  std::vector<Ref<Object>> runeOnObjects, runeOffObjects;
  bool _isActiveInSceneData = false;
};

/// Opens the pyramid's top once its puzzle is solved: the whirlpool inside comes on, and the
/// opening plays.
class PyramidTopPuzzle : public Component {
 public:
  static void Describe(Type<PyramidTopPuzzle>& type);
  void OnPuzzleSolved();
  bool IsTopOpened() const { return _isTopOpened; }

 private:
  Ref<CutsceneAnimationController> pyramidOpenCutscene;
  Ref<Object> whirlpool;
  bool _isTopOpened = false;
};

/// The sounds of the opening, called from its clip.
class PyramidSoundSource : public QelBehaviour {
 public:
  static void Describe(Type<PyramidSoundSource>& type);
  void OnPyramidOpenStart();
  void OnPyramidOpenStop();

 private:
  AudioEvent pyramidOpenStartSoundEvent, pyramidOpenStoptSoundEvent;
};

}  // namespace Qel
