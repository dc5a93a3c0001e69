// Small behaviours that colour or fade an object.
#pragma once

#include "engine/base/Color.h"
#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Renderer;
struct Material;

class ColorByHeight : public QelBehaviour {
 public:
  static void Describe(Type<ColorByHeight>& type);
  void OnFrame() override;

 private:
  Gradient colors;
  float minHeight = 0;
  float maxHeight = 1;
};

/// Cycles the glow of a material, and so of everything that is drawn with it.
class EmissionColors : public QelBehaviour {
 public:
  static void Describe(Type<EmissionColors>& type);
  void OnFrame() override;

 private:
  std::shared_ptr<Material> target;
  Gradient colors;
  float speed = 1;  // cycles a second
  float offset = 0;
};

/// Fades out as the local player comes near.
class FadeByDistance : public QelBehaviour {
 public:
  static void Describe(Type<FadeByDistance>& type);
  void OnStart() override;
  void OnFrame() override;

 private:
  Ref<Renderer> meshRenderer;
  float fadingStartDistance = 15;
  float fadingEndDistance = 5;
  Color _color;
};

/// Gives each renderer below its object one of the materials.
class RandomMaterial : public QelBehaviour {
 public:
  static void Describe(Type<RandomMaterial>& type);
  void OnStart() override;

 private:
  std::vector<std::shared_ptr<Material>> materials;
};

/// Tints the scene's shadows while a player is inside.
class ShadowColorArea : public QelBehaviour, public ITriggerListener {
 public:
  static void Describe(Type<ShadowColorArea>& type);
  void OnStart() override;
  void OnTriggerEnter(Collider& other) override { Apply(other, shadowColor); }
  void OnTriggerExit(Collider& other) override { Apply(other, _sceneColor); }

 private:
  static void Apply(const Collider& visitor, Color color);

  Color shadowColor;
  Color _sceneColor;
};

}  // namespace Qel
