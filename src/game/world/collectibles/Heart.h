// Gives a hurt player one point of health, and grows back: the sooner, the more players there are.
#pragma once

#include <memory>

#include "engine/audio/Audio.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class Renderer;
struct Material;

class Heart : public PlayerTrigger {
 public:
  static void Describe(Type<Heart>& type);
  void OnFrame() override;

 private:
  static constexpr float ROTATION_SPEED = 160;    // degrees a second
  static constexpr int BASE_REGEN_DURATION = 30;  // seconds, for one player

  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void Consume();
  Routine Regrow();

  bool respawn = true;
  float minSizeRegenerating = 0.4f;
  float maxSizeRegenerating = 0.8f;
  std::shared_ptr<Material> normalMaterial;
  std::shared_ptr<Material> regeneratingMaterial;
  Ref<Renderer> heartRenderer;
  Ref<Collider> heartCollider;
  Ref<Object> collectFX;
  AudioEvent collectSoundEvent;
};

}  // namespace Qel
