/*
 * Runs two flows that share one selected costume: the choice at the door, which stores a costume
 * for the entrance cutscene to start its music, and the pages, where a change of costume swaps
 * page, cover, discs and music at once. Both open the same canvas, hide the local bear and take
 * away part of the HUD, and each must undo this when it closes. The hidden bear is kept in
 * _hiddenBear between the two steps, because localPlayer can't be used to find it again.
 */
#include "game/levels/hub/DjAreaManager.h"

#include <algorithm>

#include "engine/base/Node.h"
#include "engine/content/Settings.h"
#include "engine/platform/Desktop.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicTrigger.h"
#include "game/camera/cinematic/CutsceneAnimationController.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/SaveManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/ui/UINavManager.h"
#include "game/core/ui/UIWindow.h"
#include "game/cosmetics/studio/LootboxManager.h"
#include "game/cosmetics/studio/StudioManager.h"
#include "game/creatures/npcs/NPC.h"
#include "game/levels/hub/SpeakerAnimation.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"

namespace Qel {
namespace {

using RavoCostume = DjAreaManager::RavoCostume;

int Index(RavoCostume costume) { return static_cast<int>(costume); }
RavoCostume Costume(int index) { return static_cast<RavoCostume>(index); }

// A missing window is passed over, so callers needn't test an optional one.
void ShowWindow(UIWindow* window, bool show) {
  if (window) window->ShowWindow(show);
}

}  // namespace

void DjAreaManager::RavoBearData::Describe(Type<RavoBearData>& type) {
  using Self = RavoBearData;
  type.Field("name", &Self::name)
      .Field("albumCover", &Self::albumCover)
      .Field("coverMaterial", &Self::coverMaterial, Required)
      .Field("cameraAnchor", &Self::cameraAnchor, Required)
      .Field("descriptionPageUI", &Self::descriptionPageUI)
      .Field("musicVideoLink", &Self::musicVideoLink)
      .Field("musicLoopStart", &Self::musicLoopStart)
      .Field("musicLoopStop", &Self::musicLoopStop)
      .Field("musicBpm", &Self::musicBpm)
      .Field("musicStartOffset", &Self::musicStartOffset)
      .Field("lightsColor", &Self::lightsColor);
}

void DjAreaManager::Describe(Type<DjAreaManager>& type) {
  using Self = DjAreaManager;
  // The references that aren't marked Required may be left empty, and the code below tests them
  // before use. A new use of one needs the same test.
  type.Field("ravoBears", &Self::ravoBears, Required)
      .Field("canvas", &Self::canvas, Required)
      .Field("entranceBearChoiceUI", &Self::entranceBearChoiceUI, Required)
      .Field("bearDescriptionUI", &Self::bearDescriptionUI, Required)
      .Field("lootboxUI", &Self::lootboxUI, Required)
      .Field("bearNameText", &Self::bearNameText)
      .Field("backgroundCover", &Self::backgroundCover)
      .Field("lootboxManager", &Self::lootboxManager)
      .Field("studioManager", &Self::studioManager)
      .Field("bouncerIntroCinematic", &Self::bouncerIntroCinematic, Required)
      .Field("bouncerLockedCinematic", &Self::bouncerLockedCinematic, Required)
      .Field("bouncerChoiceCinematic", &Self::bouncerChoiceCinematic)
      .Field("showEntranceCutscene", &Self::showEntranceCutscene)
      .Field("djTovinNpc", &Self::djTovinNpc)
      .Field("speakerAnimation", &Self::speakerAnimation)
      .Field("ravoLightMaterial", &Self::ravoLightMaterial)
      .Field("currentDiscRenderer", &Self::currentDiscRenderer)
      .Field("previousDiscRenderer", &Self::previousDiscRenderer);
  type.Operation("ShowBearChoiceUI", &Self::ShowBearChoiceUI)
      .Operation("OnBearChosen", &Self::OnBearChosen)
      .Operation("PlayShowEntranceCutscene", &Self::PlayShowEntranceCutscene)
      .Operation("PlayMusic", &Self::PlayMusic)
      .Operation("ShowBearDescriptionUI", &Self::ShowBearDescriptionUI)
      .Operation("SelectNextBear", &Self::SelectNextBear)
      .Operation("SelectPreviousBear", &Self::SelectPreviousBear)
      .Operation("CloseBearDescriptionUI", &Self::CloseBearDescriptionUI)
      .Operation("OpenMusicVideoLink", &Self::OpenMusicVideoLink)
      .Operation("OnLootboxButtonPressed", &Self::OnLootboxButtonPressed);
}

void DjAreaManager::OnStart() {
  // The costume numbers index this list, and stepping between bears wraps at COSTUME_COUNT, so the
  // two sizes must agree. A mismatch stops here with the object's name, before a wrong bear can be
  // shown.
  if (ravoBears.size() != COSTUME_COUNT) {
    throw ContentError(fmt::format("{}: ravoBears needs one record for each of the {} costumes",
                                   GetObject().Name(), COSTUME_COUNT));
  }
  canvas->SetActive(false);
  entranceBearChoiceUI->ShowWindow(false);
  bearDescriptionUI->ShowWindow(false);
  lootboxUI->ShowWindow(false);
  // The door is the local player's own: each bear of a party must have freed bear 5 to go in.
  const bool isOpen = gameSaveData().IsBearSaved(BOUNCER_BEAR);
  bouncerIntroCinematic->GetObject().SetActive(isOpen);
  bouncerLockedCinematic->GetObject().SetActive(!isOpen);
}

void DjAreaManager::OnFrame() {
  // The tab inputs act on the bears only while a page is open.
  if (!_isBearDescriptionOpened) return;
  if (QELInput::uiNextTab) SelectNextBear();
  if (QELInput::uiPreviousTab) SelectPreviousBear();
}

const DjAreaManager::RavoBearData& DjAreaManager::GetBearData(RavoCostume costume) const {
  // OnBearChosen casts its number without a check, so the range is enforced here: 7 reads record
  // 3, and -1 reads record 0. The list can't be empty once OnStart has passed.
  return ravoBears[std::clamp(Index(costume), 0, static_cast<int>(ravoBears.size()) - 1)];
}

// The door

void DjAreaManager::ShowBearChoiceUI(bool show) {
  // The camera stays on the cinematic's shot when the choice closes: the bouncer's answer follows.
  cameraManager->EnableCinematicCamera(true);
  canvas->SetActive(show);
  entranceBearChoiceUI->ShowWindow(show);
  ShowLocalBear(!show);
  show ? game->AddRemovedPlayerUiRule(CHOICE_HUD_RULE, true)
       : game->RemoveRemovedPlayerUiRule(CHOICE_HUD_RULE);
  hasChosenBear = true;
}

void DjAreaManager::OnBearChosen(int costumeId) {
  // Only the choice is stored here. The music waits for PlayShowEntranceCutscene, which reads this
  // costume through PlayMusic.
  _selectedCostume = Costume(costumeId);
  ShowBearChoiceUI(false);
  if (bouncerChoiceCinematic) bouncerChoiceCinematic->TriggerCinematic();
  // At the door no earlier record has been played, so the next costume lends its label to the
  // second disc. Costume 3 wraps to (3 + 1) % 4 = 0, and the two discs always differ.
  SetDjTableDiscs(_selectedCostume, Costume((costumeId + 1) % COSTUME_COUNT));
}

void DjAreaManager::PlayShowEntranceCutscene() {
  if (showEntranceCutscene) showEntranceCutscene->PlayAnimation();
  PlayMusic();
}

void DjAreaManager::PlayMusic() {
  // Loop, lights, speakers and Tovin's dance all take their values from this one record, so they
  // change together and keep the same tempo.
  const RavoBearData& bear = GetSelectedBearData();
  OnMusicStart.Raise(bear.musicLoopStart, bear.musicLoopStop);
  if (ravoLightMaterial) ravoLightMaterial->SetColor("_TintColor", bear.lightsColor);
  if (speakerAnimation) speakerAnimation->SetBpm(bear.musicBpm, bear.musicStartOffset);
  if (djTovinNpc) djTovinNpc->SetDancing(bear.musicBpm);
}

void DjAreaManager::SetDjTableDiscs(RavoCostume current, RavoCostume previous) {
  // The label is material slot 1, so a renderer with fewer than two materials has none to replace
  // and is left as it is.
  if (currentDiscRenderer && currentDiscRenderer->MaterialCount() >= 2)
    currentDiscRenderer->SetMaterial(GetBearData(current).coverMaterial, 1);
  // When the costume hasn't changed, the second disc keeps the label it already has and doesn't
  // become a copy of the first.
  if (current != previous && previousDiscRenderer && previousDiscRenderer->MaterialCount() >= 2)
    previousDiscRenderer->SetMaterial(GetBearData(previous).coverMaterial, 1);
}

// The pages

void DjAreaManager::ShowLocalBear(bool show) {
  // A hidden bear is no longer the local player, so its object is kept to bring it back.
  if (!show && localPlayer) _hiddenBear = &localPlayer->GetObject();
  // Works on the kept object, for showing as well as hiding. Before the first hide there is none,
  // and a call to show does nothing.
  if (_hiddenBear) _hiddenBear->SetActive(show);
}

void DjAreaManager::HideLocalBear(bool hide) {
  // The bear is shrunk before ShowLocalBear hides it, while localPlayer still leads to it. On the
  // way back the order is reversed, and the scale is restored through _hiddenBear.
  if (hide && localPlayer) localPlayer->GetObject().SetLocalScale(VEC_ZERO);
  ShowLocalBear(!hide);
  if (!hide && _hiddenBear) _hiddenBear->SetLocalScale(VEC_ONE);
}

void DjAreaManager::ShowBearDescriptionUI(int costumeId) {
  // The stand asks again on every step while the hidden bear's last press lingers: it would put the
  // page back on its own bear, and close the box, whatever the player does on the page.
  if (_isBearDescriptionOpened) return;
  // The old costume is kept for OnNewBearSelected, which compares the two: opening the page of the
  // bear already selected doesn't start its loop again.
  const RavoCostume previous = _selectedCostume;
  _selectedCostume = Costume(std::clamp(costumeId, 0, COSTUME_COUNT - 1));
  canvas->SetActive(true);
  bearDescriptionUI->ShowWindow(true);
  HideLocalBear(true);
  // The page's rule has a name of its own, apart from the door's, so that each flow lifts only the
  // rule it added.
  game->AddRemovedPlayerUiRule(PAGE_HUD_RULE, true);
  // No glide is asked for here, as the camera isn't on another bear's page yet. The lines below
  // turn on the smooth transition and set the anchor directly.
  OnNewBearSelected(_selectedCostume, previous, false);
  _isBearDescriptionOpened = true;
  cameraManager->EnableSmoothTransition(true);
  cameraManager->EnableCinematicCamera(true);
  cameraManager->SetCinematicCameraTransform(*GetSelectedBearData().cameraAnchor);
}

void DjAreaManager::GlideCameraTo(const Object& anchor) {
  VirtualCamera& camera = *cameraManager->waitCamera;
  // Both ends are read once and captured by value, because the tween's function goes on running
  // after this call has returned, when its reference to the anchor is no longer valid.
  const Vec3 fromPosition = camera.GetObject().Position(), toPosition = anchor.Position();
  const Quat fromRotation = camera.GetObject().Rotation(), toRotation = anchor.Rotation();
  // Runs t from 0 to 1 over half a second of real time, so the glide doesn't depend on the speed
  // of game time.
  Tweens::Value<float>(*this, 0, 1, CAMERA_GLIDE_DURATION,
                       [=](float t) {
                         cameraManager->SetCinematicCameraTransform(
                             glm::mix(fromPosition, toPosition, t),
                             glm::slerp(fromRotation, toRotation, t));
                       })
      .SetEase(Ease::InOutCubic)
      .InRealTime();
}

void DjAreaManager::OnNewBearSelected(RavoCostume newCostume, RavoCostume previous,
                                      bool animateCamera) {
  // Callers must store the new costume in _selectedCostume first: the name below and PlayMusic
  // read it from there and not from the parameter.
  const RavoBearData& bear = GetBearData(newCostume);
  if (animateCamera && bear.cameraAnchor) GlideCameraTo(*bear.cameraAnchor);
  for (int i = 0; i < static_cast<int>(ravoBears.size()); ++i) {
    // Every record is visited, so whichever page was open is closed without having to be known.
    // Records without a page are skipped.
    if (Object* page = ravoBears[i].descriptionPageUI) page->SetActive(i == Index(newCostume));
  }
  if (bearNameText) {
    // The text keys count from 1 and the costumes from 0, so costume 0 looks up "ravo_bear_1".
    bearNameText->SetText(
        LanguageManager::GetText(fmt::format("ravo_bear_{}", Index(_selectedCostume) + 1)));
  }
  if (backgroundCover) backgroundCover->SetTexture(bear.albumCover);
  SetDjTableDiscs(newCostume, previous);
  if (newCostume != previous) PlayMusic();
}

void DjAreaManager::SelectBearBy(int step) {
  const RavoCostume old = _selectedCostume;
  // Adding COSTUME_COUNT keeps the sum from going negative before the remainder is taken: back
  // from 0 gives (0 - 1 + 4) % 4 = 3, and on from 3 gives (3 + 1 + 4) % 4 = 0.
  _selectedCostume = Costume((Index(old) + step + COSTUME_COUNT) % COSTUME_COUNT);
  OnNewBearSelected(_selectedCostume, old, true);
}

void DjAreaManager::SelectNextBear() { SelectBearBy(1); }
void DjAreaManager::SelectPreviousBear() { SelectBearBy(-1); }

void DjAreaManager::CloseBearDescriptionUI() {
  // Undoes what ShowBearDescriptionUI set up, and closes the box's window too in case it was open
  // over the page. The selected costume is left alone and nothing here stops the loop, so the bear
  // viewed last remains the current one.
  canvas->SetActive(false);
  bearDescriptionUI->ShowWindow(false);
  lootboxUI->ShowWindow(false);
  HideLocalBear(false);
  game->RemoveRemovedPlayerUiRule(PAGE_HUD_RULE);
  cameraManager->EnableCinematicCamera(false);
  navManager->ShowCursor(false);
  _isBearDescriptionOpened = false;
}

void DjAreaManager::OpenMusicVideoLink() {
  // The record holds only the identifier; the first part of the address comes from the settings,
  // and the two are joined as they are, with no separator added.
  const std::string& id = GetSelectedBearData().musicVideoLink;
  const std::string base = Settings::Text("links.musicVideo");
  // Without an address of the video site, a bare identifier would open as a local path.
  if (!base.empty() && !id.empty()) Desktop::OpenLink(base + id);
}

void DjAreaManager::OnLootboxButtonPressed() {
  // Opening needs both managers. The window closes in either case, so a missing one doesn't leave
  // the player in front of it.
  if (lootboxManager && studioManager)
    lootboxManager->TryOpenLootbox(*studioManager, LootboxManager::LootboxType::Ravo, {});
  ShowWindow(lootboxUI, false);
}

}  // namespace Qel
