// Components that slide the texture of their object's Renderer. Speeds are textures a second. Those
// that listen for drawing rest while out of view, and advance once for each camera that sees them.
#pragma once

#include <memory>

#include "engine/render/Drawable.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

struct Material;

/// By the game's clock, for everything that shares the material.
class ShaderOffset : public QelBehaviour {
 public:
  static void Describe(Type<ShaderOffset>& type);
  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  Vec4 factor{0, 0, 0, 0};
  float speed = 0.1f;

  std::shared_ptr<Material> _material;
};

/// Television static: the texture jumps about at random.
class TvAnimation : public QelBehaviour, public IAboutToDrawListener {
 public:
  static void Describe(Type<TvAnimation>& type);
  void OnAboutToDraw(Camera& camera) override;

 private:
  float framerate = 24;

  float _nextUpdateTime = 0;
};

/// Along one axis.
class UvAnimation : public QelBehaviour, public IAboutToDrawListener {
 public:
  static void Describe(Type<UvAnimation>& type);
  void OnAboutToDraw(Camera& camera) override;

 private:
  float speed = 1;
  bool vertical = false;

  float offset = 0;
};

/// Along both.
class UvAnimation2D : public QelBehaviour, public IAboutToDrawListener {
 public:
  static void Describe(Type<UvAnimation2D>& type);
  void OnAboutToDraw(Camera& camera) override;
  void OnDisable() override;

 private:
  Vec2 uvSpeed{1, 1};
  bool updateSharedMaterial = false;

  Vec2 _offset{0, 0};
  std::shared_ptr<Material> _scrolled;
};

}  // namespace Qel
