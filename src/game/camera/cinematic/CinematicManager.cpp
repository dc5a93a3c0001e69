/*
 * Plays a list of cinematic steps one after another. Play shows the first step; ShowCinematic
 * raises its event, clears other screens, aims the camera, starts the text and sets a timer if the
 * step has a length. NextCinematic, reached by a button or that timer, shows the following step or
 * calls EndCinematic, which gives the camera back and raises the callback. The typing routine runs
 * alongside and makes the voice blips. isRunning, currentCinematic and the shared queue tie these
 * together.
 */
#include "game/camera/cinematic/CinematicManager.h"

#include "engine/base/Lists.h"
#include "engine/base/Log.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Type.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CutsceneAnimationController.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/ui/UINavManager.h"
#include "game/cosmetics/studio/StudioManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/menus/hud/ZavoriTipsUI.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/sound/AudioManager.h"

namespace Qel {
namespace {

constexpr const char* HUD_RULE = "cinematic";
constexpr float DEAF_TIME = 0.1f;  // so that the press which began a step does not also end it
constexpr float LONGEST_TIMED_STEP = 1000;
constexpr int VOICE_SAMPLE_COUNT = 4;
constexpr int FALLING_LETTERS = 4;
constexpr float FALL_HEIGHT = 25;  // canvas units

/// The last byte of each UTF-8 character, which holds the low bits of its code.
std::vector<uint8_t> CharacterEndings(std::string_view text) {
  // Keeps one entry per character, so positions count characters and not bytes: "aé" is 61 C3 A9
  // in hexadecimal and gives 61, A9.
  std::vector<uint8_t> endings;
  for (const uint8_t byte : text) {
    const bool isContinuation = (byte & 0xC0) == 0x80;
    if (isContinuation && !endings.empty()) endings.pop_back();
    endings.push_back(byte);
  }
  return endings;
}

/// The letters beyond `front` are hidden, and those just before it grow and drop into place.
void RevealUpTo(Text& text, std::span<const TextCharacter> laidOut, int front) {
  const std::span<TextCharacter> shown = text.Characters();
  const int last = std::min(Count(shown), Count(laidOut)) - 1;
  // With `front` at 6, letters up to 2 are in place. Letter 4 is half size and 12.5 units up,
  // letter 6 is a point 25 units up, and letter 7 is hidden.
  const int settled = Clamp(front - FALLING_LETTERS, 0, last);
  for (int i = 0; i <= last; ++i) {
    const auto& home = laidOut[i].corners;
    const Vec3 centre = (home[0] + home[2]) / 2.0f;
    const float left = static_cast<float>(std::max(i - settled, 0)) / FALLING_LETTERS;
    for (size_t corner = 0; corner < home.size(); ++corner) {
      // Each corner is worked out from the stored layout and not from what is on show, or the
      // offsets would add up from frame to frame. A hidden letter has its corners on one point, so
      // it covers no area.
      shown[i].corners[corner] =
          i > front ? home[0] : Lerp(home[corner], centre, left) + VEC_UP * (FALL_HEIGHT * left);
    }
  }
}

}  // namespace

void VoiceStyleData::Describe(Type<VoiceStyleData>& type) {
  type.Field("voiceSoundEvent", &VoiceStyleData::voiceSoundEvent)
      .Field("voiceFrequency", &VoiceStyleData::voiceFrequency);
}

void CinematicManager::Describe(Type<CinematicManager>& type) {
  type.Field("cinematicUI", &CinematicManager::cinematicUI, Required)
      .Field("dialogueUI", &CinematicManager::dialogueUI, Required)
      .Field("dialogueText", &CinematicManager::dialogueText, Required)
      .Field("characterNameUI", &CinematicManager::characterNameUI, Required)
      .Field("characterNameText", &CinematicManager::characterNameText, Required)
      .Field("continuePrompt", &CinematicManager::continuePrompt, Required)
      .Field("skipButton", &CinematicManager::skipButton, Required)
      .Field("voiceStyles", &CinematicManager::voiceStyles, Required)
      .Field("dialogSyllableParamName", &CinematicManager::dialogSyllableParamName)
      .Field("dialogPitchParam", &CinematicManager::dialogPitchParam)
      .Field("dialogIsBabyParam", &CinematicManager::dialogIsBabyParam)
      .Field("pitchRandomnessStatesCount", &CinematicManager::pitchRandomnessStatesCount)
      .Field("charsPerSecond", &CinematicManager::charsPerSecond)
      .Operation("NextCinematic", &CinematicManager::NextCinematic)
      .Operation("EndCinematic", &CinematicManager::EndCinematic)
      .Operation("SkipCutscene", &CinematicManager::SkipCutscene);
}

void CinematicManager::OnCreate() {
  cinematicManager = this;
  skipButton->GetObject().SetActive(false);
}

void CinematicManager::OnFrame() {
  if (!isRunning) return;
  const bool canSkip =
      GetCurrentCinematicDuration() == 0 && Time::Now() - _stepStartTime >= DEAF_TIME;
  const bool animationRunning = textAnimationRoutine.IsRunning();
  continuePrompt->SetActive(canSkip && !animationRunning);
  // The first press completes the line and the next one moves on. Steps with a duration ignore
  // buttons.
  if (canSkip && QELInput::AnyButton()) animationRunning ? SkipAnimation() : NextCinematic();
}

bool CinematicManager::CanStart(bool bypassPlayerDeath) {
  return game && (bypassPlayerDeath || !localPlayer || !localPlayer->IsPlayerDead());
}

void CinematicManager::StartCinematic(const Cinematic& cinematic, bool bypassPlayerDeath) {
  if (CanStart(bypassPlayerDeath)) Play(std::vector{cinematic});
}

void CinematicManager::StartCinematicQueue(const CinematicQueue& cinematics) {
  // An empty list is refused here because Play takes the first step unchecked.
  if (!CanStart(false) || cinematics.Steps().empty()) return;
  // AimCamera will overwrite lastUsedCameraMode, so the camera it still names has to be let go
  // first.
  if (isRunning) ReleaseCamera();
  Play(cinematics);
}

void CinematicManager::Play(const CinematicQueue& steps) {
  cinematicQueue = steps;
  currentCinematic = 0;
  // A timer left from the cinematic before would otherwise push the new one on too early.
  nextCinematicWaitRoutine.Stop();
  textAnimationRoutine.Stop();
  ShowCinematic(cinematicQueue.Steps().front());
}

// The queue's owner may change its list at any time, so every step is looked up afresh.
void CinematicManager::NextCinematic() {
  textAnimationRoutine.Stop();
  const std::vector<Cinematic>& steps = cinematicQueue.Steps();
  // The index moves before the check, so passing the last step ends the cinematic, and so does a
  // list that its owner has shortened meanwhile.
  if (HasIndex(steps, ++currentCinematic)) {
    ShowCinematic(steps[currentCinematic]);
  } else {
    EndCinematic();
  }
}

void CinematicManager::EndCinematic() {
  // A second call finds isRunning already false and leaves, so one ending raises the callback
  // once.
  if (!std::exchange(isRunning, false)) return;
  if (game) game->SetRemovedPlayerUiRule(HUD_RULE, false);
  cinematicUI->SetActive(false);
  // The player's camera takes its aim from the present view, so this has to come before the staged
  // camera is released.
  if (movePlayerCameraOnEnd) cameraManager->ForceMovePlayerCam();
  ReleaseCamera();
  cinematicQueue = {};  // a new list: the owner keeps its own
  currentCinematic = 0;
  skipButton->GetObject().SetActive(false);
  // The callback is taken out before it runs, with the rest already reset, so it can start another
  // cinematic or leave a new callback without having it wiped.
  std::exchange(callback, CinematicEvent()).Raise();
}

float CinematicManager::GetCurrentCinematicDuration() const {
  const std::vector<Cinematic>& steps = cinematicQueue.Steps();
  // If the owner shortens the list below the current step, this gives 0, and a button can then end
  // the cinematic.
  return isRunning && HasIndex(steps, currentCinematic) ? steps[currentCinematic].duration : 0;
}

// The step is a copy, since its event may replace the queue.
void CinematicManager::ShowCinematic(Cinematic step) {
  step.onCinematicStart.Raise();
  // This runs before isRunning is set, because the cursor is hidden only when no cinematic was
  // running yet.
  ClearTheStage();
  isRunning = true;
  _stepStartTime = Time::Now();
  game->SetRemovedPlayerUiRule(HUD_RULE, true);
  cinematicUI->SetActive(true);
  AimCamera(step);
  ShowDialogue(step);
  ScheduleAdvance(step);
}

void CinematicManager::ClearTheStage() {
  if (StudioManager::isRunning && StudioManager::instance) StudioManager::instance->Exit();
  if (HubManager::instance) {
    HubManager::instance->CloseShop();
    HubManager::instance->ShowTutorialTip(0);
  }
  if (!isRunning && navManager) navManager->ShowCursor(false);
  if (ZavoriTipsUI::instance) ZavoriTipsUI::instance->DisableTipUI();
}

void CinematicManager::ShowDialogue(const Cinematic& step) {
  const bool hasText = !step.text.empty();
  dialogueUI->SetActive(hasText);
  characterNameUI->SetActive(hasText && !step.characterName.empty());
  continuePrompt->SetActive(false);
  LanguageManager::SetTextLocalized(*characterNameText, step.characterName);
  dialogueText->SetText(LanguageManager::GetRichText(step.text));
  SetVoice(step.voiceStyle, step.isBabyVoice);
  // TypeOut reads the text and the voice, so both are set by now. A step without text starts no
  // routine and so raises no onDialogueEnd.
  if (hasText) textAnimationRoutine = StartRoutine(TypeOut());
}

void CinematicManager::AimCamera(const Cinematic& step) {
  lastUsedCameraMode = step.cameraMode;
  if (step.cameraMode == CameraMode::Fixed) {
    cameraManager->EnableFixedCamera(true);
    cameraManager->SetFixedCameraPosition(step.position);
  } else if (step.cameraMode == CameraMode::Wait) {
    cameraManager->EnableCinematicCamera(true);
    cameraManager->SetCinematicCameraTransform(step.position, step.rotation);
    // The offset reaches the wait camera alone; a fixed shot keeps its lens.
    cameraManager->waitCamera->fieldOfView = CameraController::DEFAULT_FOV + step.fieldOfViewOffset;
  }
  // The shake comes after the switch, since a change of camera ends a shake. Both numbers have to
  // be above zero for one to start.
  if (step.cameraShakeAmplitude > FLOAT_EPSILON && step.cameraShakeDuration > FLOAT_EPSILON)
    cameraManager->ShakeScreen(step.cameraShakeAmplitude, step.cameraShakeDuration);
}

void CinematicManager::ReleaseCamera() {
  if (lastUsedCameraMode == CameraMode::Fixed) cameraManager->EnableFixedCamera(false);
  if (lastUsedCameraMode == CameraMode::Wait) cameraManager->EnableCinematicCamera(false);
}

void CinematicManager::ScheduleAdvance(const Cinematic& step) {
  // A duration of 3 gets a timer. At 0 the step waits for a button, and at 9999 it has neither, so
  // it stays until something calls NextCinematic or EndCinematic.
  if (step.duration <= FLOAT_EPSILON || step.duration >= LONGEST_TIMED_STEP) return;
  Log::Info("Getting ready to auto skip cinematic with content {0} and duration {1}!", step.text,
            step.duration);
  nextCinematicWaitRoutine = QELUtils::Invoke(*this, step.duration, [this] { NextCinematic(); });
}

Routine CinematicManager::TypeOut() {
  // The blips take their syllables from the line as written, markup and all.
  const std::vector<uint8_t> codes = CharacterEndings(dialogueText->GetText());
  const VoiceStyleData voice = voiceStyles.at(currentVoiceStyle);
  dialogueText->ForceLayout();
  const std::span<TextCharacter> characters = dialogueText->Characters();
  // RevealUpTo overwrites the corners in place, so the finished layout is copied before the first
  // letter moves.
  const std::vector<TextCharacter> laidOut(characters.begin(), characters.end());

  int nextBlip = 0;
  // The loop runs on past the last letter so that the falling ones land: with 10 letters,
  // `visible` has to reach 14.
  for (float visible = 0; visible < Count(laidOut) + FALLING_LETTERS;) {
    visible += Time::Delta() * charsPerSecond;
    const int front = CeilToInt(visible);
    // There is at most one blip a frame, and none once `front` is past the last letter. With a
    // voiceFrequency of 3 they take their codes from characters 0, 3, 6 and so on.
    if (nextBlip <= front && front < Count(laidOut)) {
      PlayBlip(voice, codes.at(nextBlip));
      nextBlip += voice.voiceFrequency;
    }
    RevealUpTo(*dialogueText, laidOut, front);
    co_await EndOfFrame();
  }
  FinishLine();
}

void CinematicManager::PlayBlip(const VoiceStyleData& voice, int characterCode) {
  SoundSourceInstance* blip = audioManager->Create2DSoundEvent(voice.voiceSoundEvent);
  if (!blip) return;
  // The letter picks the sound, so a line sounds the same each time: "a" is 97, which gives
  // syllable 1. With three pitch states, syllable 3 gets pitch 0; with none set, the pitch is the
  // syllable and nothing is divided by zero.
  const int syllable = characterCode % VOICE_SAMPLE_COUNT;
  const int pitch = pitchRandomnessStatesCount ? syllable % pitchRandomnessStatesCount : syllable;
  Audio::SetGlobalParam(dialogSyllableParamName, static_cast<float>(syllable));
  blip->SetParam(dialogPitchParam, static_cast<float>(pitch));
  blip->SetParam(dialogIsBabyParam, useBabyVoice ? 1 : 0);
}

void CinematicManager::SkipAnimation() {
  textAnimationRoutine.Stop();
  QELInput::SkipFrame();
  // A skipped line ends like one typed to the end: the letters are laid out in full and
  // onDialogueEnd is raised.
  FinishLine();
}

void CinematicManager::FinishLine() {
  dialogueText->ForceLayout();
  CinematicEvent(onDialogueEnd).Raise();  // a copy, since the callback may replace itself
}

void CinematicManager::SetCallback(const CinematicEvent& newCallback) {
  // The new callback takes effect at the end of the frame. If the running cinematic ends before
  // that, it raises the old one, and the new one stays for the next.
  StartRoutine(SetCallbackDelayed(newCallback));
}

// The event is passed by value because the routine outlives the call; a reference could dangle
// after the wait.
Routine CinematicManager::SetCallbackDelayed(CinematicEvent newCallback) {
  co_await EndOfFrame();
  callback = newCallback;
}

void CinematicManager::SetVoice(VoiceStyle newVoiceStyle, bool isBabyVoice) {
  // A style beyond the list takes the last entry, so style 14 with ten entries uses number 9.
  // TypeOut needs the list to hold at least one.
  currentVoiceStyle = Clamp(static_cast<int>(newVoiceStyle), 0, Count(voiceStyles) - 1);
  useBabyVoice = isBabyVoice;
}

void CinematicManager::SetSkippableCutscene(CutsceneAnimationController& cutscene) {
  lastCutsceneController = cutscene;
  skipButton->GetObject().SetActive(true);
}

void CinematicManager::SkipCutscene() {
  // The cutscene is forgotten before it is told to skip, so a second press does nothing and the
  // cutscene may register another in its place.
  CutsceneAnimationController* cutscene = std::exchange(lastCutsceneController, nullptr);
  if (!cutscene) return;
  skipButton->GetObject().SetActive(false);
  cutscene->SkipCutscene();
}

}  // namespace Qel
