// The keypad on which a room's invite code is typed.
#pragma once

#include <string>

#include "game/core/QelBehaviour.h"

namespace Qel {

class Button;
class Text;

class NumpadInput : public QelBehaviour {
 public:
  static void Describe(Type<NumpadInput>& type);

  void OnPressNumberButton(int number);
  void EraseLastCharacter();
  const std::string& GetInput() const { return currentInput; }
  void UpdateInputLabel();

  void OnStart() override { UpdateInputLabel(); }
  void OnFrame() override;

  int codeLength = 5;
  std::string currentInput;

 private:
  Ref<Button> validateButton;
  Ref<Text> inputLabel;
};

}  // namespace Qel
