// The screen of photo mode. While framing it has the shutter and a panel of settings; once a photo
// is taken it shows that, to be enlarged, saved or thrown away.
#pragma once

#include "engine/audio/Audio.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Animator;
class Button;
class CanvasGroup;
class Image;
class Selectable;
class Slider;
class Text;
class Toggle;
class UIRect;

class PhotoModeUI : public QelBehaviour {
 public:
  static void Describe(Type<PhotoModeUI>& type);
  void OnEnable() override;
  void OnFrame() override;

  bool IsSettingsPanelOpen() const { return _isSettingsPanelOpen; }
  bool IsPhotoResultScreenOpen() const { return _isPhotoTaken; }

  /// Back to the pause menu.
  void ExitPhotoMode();
  void TakePhoto();
  void ToggleResultFullscreen() { SetResultFullscreen(!_isResultFullscreen); }
  void DeletePhoto();
  /// Once for each photo.
  void SavePhotoOnDisk();
  void UpdateSavedPhotoMessage(bool success, const std::string& path);

  void ToggleSettingsPanel();
  void ToggleGuidelines(bool show) { guidelines->SetActive(show); }
  void ToggleDoF(bool active);
  void PreviousFilter() { StepFilter(-1); }
  void NextFilter() { StepFilter(1); }
  void OnContributionSliderChanged(float value);
  void OnFovSliderChange(float value);
  void OnTiltSliderChanged(float value);

 private:
  void ReadButtons();
  void ReadAxes();
  void StepFilter(int step);
  void ApplyFilter();
  void SetResultFullscreen(bool isFullscreen);
  Object& ResultFrame() const;

  Ref<Slider> fovSlider;            // 0 is the widest view, 1 the narrowest
  Ref<CanvasGroup> flightControls;  // hidden with the other touch controls
  Ref<Slider> tiltSlider;           // degrees
  Ref<Text> fovText;
  Ref<Text> tiltText;
  Ref<Object> guidelines;
  Ref<UIRect> settingsPanel;
  Ref<Selectable> firstSettingsPanelButton;
  Ref<Toggle> guidelinesToggle;
  Ref<Toggle> dofToggle;
  Ref<Text> filterText;
  Ref<Animator> captureAnimation;  // the triggers "capture" and "delete", the bool "fullscreen"
  std::vector<Ref<Image>> output;  // the parent of the first grows to fill the screen
  AudioEvent shutterSoundEvent;
  Ref<Text> savedFileText;
  Ref<Button> resultPhotoButton;

  int _currentFilter = 0;
  float _currentContribution = 1;
  bool _isSettingsPanelOpen = false;
  bool _isPhotoTaken = false;
  bool _isResultFullscreen = false;
  bool _isPhotoSaved = false;
  bool _isDeleting = false;
  RoutineHandle _pendingSelection;
};

}  // namespace Qel
