// Scenery that moves by itself, and only while it is seen.
#pragma once

#include "engine/render/Drawable.h"

namespace Qel {

class Renderer;

/// Shows the device's time. Unless content says otherwise, its children are the face and the hands
/// for hours, minutes and seconds.
class AnalogClock : public Component {
 public:
  static void Describe(Type<AnalogClock>& type);
  void OnStart() override;

 private:
  Routine Tick();
  void SetHands();

  Ref<Renderer> clockRenderer;
  Ref<Object> hoursHand;
  Ref<Object> minutesHand;
  Ref<Object> secondsHand;
};

/// A red glow that swells and fades.
class OvenHotFX : public Component, public IAboutToDrawListener {
 public:
  void OnAboutToDraw(Camera& camera) override;
};

/// The coupling that points from one wagon to the next.
class TrainConnector : public Component, public IAboutToDrawListener {
 public:
  static void Describe(Type<TrainConnector>& type);
  void OnAboutToDraw(Camera& camera) override;

 private:
  Ref<Object> target;
};

}  // namespace Qel
