/*
 * Reads the rows of the remapping screen from their defaults, lays the player's stored choices
 * over them and writes new choices back. The constructor keeps an untouched copy of the defaults
 * for ResetToDefaults, and restores only rows that have a situation. Controls are stored by name,
 * so Control's Name and Named have to stay each other's inverse. Assign and ResetToDefaults raise
 * the change count, by which a reader can tell that the rows may differ.
 */
#include "engine/input/Bindings.h"

#include <cctype>

#include "engine/base/Lists.h"
#include "engine/base/Log.h"
#include "engine/base/Read.h"
#include "engine/base/Strings.h"
#include "engine/platform/Storage.h"

namespace Qel {
namespace {

constexpr InputDevice DEVICES[] = {InputDevice::Keyboard, InputDevice::Gamepad};
constexpr char SEPARATOR = '\n';  // every printable character names a key

/// "LeftClick" becomes "Left Click".
std::string Spaced(std::string_view name) {
  std::string spaced;
  for (const char letter : name) {
    // A space goes before each capital but a leading one, so "A" stays as it is, while "LB" would
    // become "L B".
    if (std::isupper(letter) && !spaced.empty()) spaced += ' ';
    spaced += letter;
  }
  return spaced;
}

template <class E>
std::optional<Control> FindAmong(const std::string& name) {
  for (const EnumEntry& entry : EnumEntries<E>()) {
    if (Spaced(entry.name) == name) return static_cast<E>(entry.value);
  }
  return std::nullopt;
}

std::vector<Control> ReadControls(const Node* node, InputDevice device) {
  std::vector<Control> controls;
  if (!node) return controls;
  for (const Node& item : node->Items()) {
    const std::optional<Control> control = Control::Named(item.Text(), device);
    if (!control) item.FailExpecting("the name of a key, button or stick direction");
    controls.push_back(*control);
  }
  return controls;
}

Binding ReadBinding(const std::string& name, const Node& node) {
  node.AllowKeys({"action", "in", "keyboard", "gamepad", "virtual"});
  const std::string& action = node["action"].Text();
  // "-MoveX" yields the action "MoveX" with isNegative set, so two rows can drive one axis in
  // opposite ways.
  const bool isNegative = action.starts_with('-');
  return {.name = name,
          .action = action.substr(isNegative ? 1 : 0),
          .isNegative = isNegative,
          .situations = node.Get<std::vector<std::string>>("in", {}),
          .controls = {ReadControls(node.Find("keyboard"), InputDevice::Keyboard),
                       ReadControls(node.Find("gamepad"), InputDevice::Gamepad)},
          .virtualButton = node.Get<std::optional<int>>("virtual", {})};
}

std::string PreferenceKey(const Binding& row, InputDevice device) {
  return fmt::format("binding_{}_{}", ToLower(NameOf(device)), row.name);
}

bool ShareASituation(const Binding& a, const Binding& b) {
  // Rows without situations never clash, not even with themselves.
  return std::ranges::find_first_of(a.situations, b.situations) != a.situations.end();
}

}  // namespace

std::optional<Control> Control::Named(const std::string& name, InputDevice device) {
  if (device == InputDevice::Gamepad) return FindAmong<PadControl>(name);
  // Keys come first: a name borne by both a key and a mouse control would mean the key.
  if (const std::optional<Key> key = KeyNamed(name)) return *key;
  return FindAmong<MouseControl>(name);
}

std::string Control::Name() const {
  if (kind == Kind::Key) return KeyName(static_cast<Key>(index));
  if (kind == Kind::Mouse) return Spaced(NameOf(static_cast<MouseControl>(index)));
  return Spaced(NameOf(static_cast<PadControl>(index)));
}

Bindings::Bindings(const Node& defaults) {
  for (const auto& [name, node] : defaults.Entries()) _defaults.push_back(ReadBinding(name, node));
  _rows = _defaults;
  for (const int row : RemappableRows()) {
    for (const InputDevice device : DEVICES) Restore(_rows[row], device);
  }
}

// The numbers index Rows(), as Assign expects, not this shorter list.
std::vector<int> Bindings::RemappableRows() const {
  std::vector<int> indices;
  for (int row = 0; row < Count(_rows); ++row) {
    if (!_rows[row].situations.empty()) indices.push_back(row);
  }
  return indices;
}

// With Jump on Space and X, and Fire on F in a shared situation, assigning F to Jump leaves Jump
// on F and X, and Fire on Space.
void Bindings::Assign(int row, Control control) {
  const InputDevice device = control.Device();
  Binding& target = _rows.at(row);
  ++_changes;
  std::vector<Control>& own = target.On(device);
  const std::optional<Control> replaced = own.empty() ? std::nullopt : std::optional(own.front());

  // The loop meets the target too, if it has a situation. When its controls are A, B and B is
  // assigned, A takes B's place, the first A is erased below and B goes in front: B, A.
  for (Binding& other : _rows) {
    std::vector<Control>& theirs = other.On(device);
    const int place = IndexOf(theirs, control);
    if (place < 0 || !ShareASituation(target, other)) continue;
    if (replaced) {
      theirs[place] = *replaced;
    } else {
      // The target had nothing to give in exchange, so the other row just loses the control.
      theirs.erase(theirs.begin() + place);
    }
    Store(other, device);
  }
  if (replaced) own.erase(own.begin());
  own.insert(own.begin(), control);
  Store(target, device);
}

void Bindings::ResetToDefaults() {
  _rows = _defaults;
  ++_changes;
  for (const Binding& row : _rows) {
    for (const InputDevice device : DEVICES) Preferences::Remove(PreferenceKey(row, device));
  }
}

// All or nothing: one unknown name keeps the row as it was. An empty stored text is a choice too,
// left when Assign took a row's last control, and it restores the row without controls instead of
// with its defaults.
void Bindings::Restore(Binding& row, InputDevice device) {
  const std::string key = PreferenceKey(row, device);
  if (!Preferences::Has(key)) return;
  std::vector<Control> controls;
  for (const std::string& name : Split(Preferences::GetText(key), SEPARATOR)) {
    if (name.empty()) continue;
    const std::optional<Control> control = Control::Named(name, device);
    if (!control) return Log::Warning("The preference {} names no known control", key);
    controls.push_back(*control);
  }
  row.On(device) = std::move(controls);
}

void Bindings::Store(const Binding& row, InputDevice device) {
  std::vector<std::string> names;
  for (const Control control : row.On(device)) names.push_back(control.Name());
  Preferences::SetText(PreferenceKey(row, device), Join(names, {&SEPARATOR, 1}));
}

}  // namespace Qel
