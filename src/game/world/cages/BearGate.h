// A level's gate, which sinks when a bear walks up to it once enough of the level's bears are free.
// It counts in the host's save, so that a party sees one gate, and notes the opening in each one's
// own. In the playground, which keeps no record, it counts the cages opened since the scene began,
// and closes again with the next load.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/physics/Contacts.h"
#include "game/core/SingletonBehavior.h"

namespace Qel {

class BearGate : public SingletonBehavior<BearGate>, public ITriggerListener {
 public:
  static void Describe(Type<BearGate>& type);
  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;

  static int GetSavedBearCountInCurrentLevel();
  static bool IsOpenInSaveFile();
  bool IsOpenConditionMet() const { return GetSavedBearCountInCurrentLevel() >= openCondition; }
  bool IsReadyToBeOpened() const { return !IsOpenInSaveFile() && IsOpenConditionMet(); }
  Vec3 GetDoorPos() const { return keyHelperAnchor->Position(); }
  void UpdateConditionDisplay();
  /// A cage of the scene has been opened.
  void CountRescue();

 private:
  Routine Open();

  int openCondition = 3;
  Ref<Object> gate;
  Ref<Object> conditionDisplay;  // with the texts "Current Count" and "Target Count"
  Ref<Object> keyHelperAnchor;
  Ref<Object> zavoriTip;
  Ref<Object> additionalCollider;
  AudioEvent openSoundEvent;
  bool _isOpening = false;
  int _rescuesUnsaved = 0;  // in the playground
};

}  // namespace Qel
