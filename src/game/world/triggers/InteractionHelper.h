// The prompt that floats over whatever the local player can use with the attack button.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class InteractionHelper : public QelBehaviour {
 public:
  static void Describe(Type<InteractionHelper>& type);
  void OnCreate() override;
  void OnLateFrame() override;

  /// It counts as shown until it has shrunk away, so showing it meanwhile does nothing.
  void ShowActionHelper(bool show);
  bool IsVisible() const { return GetObject().IsActiveSelf(); }

 private:
  void Grow();
  void Shrink();

  Ref<Object> touchscreenIcon;
  Ref<Object> gamepadIcon;
  float _startScale = 1;
  bool _isShrinking = false;
};

}  // namespace Qel
