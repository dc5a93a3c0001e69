/*
 * Lists the remappable bindings, one row each, and lets the player change them. A row keeps only
 * the index of its binding and reads the controls anew from Input whenever it refreshes. Pressing
 * one of its buttons makes Input wait for a control; when that wait ends, the event subscribed to
 * in Link refreshes all rows of the list.
 */
#include "engine/ui/widgets/ControlMapper.h"

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr InputDevice DEVICES[] = {InputDevice::Keyboard, InputDevice::Gamepad};
constexpr const char* UNBOUND = "–";

}  // namespace

void ControlMapperRow::Describe(Type<ControlMapperRow>& type) {
  type.Field("onCaption", &ControlMapperRow::onCaption)
      .Field("keyboard", &ControlMapperRow::keyboard, Required)
      .Field("gamepad", &ControlMapperRow::gamepad, Required);
}

void ControlMapperRow::OnCreate() {
  for (const InputDevice device : DEVICES) {
    // The device is captured but the row is not: BeginRebind reads _row at the press, so Show may
    // set it after this.
    ButtonOf(device).onClick.Subscribe(this, [this, device] { BeginRebind(device); });
  }
}

void ControlMapperRow::Show(int row) {
  // Comes first, because Refresh looks up its controls by _row.
  _row = row;
  const Binding& binding = Input::GetBindings().Rows()[row];
  GetObject().SetName(binding.name);
  onCaption.Raise(binding.LabelKey());
  Refresh();
}

void ControlMapperRow::Refresh() {
  for (const InputDevice device : DEVICES) {
    const std::vector<Control>& controls = Input::GetBindings().Rows()[_row].On(device);
    Text* label = ButtonOf(device).GetObject().GetInChildren<Text>();
    if (!label) continue;
    // Every control that does it, though only the first is the one that a new press replaces.
    std::string names;
    for (const Control& control : controls) {
      const std::string name = control.Name();
      // Two controls are shown as "A, B", for example. Without captionOfControl, their plain names
      // are used.
      names += (names.empty() ? "" : ", ") + (captionOfControl ? captionOfControl(name) : name);
    }
    label->SetText(controls.empty() ? UNBOUND : names);
  }
}

void ControlMapperRow::BeginRebind(InputDevice device) { Input::BeginRebind(_row, device); }

// Any device other than the keyboard gets the gamepad's button.
Button& ControlMapperRow::ButtonOf(InputDevice device) const {
  return device == InputDevice::Keyboard ? *keyboard : *gamepad;
}

void ControlMapper::Describe(Type<ControlMapper>& type) {
  type.Field("rowTemplate", &ControlMapper::rowTemplate, Required)
      .Field("list", &ControlMapper::list, Required)
      .Field("prompt", &ControlMapper::prompt, Required)
      .Field("onClosed", &ControlMapper::onClosed)
      .Operation("Open", &ControlMapper::Open)
      .Operation("Close", &ControlMapper::Close)
      .Operation("ResetToDefaults", &ControlMapper::ResetToDefaults);
}

void ControlMapper::Link(Input& manager) {
  // A second pass would list every binding twice and subscribe again.
  if (std::exchange(_isLinked, true)) return;
  for (const int row : manager.GetBindings().RemappableRows()) {
    Instantiate(*rowTemplate, list.Get()).Show(row);
  }
  manager.OnRebindEnded().Subscribe(this, &ControlMapper::Refresh);
}

void ControlMapper::OnFrame() { prompt->SetActive(Input::IsRebinding()); }
// Ends the wait for a control along with the screen, so that a later press is not taken for a
// binding.
void ControlMapper::OnDisable() { Input::CancelRebind(); }

void ControlMapper::Close() {
  // Closing a closed screen does nothing, so onClosed is raised once for each closing. The object
  // is switched off before the event, so listeners run after that.
  if (!GetObject().IsActiveSelf()) return;
  GetObject().SetActive(false);
  onClosed.Raise();
}

void ControlMapper::ResetToDefaults() {
  Input::GetBindings().ResetToDefaults();
  // The event from Link tells of rebinds alone, so the rows are brought up to date here.
  Refresh();
}

void ControlMapper::Refresh() {
  for (auto* row : list->GetAllInChildren<ControlMapperRow>()) row->Refresh();
}

}  // namespace Qel
