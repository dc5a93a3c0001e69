/*
 * Runs the photo screen in two states, framing and result, told apart by _isPhotoTaken. Each frame
 * the zoom and tilt axes move the sliders and the buttons call the same actions that Describe
 * registers as operations. The camera work goes to PhotoModeManager: field of view, tilt, depth of
 * field, filter, capture and saving. TakePhoto leads from framing to the result, and DeletePhoto
 * leads back once its delay has passed. OnEnable clears the state flags, so a new visit starts at
 * framing, but the chosen filter and its strength carry over.
 */
#include "game/menus/photo/PhotoModeUI.h"

#include "engine/animation/Animator.h"
#include "engine/base/Lists.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/PhotoModeManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/settings/SettingsManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/ui/UINavManager.h"
#include "game/menus/pause/PauseMenuManager.h"
#include "game/player/input/QELInput.h"
#include "game/sound/AudioManager.h"

namespace Qel {
namespace {

constexpr IVec2 PHOTO_SIZE{1920, 1080};
// The result frame at scale 1, in the same 16:9 shape as PHOTO_SIZE: 400 * 1920 / 1080 = 711.11.
// SetResultFullscreen divides the canvas by it, so it has to match the frame's layout.
constexpr Vec2 RESULT_SIZE{711.11115f, 400};  // canvas units
constexpr float PANEL_WIDTH = 425;
constexpr float SLIDE_TIME = 0.25f;
constexpr float DELETE_TIME = 1;

PhotoModeManager& PhotoMode() { return *QelBehaviour::cameraManager->photoMode; }
std::string Degrees(float angle) { return fmt::format("{}°", RoundToInt(angle)); }

}  // namespace

void PhotoModeUI::Describe(Type<PhotoModeUI>& type) {
  type.Field("fovSlider", &PhotoModeUI::fovSlider, Required)
      .Field("tiltSlider", &PhotoModeUI::tiltSlider, Required)
      .Field("fovText", &PhotoModeUI::fovText, Required)
      .Field("tiltText", &PhotoModeUI::tiltText, Required)
      .Field("guidelines", &PhotoModeUI::guidelines, Required)
      .Field("settingsPanel", &PhotoModeUI::settingsPanel, Required)
      .Field("firstSettingsPanelButton", &PhotoModeUI::firstSettingsPanelButton, Required)
      .Field("guidelinesToggle", &PhotoModeUI::guidelinesToggle, Required)
      .Field("dofToggle", &PhotoModeUI::dofToggle, Required)
      .Field("filterText", &PhotoModeUI::filterText, Required)
      .Field("captureAnimation", &PhotoModeUI::captureAnimation, Required)
      .Field("output", &PhotoModeUI::output, Required)
      .Field("shutterSoundEvent", &PhotoModeUI::shutterSoundEvent)
      .Field("savedFileText", &PhotoModeUI::savedFileText, Required)
      .Field("resultPhotoButton", &PhotoModeUI::resultPhotoButton, Required)
      .Field("flightControls", &PhotoModeUI::flightControls)
      .Operation("ExitPhotoMode", &PhotoModeUI::ExitPhotoMode)
      .Operation("TakePhoto", &PhotoModeUI::TakePhoto)
      .Operation("ToggleResultFullscreen", &PhotoModeUI::ToggleResultFullscreen)
      .Operation("DeletePhoto", &PhotoModeUI::DeletePhoto)
      .Operation("SavePhotoOnDisk", &PhotoModeUI::SavePhotoOnDisk)
      .Operation("ToggleSettingsPanel", &PhotoModeUI::ToggleSettingsPanel)
      .Operation("ToggleGuidelines", &PhotoModeUI::ToggleGuidelines)
      .Operation("ToggleDoF", &PhotoModeUI::ToggleDoF)
      .Operation("PreviousFilter", &PhotoModeUI::PreviousFilter)
      .Operation("NextFilter", &PhotoModeUI::NextFilter)
      .Operation("OnContributionSliderChanged", &PhotoModeUI::OnContributionSliderChanged)
      .Operation("OnFovSliderChange", &PhotoModeUI::OnFovSliderChange)
      .Operation("OnTiltSliderChanged", &PhotoModeUI::OnTiltSliderChanged);
}

void PhotoModeUI::OnEnable() {
  // Halfway between the widest and the narrowest view.
  fovSlider->SetValue(0.5f);
  tiltSlider->SetValue(0);
  guidelines->SetActive(false);
  guidelinesToggle->SetOn(false);
  // Read from the manager rather than reset, so the toggle agrees with the effect as it stands.
  dofToggle->SetOn(PhotoMode().IsDoFEnabled());
  captureAnimation->GetObject().SetActive(false);
  if (flightControls) flightControls->SetAlpha(SettingsManager::AreInputsHidden() ? 0 : 1);
  _isDeleting = _isPhotoSaved = _isPhotoTaken = _isResultFullscreen = false;
  // The exit button, or the end of the pause, may have left it open with nothing selected.
  if (_isSettingsPanelOpen) ToggleSettingsPanel();
  // The filter and its strength outlive a visit, so they are handed to the camera again and the
  // label is rewritten.
  ApplyFilter();
  QELInput::SkipFrame();
}

void PhotoModeUI::OnFrame() {
  ReadAxes();
  ReadButtons();
}

void PhotoModeUI::ReadButtons() {
  // An open panel keeps submit for its own controls; otherwise pressing one of them would also
  // take a photo. With the result at normal size nothing happens here either, which leaves the
  // press to the selected button.
  if (QELInput::uiSubmit && !_isSettingsPanelOpen) {
    if (!_isPhotoTaken) {
      TakePhoto();
    } else if (_isResultFullscreen) {
      ToggleResultFullscreen();
    }
  }
  // Cancel undoes one layer at a time: the panel first, then photo mode itself, or the enlarged
  // picture. On a result at normal size it does nothing, so the player leaves that only by
  // deleting the photo.
  if (QELInput::PressCancel()) {
    if (_isSettingsPanelOpen) {
      ToggleSettingsPanel();
    } else if (!_isPhotoTaken) {
      ExitPhotoMode();
    } else if (_isResultFullscreen) {
      ToggleResultFullscreen();
    }
  }
  if (QELInput::uiAltAction && !_isPhotoTaken) ToggleSettingsPanel();
}

void PhotoModeUI::ReadAxes() {
  constexpr float DEAD_ZONE = 0.25f;
  constexpr float ZOOM_SPEED = 0.75f, ROLL_SPEED = 45;  // a second
  // Small deflections are ignored, so a stick that rests slightly off centre does not drift the
  // view. Held at 1, the axis crosses the whole slider in 1 / 0.75, about 1.33 seconds, whatever
  // the time scale.
  if (std::abs(QELInput::photoModeZoom) > DEAD_ZONE) {
    fovSlider->SetValue(fovSlider->Value() +
                        QELInput::photoModeZoom * Time::RealDelta() * ZOOM_SPEED);
  }
  if (std::abs(QELInput::photoModeTilt) > DEAD_ZONE) {
    // DeltaAngle wraps the sum into half a turn either way, so rolling on past the end comes round
    // from the other side: 179 + 3 = 182 becomes -178.
    tiltSlider->SetValue(DeltaAngle(
        0, tiltSlider->Value() + QELInput::photoModeTilt * Time::RealDelta() * ROLL_SPEED));
  }
}

void PhotoModeUI::ExitPhotoMode() {
  PhotoMode().ExitPhotoMode();
  game->pauseMenu->EnablePauseMenu(true);
}

// The photo

void PhotoModeUI::TakePhoto() {
  // Closed first, because the result has no use for the panel and ToggleSettingsPanel clears the
  // selection, which must happen before SetResultFullscreen schedules its own.
  if (_isSettingsPanelOpen) ToggleSettingsPanel();
  PhotoMode().TakeScreenshot(PHOTO_SIZE.x, PHOTO_SIZE.y);
  for (Image* picture : output) picture->SetTexture(PhotoMode().screenshot);
  captureAnimation->GetObject().SetActive(true);
  captureAnimation->SetTrigger("capture");
  // Back to normal size at once, so the tween that SetResultFullscreen starts runs from 1 to 1 and
  // the new photo does not appear to shrink.
  ResultFrame().SetLocalScale(VEC_ONE);
  SetResultFullscreen(false);
  audioManager->Create2DSoundEvent(shutterSoundEvent);
  _isPhotoTaken = true;
  _isPhotoSaved = false;
}

// Needs at least one picture in output, and that picture needs a parent; at() throws on an empty
// list.
Object& PhotoModeUI::ResultFrame() const { return *output.at(0)->GetObject().Parent(); }

void PhotoModeUI::SetResultFullscreen(bool isFullscreen) {
  _isResultFullscreen = isFullscreen;
  captureAnimation->SetBool("fullscreen", isFullscreen);
  // How many times the frame fits the canvas each way. The smaller factor is used so that the
  // whole photo stays visible: a canvas of 1600 by 720 gives 2.25 and 1.8, so the frame grows 1.8
  // times, to 1280 by 720.
  const Vec2 room = GetObject().GetInParents<Canvas>()->GetRect().Size() / RESULT_SIZE;
  // A tween still running from the last toggle would fight the new one over the scale.
  Tweens::Kill(ResultFrame());
  Tweens::Scale(ResultFrame(), isFullscreen ? std::min(room.x, room.y) : 1, SLIDE_TIME)
      .SetEase(Ease::InOutCubic)
      .InRealTime();
  savedFileText->GetObject().SetActive(false);

  // The press that enlarged it must not also be read as the one that shrinks it.
  QELInput::SkipFrame();
  // Enlarging again within SLIDE_TIME must cancel the delayed selection, or the button would
  // become selected behind the full picture.
  _pendingSelection.Stop();
  if (isFullscreen) {
    navManager->UnSelect();
  } else {
    // The button is selected only when the shrinking is over, on real time like the tween.
    _pendingSelection = QELUtils::Invoke(
        *this, SLIDE_TIME,
        [this] { navManager->SetSelectedObject(&resultPhotoButton->GetObject()); },
        /*useTimeScale=*/false);
  }
  navManager->ShowCursor(!isFullscreen);
}

void PhotoModeUI::DeletePhoto() {
  // A second press during the animation is dropped. _isPhotoTaken stays true until the delay ends,
  // so the shutter and the exit by cancel are blocked meanwhile.
  if (std::exchange(_isDeleting, true)) return;
  captureAnimation->SetTrigger("delete");
  // A photo deleted straight after it was taken may still have its button waiting to be selected.
  _pendingSelection.Stop();
  navManager->SetSelectedObject(nullptr, /*updatePrevious=*/false);
  // Only the view is put away here; a file that was already saved is not touched.
  const auto backToFraming = [this] {
    captureAnimation->GetObject().SetActive(false);
    _isDeleting = _isPhotoTaken = false;
  };
  QELUtils::Invoke(*this, DELETE_TIME, backToFraming, /*useTimeScale=*/false);
}

void PhotoModeUI::SavePhotoOnDisk() {
  // The flag goes up before the call, so repeated presses do not write twice and a failure
  // reported during the call can still clear it.
  if (!std::exchange(_isPhotoSaved, true)) PhotoMode().SavePhotoOnDisk();
}

void PhotoModeUI::UpdateSavedPhotoMessage(bool success, const std::string& path) {
  _isPhotoSaved = success;  // a failed write may be tried again
  savedFileText->SetText(success ? LanguageManager::GetText("photo_saved") + " " + path
                                 : "Failed to save photo");
  savedFileText->GetObject().SetActive(true);
}

// The settings

void PhotoModeUI::ToggleSettingsPanel() {
  _isSettingsPanelOpen = !_isSettingsPanelOpen;
  // A quick second toggle then sets off from wherever the panel has got to.
  Tweens::Kill(*settingsPanel);
  // Axis 0 is the horizontal one: open lies PANEL_WIDTH to the left of closed, which is at 0.
  Tweens::MoveAnchoredAxis(*settingsPanel, 0, _isSettingsPanelOpen ? -PANEL_WIDTH : 0, SLIDE_TIME)
      .SetEase(Ease::OutCubic)
      .InRealTime();
  if (_isSettingsPanelOpen) {
    navManager->SetSelectedObject(&firstSettingsPanelButton->GetObject());
  } else {
    navManager->UnSelect();
  }
}

void PhotoModeUI::ToggleDoF(bool active) { PhotoMode().SetDofActive(active); }

void PhotoModeUI::StepFilter(int step) {
  const int count = Count(PhotoMode().filters);
  // Adding count keeps the sum from going negative, since % in C++ keeps the sign: with 5 filters,
  // one step back from 0 gives (0 - 1 + 5) % 5 = 4. There must be at least one filter, as count is
  // the divisor.
  _currentFilter = (_currentFilter + step + count) % count;
  ApplyFilter();
}

void PhotoModeUI::OnContributionSliderChanged(float value) {
  // Remembered so that StepFilter gives the next filter the same strength.
  _currentContribution = value;
  ApplyFilter();
}

void PhotoModeUI::ApplyFilter() {
  PhotoMode().SetFilter(_currentFilter, _currentContribution);
  // The index is padded to two digits, so filter 3 takes its name from the key "filter_03". A new
  // filter needs a text under its own number.
  LanguageManager::SetTextLocalized(*filterText, fmt::format("filter_{:02}", _currentFilter));
}

void PhotoModeUI::OnFovSliderChange(float value) {
  // The limits are given widest first, so a higher slider value narrows the view and zooms in.
  const float fieldOfView = Lerp(PhotoModeManager::MAX_FOV, PhotoModeManager::MIN_FOV, value);
  PhotoMode().SetFov(fieldOfView);
  fovText->SetText(Degrees(fieldOfView));
}

void PhotoModeUI::OnTiltSliderChanged(float value) {
  PhotoMode().SetTilt(value);
  tiltText->SetText(Degrees(value));
}

}  // namespace Qel
