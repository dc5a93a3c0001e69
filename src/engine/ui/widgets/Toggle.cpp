/*
 * Holds an on/off state, mirrors it in a checkmark, and flips it on a click or submit while
 * usable.
 */
#include "engine/ui/widgets/Toggle.h"

#include "engine/world/Type.h"

namespace Qel {

void Toggle::Describe(Type<Toggle>& type) {
  type.Extends<Selectable>()
      .Field("isOn", &Toggle::isOn)
      .Field("checkmark", &Toggle::checkmark)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Operation("SetOn", &Toggle::SetOn);
}

void Toggle::SetOn(bool on) {
  if (on == isOn) return;
  // The state is stored before the event, so listeners already read the new one from IsOn.
  SetOnWithoutNotify(on);
  onValueChanged.Raise(on);
}

void Toggle::SetOnWithoutNotify(bool on) {
  isOn = on;
  if (checkmark) checkmark->SetActive(on);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  SetOnWithoutNotify(isOn);
}

void Toggle::Flip() {
  if (!IsUsable()) return;
  Flash();
  SetOn(!isOn);
}

}  // namespace Qel
