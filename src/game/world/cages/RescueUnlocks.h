// What comes and goes with the number of bears that are saved in all.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class Collider;
class Text;

/// Bars the way to a level until the host has saved enough bears.
class LevelBlocker : public QelBehaviour {
 public:
  static void Describe(Type<LevelBlocker>& type);
  static int GetSavedBearsCountForUnlocks();
  void OnStart() override;
  void UpdateLevelBlocker();

  int requiredAmount = 0;

 private:
  std::vector<Ref<Object>> disableObjects;  // for as long as it blocks
  Ref<Collider> mainCollider;
  Ref<Text> currentBearCountDisplay;
  Ref<Text> requiredBearCountDisplay;
};

/// Removes its object unless the local player has saved enough bears.
class EnableOnBearCount : public QelBehaviour {
 public:
  static void Describe(Type<EnableOnBearCount>& type);
  void OnStart() override;

 private:
  int bearCountCondition = 0;
};

}  // namespace Qel
