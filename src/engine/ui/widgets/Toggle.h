// A control that is on or off.
#pragma once

#include "engine/ui/widgets/Selectable.h"
#include "engine/world/SceneEvent.h"

namespace Qel {

class Toggle : public Selectable {
 public:
  static void Describe(Type<Toggle>& type);

  bool IsOn() const { return isOn; }
  /// A change raises the event, even while inactive.
  void SetOn(bool on);
  void SetOnWithoutNotify(bool on);

  void OnEnable() override;
  void OnPointerClick(const Pointer&) override { Flip(); }
  void OnSubmit() override { Flip(); }

  SceneEvent<bool> onValueChanged;

 private:
  void Flip();

  bool isOn = false;
  Ref<Object> checkmark;  // is active while on
};

}  // namespace Qel
