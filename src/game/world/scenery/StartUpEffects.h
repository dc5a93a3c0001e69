// Small things a scene does to its own objects once, as it starts: a colour or a size that glides
// in, and objects that only the editor of the scene needs, taken away.
#pragma once

#include "engine/base/Color.h"
#include "engine/tween/Ease.h"
#include "engine/world/Component.h"

namespace Qel {

class Renderer;
class SpriteRenderer;

/// Glides a renderer's colour from one value to another. A mesh renderer, when set, is the one
/// tweened (its material of `materialIndex`); else the sprite renderer is.
class DoColor : public Component {
 public:
  static void Describe(Type<DoColor>& type);
  void OnStart() override;

 private:
  Ref<Renderer> meshRenderer;
  int materialIndex = 0;
  Ref<SpriteRenderer> spriteRenderer;
  bool useColorFrom = false;  // else it starts from the colour the renderer has
  Color colorFrom, colorTo;
  float duration = 1;  // seconds
  float delay = 0;     // seconds
  Ease ease = Ease::OutQuad;
  bool destroyOnEnd = false;  // the tweened renderer's object
};

/// Glides an object's local scale from one value to another.
class DoScale : public Component {
 public:
  static void Describe(Type<DoScale>& type);
  void OnStart() override;

 private:
  Ref<Object> target;
  bool useScaleFrom = false;  // else it starts from the scale the target has
  Vec3 scaleFrom{1}, scaleTo{1};
  float duration = 1;    // seconds
  float startDelay = 0;  // seconds
  bool destroyOnEnd = false;
  Ease ease = Ease::OutQuad;
};

/// Removes helpers that are in the scene's file but not for play.
class DestroyOnStart : public Component {
 public:
  static void Describe(Type<DestroyOnStart>& type);
  void OnStart() override;

 private:
  std::vector<Ref<Object>> objectsToDestroy;
};

}  // namespace Qel
