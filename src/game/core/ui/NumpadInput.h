// The keypad on which a room's invite code is typed. With a gamepad it shows a wheel for each
// digit in place of its keys.
#pragma once

#include <string>
#include <vector>

#include "game/core/QelBehaviour.h"

namespace Qel {

class Button;
class CharacterInputUI;
class Text;

class NumpadInput : public QelBehaviour {
 public:
  static void Describe(Type<NumpadInput>& type);

  void OnPressNumberButton(int number);
  void EraseLastCharacter();
  const std::string& GetInput() const { return currentInput; }
  void UpdateInputLabel();
  /// Marks the whole code, so that the next digit typed starts a new one: for a code that was
  /// refused.
  void SelectInput();
  bool IsInputSelected() const { return _isInputSelected; }
  /// Presses the check, when the code is whole.
  void Submit();
  bool IsShowingWheels() const { return _isShowingWheels; }

  void OnStart() override { UpdateInputLabel(); }
  void OnEnable() override;
  void OnFrame() override;

  int codeLength = 5;
  std::string currentInput;

 private:
  bool IsCodeWhole() const;
  void ReadKeyboard();
  void ShowWheels(bool show);
  void ReadWheels();
  void TypeOnWheels(int number);
  void StepThroughWheels(int step);
  int SelectedWheel() const;

  Ref<Button> validateButton;
  Ref<Text> inputLabel;
  Ref<Object> selectionMark;  // behind the label while the code is marked
  Ref<Object> keys;
  Ref<Object> wheels;  // holds digitWheels and their own check
  std::vector<Ref<CharacterInputUI>> digitWheels;

  bool _isInputSelected = false;
  bool _isShowingWheels = false;
  bool _shouldSelectWheel = false;  // once the window has taken its focus
  int64_t _enabledFrame = -1;
};

}  // namespace Qel
