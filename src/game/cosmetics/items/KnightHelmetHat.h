// A helmet whose visor drops while an angry enemy is near.
#pragma once

#include "engine/tween/Tween.h"
#include "game/cosmetics/CosmeticEventHandler.h"

namespace Qel {

class KnightHelmetHat : public CosmeticEventListener {
 public:
  static void Describe(Type<KnightHelmetHat>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnEnable() override { StartRoutine(CheckForVisorClosing()); }
  void OnDisable() override { StopAllRoutines(); }
  void SetVisorOpened(bool isOpened);

 private:
  Routine CheckForVisorClosing();
  void UpdateVisorState();

  Ref<Renderer> visorRenderer;  // its blend shape is the closed visor
  float detectionRadius = 5;
  float checkDelay = 1;  // seconds

  bool _isHelmetOpened = true;
  Tween _visorTween;
};

}  // namespace Qel
