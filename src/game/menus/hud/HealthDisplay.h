// The local player's health, as a ring that empties and a number.
#pragma once

#include <memory>

#include "game/core/QelBehaviour.h"

namespace Qel {

class Animator;
class Image;
class PlayerControllerBase;
class Text;
class Texture;

class HealthDisplay : public QelBehaviour {
 public:
  static void Describe(Type<HealthDisplay>& type);
  void OnEnable() override;
  void OnDisable() override;

  void UpdatePlayerHealthDisplay(int newHealthValue);

 private:
  // Either argument may be null: no previous means nothing to unsubscribe from, and no next leaves
  // the display showing its last value.
  void OnLocalPlayerChanged(PlayerControllerBase* previous, PlayerControllerBase* next);

  Ref<Image> healthIndicatorImage;
  Ref<Animator> healthIndicatorAnimator;
  Ref<Text> healthNumberDisplay;
  std::shared_ptr<Texture> normalLifeSprite;
  std::shared_ptr<Texture> doubleLifeSprite;

  // Holds the value as it was passed in, before clamping, and serves to skip redrawing a repeat.
  int _lastDisplayedHealth = 0;
};

}  // namespace Qel
