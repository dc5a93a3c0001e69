// A cabinet that a bear steps up to: in the village it leads into the arcade, and in the arcade it
// is the way back. Touching it holds the bear before the screen and opens its window; starting
// plays a shot of the screen and loads the other scene, with the run's coins banked.
#pragma once

#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class ArcadeEntrance : public QelBehaviour, public ITriggerListener {
 public:
  static constexpr const char* HUD_RULE = "arcade";
  static constexpr int ARCADE_COINS_FOR_ACHIEVEMENT = 500;

  static void Describe(Type<ArcadeEntrance>& type);
  /// The cabinet of this scene that holds the bear, or else the first one; null without any.
  static ArcadeEntrance* Current();

  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;

  void StartArcade();
  void CancelArcade();
  void LoadLevel();
  bool IsPlayerIn() const { return playerIn; }

 private:
  static constexpr float SHOT_DURATION = 10, LOAD_DELAY = 3;  // seconds
  static constexpr int FIRST_PARTICLES_CHILD = 4, PARTICLES_CHILDREN = 2;

  void HoldPlayer();
  void RefuseOnline(const Collider& other) const;
  void PlayParticles() const;

  Ref<Object> playerTarget;
  Ref<Object> cameraPos;
  bool isExit = false;
  bool playerIn = false;
  bool _isStarting = false;
};

}  // namespace Qel
