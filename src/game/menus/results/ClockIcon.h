// A little clock face that shows a time taken: the big hand its seconds, the small one its minutes.
#pragma once

#include "engine/world/Component.h"

namespace Qel {

class ClockIcon : public Component {
 public:
  static void Describe(Type<ClockIcon>& type);
  void SetTime(float seconds);

 private:
  Ref<Object> smallHand;
  Ref<Object> bigHand;
};

}  // namespace Qel
