// Plays dialogue and staged shots as a queue of steps, reached as `cinematicManager`. Meanwhile the
// HUD is hidden, gameplay hears no input and the game cannot be paused.
#pragma once

#include "engine/audio/Audio.h"
#include "game/camera/cinematic/Cinematic.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Button;
class CutsceneAnimationController;
class Text;

struct VoiceStyleData {
  static void Describe(Type<VoiceStyleData>& type);

  AudioEvent voiceSoundEvent;  // one blip
  int voiceFrequency = 2;      // letters to a blip
};

class CinematicManager : public QelBehaviour {
 public:
  using VoiceStyle = Qel::VoiceStyle;

  static void Describe(Type<CinematicManager>& type);
  void OnCreate() override;
  void OnFrame() override;

  static bool IsCinematicRunning() { return cinematicManager && cinematicManager->isRunning; }

  // Both starts replace what is playing, and are refused while the local player is dead.

  void StartCinematic(const Cinematic& cinematic, bool bypassPlayerDeath = false);
  /// Plays the caller's own list, not a copy of it. Only the last step's camera goes off at the
  /// end, so a queue keeps to one camera mode.
  void StartCinematicQueue(const CinematicQueue& cinematics);
  void NextCinematic();
  /// Harmless while idle.
  void EndCinematic();
  /// Shows the rest of the line at once.
  void SkipAnimation();
  /// 0 while idle.
  float GetCurrentCinematicDuration() const;

  /// Called once, when a cinematic next ends. It is stored at the end of the frame, so it may be
  /// set from within the previous one.
  void SetCallback(const CinematicEvent& newCallback);
  Routine SetCallbackDelayed(CinematicEvent newCallback);
  /// Called whenever a line has been typed out, until it is replaced.
  void SetDialogueEndCallBack(const CinematicEvent& newCallback) { onDialogueEnd = newCallback; }
  void SetVoice(VoiceStyle newVoiceStyle, bool isBabyVoice);

  /// Shows the skip button.
  void SetSkippableCutscene(CutsceneAnimationController& cutscene);
  void SkipCutscene();

  bool isRunning = false;
  /// Whether the player's camera takes over from the direction of the last shot.
  bool movePlayerCameraOnEnd = false;

 private:
  static bool CanStart(bool bypassPlayerDeath);
  void Play(const CinematicQueue& steps);
  void ShowCinematic(Cinematic step);
  void ClearTheStage();
  void ShowDialogue(const Cinematic& step);
  void AimCamera(const Cinematic& step);
  void ReleaseCamera();
  void ScheduleAdvance(const Cinematic& step);
  Routine TypeOut();
  void PlayBlip(const VoiceStyleData& voice, int characterCode);
  void FinishLine();

  Ref<Object> cinematicUI;
  Ref<Object> dialogueUI;
  Ref<Text> dialogueText;
  Ref<Object> characterNameUI;
  Ref<Text> characterNameText;
  Ref<Object> continuePrompt;  // shown while a press would advance
  Ref<Button> skipButton;
  std::vector<VoiceStyleData> voiceStyles;  // in the order of VoiceStyle
  AudioParam dialogSyllableParamName = "DIALOG_Syllable";
  AudioParam dialogPitchParam;
  AudioParam dialogIsBabyParam;
  int pitchRandomnessStatesCount = 20;
  float charsPerSecond = 50;

  CinematicQueue cinematicQueue;
  int currentCinematic = 0;
  Ref<CutsceneAnimationController> lastCutsceneController;
  int currentVoiceStyle = 0;  // an index into voiceStyles
  bool useBabyVoice = false;
  CameraMode lastUsedCameraMode = CameraMode::Free;
  float _stepStartTime = 0;
  CinematicEvent callback;
  CinematicEvent onDialogueEnd;
  RoutineHandle textAnimationRoutine;
  RoutineHandle nextCinematicWaitRoutine;
};

}  // namespace Qel
