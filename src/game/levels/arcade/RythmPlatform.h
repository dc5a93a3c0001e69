// A block that comes and goes in time: it is there, seen and solid, for one beat and gone for the
// next. Two with opposite `reverse` take turns.
#pragma once

#include "engine/world/Component.h"

namespace Qel {

class Collider;
class Renderer;

class RythmPlatform : public Component {
 public:
  static void Describe(Type<RythmPlatform>& type);
  void OnCreate() override;
  void OnFrame() override;

  /// Whether it is there at that many seconds after the scene was loaded.
  bool IsShownAt(float secondsSinceLoad) const;

 private:
  // Despite its name, the length of one beat in seconds: the time is divided by it.
  float beatPerSecond = 1.714286f;
  bool reverse = false;
  Ref<Renderer> _renderer;
  Ref<Collider> _collider;
};

}  // namespace Qel
