// A control that picks a number by dragging, or by moving left and right.
#pragma once

#include "engine/ui/widgets/Selectable.h"
#include "engine/world/SceneEvent.h"

namespace Qel {

class Slider : public Selectable, public IDragListener {
 public:
  static void Describe(Type<Slider>& type);

  float Value() const { return value; }
  /// A change raises the event, even while inactive.
  void SetValue(float wanted);
  void SetValueWithoutNotify(float wanted);
  float NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }
  float MinValue() const { return minValue; }
  float MaxValue() const { return maxValue; }
  void SetRange(float min, float max);

  void OnEnable() override;
  void OnPointerDown(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void OnMove(NavDirection direction) override;

  SceneEvent<float> onValueChanged;

 private:
  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  // Both travel the width of their parent.
  Ref<UIRect> fill;
  Ref<UIRect> handle;
};

}  // namespace Qel
