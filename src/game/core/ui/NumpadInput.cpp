#include "game/core/ui/NumpadInput.h"

#include "engine/base/Lists.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr const char* EMPTY_CHARACTER = "·";
constexpr const char* NEXT_CHARACTER = "_";
constexpr const char* PREFIX = "<mspace=0.8em>";
constexpr const char* SUFFIX = "</mspace>";

}  // namespace

void NumpadInput::Describe(Type<NumpadInput>& type) {
  type.Field("codeLength", &NumpadInput::codeLength)
      .Field("validateButton", &NumpadInput::validateButton, Required)
      .Field("inputLabel", &NumpadInput::inputLabel, Required)
      .Operation("OnPressNumberButton", &NumpadInput::OnPressNumberButton)
      .Operation("EraseLastCharacter", &NumpadInput::EraseLastCharacter);
}

void NumpadInput::OnPressNumberButton(int number) {
  if (Count(currentInput) < codeLength) currentInput += std::to_string(number);
  UpdateInputLabel();
}

void NumpadInput::EraseLastCharacter() {
  if (!currentInput.empty()) currentInput.pop_back();
  UpdateInputLabel();
}

void NumpadInput::UpdateInputLabel() {
  std::string label = PREFIX + currentInput;
  for (int i = Count(currentInput); i < codeLength; ++i) {
    label += i == Count(currentInput) ? NEXT_CHARACTER : EMPTY_CHARACTER;
  }
  inputLabel->SetText(label + SUFFIX);
  validateButton->SetInteractable(Count(currentInput) == codeLength);
}

void NumpadInput::OnFrame() {
  const std::string& typed = Input::TypedText();
  if (!typed.empty() && typed[0] >= '0' && typed[0] <= '9') OnPressNumberButton(typed[0] - '0');
}

}  // namespace Qel
