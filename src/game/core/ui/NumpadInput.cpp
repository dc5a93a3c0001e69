#include "game/core/ui/NumpadInput.h"

#include "engine/base/Lists.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/core/ui/CharacterInputUI.h"
#include "game/player/input/QELInput.h"

namespace Qel {
namespace {

constexpr const char* EMPTY_CHARACTER = "·";
constexpr const char* NEXT_CHARACTER = "_";
constexpr const char* PREFIX = "<mspace=0.8em>";
constexpr const char* SUFFIX = "</mspace>";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool WasReturnPressed() {
  return Input::WasPressed(Key::Return) || Input::WasPressed(Key::KeypadEnter);
}

}  // namespace

void NumpadInput::Describe(Type<NumpadInput>& type) {
  type.Field("codeLength", &NumpadInput::codeLength)
      .Field("validateButton", &NumpadInput::validateButton, Required)
      .Field("inputLabel", &NumpadInput::inputLabel, Required)
      .Field("selectionMark", &NumpadInput::selectionMark)
      .Field("keys", &NumpadInput::keys)
      .Field("wheels", &NumpadInput::wheels)
      .Field("digitWheels", &NumpadInput::digitWheels)
      .Operation("OnPressNumberButton", &NumpadInput::OnPressNumberButton)
      .Operation("EraseLastCharacter", &NumpadInput::EraseLastCharacter)
      .Operation("SelectInput", &NumpadInput::SelectInput)
      .Operation("Submit", &NumpadInput::Submit);
}

void NumpadInput::OnPressNumberButton(int number) {
  // Return sends a whole code on its way, whichever key of the pad it finds selected.
  if (WasReturnPressed() && IsCodeWhole()) return;
  if (std::exchange(_isInputSelected, false)) currentInput.clear();
  if (Count(currentInput) < codeLength) currentInput += std::to_string(number);
  UpdateInputLabel();
}

void NumpadInput::EraseLastCharacter() {
  if (WasReturnPressed() && IsCodeWhole()) return;
  if (std::exchange(_isInputSelected, false)) {
    currentInput.clear();
  } else if (!currentInput.empty()) {
    currentInput.pop_back();
  }
  UpdateInputLabel();
}

void NumpadInput::SelectInput() {
  // The wheels turn to a new code as they are: nothing to mark.
  _isInputSelected = !_isShowingWheels && !currentInput.empty();
  UpdateInputLabel();
}

void NumpadInput::Submit() {
  if (IsCodeWhole()) validateButton->onClick.Raise();
}

bool NumpadInput::IsCodeWhole() const { return Count(currentInput) == codeLength; }

void NumpadInput::UpdateInputLabel() {
  std::string label = PREFIX + currentInput;
  for (int i = Count(currentInput); i < codeLength; ++i) {
    label += i == Count(currentInput) ? NEXT_CHARACTER : EMPTY_CHARACTER;
  }
  inputLabel->SetText(label + SUFFIX);
  validateButton->SetInteractable(IsCodeWhole());
  if (selectionMark) selectionMark->SetActive(_isInputSelected);
}

void NumpadInput::OnEnable() {
  _enabledFrame = Time::FrameCount();
  _isShowingWheels = !QELInput::IsAnyGamepadConnected();  // so that the next line acts
  ShowWheels(!_isShowingWheels);
}

void NumpadInput::OnFrame() {
  if (const bool gamepad = QELInput::IsAnyGamepadConnected(); gamepad != _isShowingWheels)
    ShowWheels(gamepad);
  if (_isShowingWheels) ReadWheels();
  ReadKeyboard();
}

void NumpadInput::ReadKeyboard() {
  // The Return that opened the pad, from a button or a message, is not one to send a code with.
  if (Time::FrameCount() == _enabledFrame) return;
  const std::string& typed = Input::TypedText();
  const bool erase = Input::WasPressed(Key::Backspace) || Input::WasPressed(Key::Delete);
  if (_isShowingWheels) {
    if (erase) StepThroughWheels(-1);
    if (!typed.empty() && IsDigit(typed[0])) TypeOnWheels(typed[0] - '0');
  } else {
    if (erase) EraseLastCharacter();
    if (!typed.empty() && IsDigit(typed[0])) OnPressNumberButton(typed[0] - '0');
  }
  const bool onWheel = _isShowingWheels && SelectedWheel() >= 0 && Input::WasPressed("UISubmit");
  if (WasReturnPressed() || onWheel) {
    // The check presses itself when it is what Return found selected.
    const bool isCheckSelected = EventSystem::Selected() == &validateButton->GetObject();
    if (!isCheckSelected) Submit();
  }
}

// Wheels

void NumpadInput::ShowWheels(bool show) {
  if (!wheels || !keys || digitWheels.empty()) show = false;
  if (show == _isShowingWheels) return;
  _isShowingWheels = show;
  if (keys) keys->SetActive(!show);
  if (wheels) wheels->SetActive(show);
  if (!show) return UpdateInputLabel();
  // A wheel always shows a digit, so the code is whole from the start. Up and down turn a wheel,
  // so only left and right lead on.
  for (int i = 0; i < Count(digitWheels); ++i) {
    digitWheels[i]->SetCurrentChar(i < Count(currentInput) ? currentInput[i] : '0');
    auto& wheel = digitWheels[i]->GetObject().Require<Selectable>();
    if (i > 0)
      wheel.SetLink(NavDirection::Left, &digitWheels[i - 1]->GetObject().Require<Selectable>());
    if (i + 1 < Count(digitWheels))
      wheel.SetLink(NavDirection::Right, &digitWheels[i + 1]->GetObject().Require<Selectable>());
  }
  _isInputSelected = false;
  _shouldSelectWheel = true;
  UpdateInputLabel();
  ReadWheels();
}

void NumpadInput::ReadWheels() {
  if (std::string code = CharacterInputUI::CombineInputsToString(digitWheels);
      code != currentInput) {
    currentInput = std::move(code);
    UpdateInputLabel();
  }
  // The window selects its first key, which the wheels hide, and then its close button.
  if (_shouldSelectWheel && CanvasGroup::AllowsUse(GetObject())) {
    if (SelectedWheel() < 0) digitWheels.front()->GetObject().Require<Selectable>().Select();
    _shouldSelectWheel = false;
  }
}

void NumpadInput::TypeOnWheels(int number) {
  const int wheel = std::max(SelectedWheel(), 0);
  digitWheels[wheel]->SetCurrentChar(static_cast<char>('0' + number));
  ReadWheels();
  StepThroughWheels(1);
}

void NumpadInput::StepThroughWheels(int step) {
  const int wheel = std::clamp(SelectedWheel() + step, 0, Count(digitWheels) - 1);
  digitWheels[wheel]->GetObject().Require<Selectable>().Select();
}

int NumpadInput::SelectedWheel() const {
  const Object* selected = EventSystem::Selected();
  for (int i = 0; i < Count(digitWheels); ++i) {
    if (selected == &digitWheels[i]->GetObject()) return i;
  }
  return -1;
}

}  // namespace Qel
