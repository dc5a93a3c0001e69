// The screen on which the player gives the actions other keys and buttons. Its object is active
// while it is open; templates/ui/control_mapper.yaml is its look.
#pragma once

#include <functional>
#include <string>

#include "engine/world/Component.h"
#include "engine/world/SceneEvent.h"

namespace Qel {

class Button;
class Input;
enum class InputDevice;

/// One binding: its caption, and a button for each device that shows the control and changes it.
class ControlMapperRow : public Component {
 public:
  static void Describe(Type<ControlMapperRow>& type);

  void Show(int row);
  void Refresh();
  void OnCreate() override;

  /// What a button shows for a control of that name, when it is not the name itself: the name in
  /// the player's language.
  static inline std::function<std::string(const std::string&)> captionOfControl;

 private:
  void BeginRebind(InputDevice device);
  Button& ButtonOf(InputDevice device) const;

  SceneEvent<std::string> onCaption;  // with the caption's text key
  Ref<Button> keyboard;
  Ref<Button> gamepad;

  int _row = 0;
};

class ControlMapper : public Component {
 public:
  static void Describe(Type<ControlMapper>& type);

  /// Lists the bindings of that input manager, row by row, and changes them. Only the first call
  /// counts.
  void Link(Input& manager);
  void Open() { GetObject().SetActive(true); }
  void Close();
  bool IsOpen() const { return GetObject().IsActive(); }
  void ResetToDefaults();

  void OnFrame() override;
  void OnDisable() override;

  SceneEvent<> onClosed;

 private:
  void Refresh();

  Ref<ControlMapperRow> rowTemplate;
  Ref<Object> list;
  Ref<Object> prompt;  // is active while a control is awaited
  bool _isLinked = false;
};

}  // namespace Qel
