// Plays the stone guardian with the bear's controls alone. The bear waits beside a plate of the
// court, outside the spot where its slab lands, until the guardian, walking at it, stands under
// the slab; then it steps on the plate and back off. It hops over the shock waves as they pass.
#pragma once

#include "engine/base/Ref.h"

namespace Qel {

class DesertBossButton;
class Driver;
class GuardianBoss;

class GuardianFighter {
 public:
  explicit GuardianFighter(Driver& driver) : _driver(driver) {}
  /// Steers and presses for one frame.
  void Step(const GuardianBoss& guardian);
  /// Once the guardian has fallen, beats the minions that it called up and that are still after
  /// the bear: they outlive it, and would keep it from any chest nearby.
  void BeatTheMinionsLeft();

 private:
  void ChoosePlate(const GuardianBoss& guardian);
  void HopOverWaves();
  /// Whether it is busy with a minion this frame.
  bool FendOffMinions();

  Driver& _driver;
  Ref<DesertBossButton> _plate;
  int _plateChosenAtHealth = 0;
  float _steppedOnAt = -100;
  bool _hasDoubleJumped = true;
};

}  // namespace Qel
