/*
 * Gives controls sounds, selection events, a faster slider and an animated switch. Each component
 * follows its own control, by watching the selection, subscribing to the control's events or
 * taking the moves sent to it, and none needs another. Only the sounds reach outside, to whichever
 * audio service the scene has.
 */
#include "game/core/ui/ControlHelpers.h"

#include "engine/animation/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/menus/title/MainMenuController.h"
#include "game/sound/AudioManager.h"

namespace Qel {
namespace {

constexpr const char* BUTTON_SOUND_EVENT_NAME = "UI_Button";
constexpr const char* PITCH_PARAMETER_NAME = "UI_Button_Pitch";
constexpr float CLICK_PITCH = 0.75f;
constexpr const char* TOGGLE_ANIM_PARAM = "toggle";

/// Through the play scene's audio service, else the title screen's own; null in a scene with
/// neither.
SoundSourceInstance* PlayButtonSound() {
  if (QelBehaviour::game && QelBehaviour::audioManager)
    return QelBehaviour::audioManager->Create2DSoundEvent(BUTTON_SOUND_EVENT_NAME);
  if (MainMenuController::instance)
    return MainMenuController::instance->Create2DSoundEvent(BUTTON_SOUND_EVENT_NAME);
  return nullptr;
}

}  // namespace

void ActionOnSelect::Describe(Type<ActionOnSelect>& type) {
  type.Field("onSelect", &ActionOnSelect::onSelect)
      .Field("onUnselect", &ActionOnSelect::onUnselect);
}

void ActionOnSelect::OnFrame() {
  const bool isSelected = EventSystem::Selected() == &GetObject();
  // Raises an event just on the frame of a change. A control already selected on the first frame
  // raises onSelect, and one that is not raises nothing.
  if (std::exchange(_isSelected, isSelected) != isSelected)
    (isSelected ? onSelect : onUnselect).Raise();
}

void ButtonFX::OnCreate() {
  if (auto* button = Get<Button>()) button->onClick.Subscribe(this, &ButtonFX::OnClick);
  if (auto* toggle = Get<Toggle>()) {
    // Only the player's own changes are heard.
    toggle->onValueChanged.Subscribe(this, [this, toggle] {
      if (toggle->IsSelected()) OnClick();
    });
  }
}

void ButtonFX::OnSelect() { PlayButtonSound(); }

void ButtonFX::OnClick() {
  if (SoundSourceInstance* sound = PlayButtonSound()) {
    // The pitch is set on this one sound, so it has to be started first.
    Audio::SetParam(PITCH_PARAMETER_NAME, CLICK_PITCH, sound->GetObject());
  }
}

void SliderMoveHelper::Describe(Type<SliderMoveHelper>& type) {
  type.Field("stopInertiaDelay", &SliderMoveHelper::stopInertiaDelay);
}

void SliderMoveHelper::OnMove(NavDirection direction) {
  Slider& slider = Require<Slider>();
  const float move = VectorOf(direction).x;
  // Vertical moves leave before _lastMove is touched, so they neither prolong a run nor end it.
  if (move == 0 || !slider.IsInteractable()) return;
  // A negative product means that the direction has turned, and the speed gained the other way
  // must not carry over.
  if (_inertia * move < 0) _inertia = 0;
  // With moves of 1 in quick succession, the first adds nothing and sets the inertia to 0; the
  // next ones add 0, 1, 2 and so on. A pause of stopInertiaDelay or more starts over.
  if (Time::Real() - _lastMove < stopInertiaDelay) {
    slider.SetValue(slider.Value() + _inertia);
    _inertia += move;
  } else {
    _inertia = 0;
  }
  _lastMove = Time::Real();
}

void ToggleSwitchUI::Describe(Type<ToggleSwitchUI>& type) {
  type.Field("setupClickEvent", &ToggleSwitchUI::setupClickEvent)
      .Field("toggle", &ToggleSwitchUI::toggle)
      .Field("animator", &ToggleSwitchUI::animator)
      .Operation("Clicked", &ToggleSwitchUI::Clicked);
}

void ToggleSwitchUI::Clicked() {
  FindParts();  // it may be called on a row that has never been active
  // Passes on the state instead of flipping it, so extra calls do no harm.
  animator->SetBool(TOGGLE_ANIM_PARAM, toggle->IsOn());
}

void ToggleSwitchUI::OnStart() {
  if (!setupClickEvent) return;
  // Counts on OnEnable having run, since its call to Clicked finds a toggle that the scene left
  // unset.
  toggle->onValueChanged.Subscribe(this, &ToggleSwitchUI::Clicked);
  Clicked();
}

void ToggleSwitchUI::FindParts() {
  if (!toggle) toggle = Require<Toggle>();
  // The animator has to be on the first child, so the order of the children matters.
  if (!animator) animator = GetObject().Child(0).Require<Animator>();
}

}  // namespace Qel
