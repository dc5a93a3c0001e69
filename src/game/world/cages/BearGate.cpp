/*
 * Opens once and for good. OnStart shows the count, then either opens the gate at once, when the
 * host's save has it open or a mission is valid, or listens for updates of that save. From then on
 * a touch by an object tagged "Player" starts Open, which sinks the gate and at its end destroys
 * both the gate and this component. Without a kept record, CountRescue supplies the count through
 * _rescuesUnsaved and no opening is written.
 */
#include "game/world/cages/BearGate.h"

#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/core/progression/LevelRecord.h"
#include "game/core/save/SaveGame.h"
#include "game/levels/missions/MissionManager.h"
#include "game/online/session/QELMultiplayerManager.h"

namespace Qel {
namespace {

// Local to the gate's parent. Open moves the gate from here, wherever the scene had placed it.
constexpr Vec3 CLOSED_POSITION{0, 0, 3.5f};
constexpr float SINK_DEPTH = 6;
constexpr float SINK_RATE = 0.33f;  // of the way, each second

/// A scene without a number counts as the first level, as the save has it when writing.
int LevelNumber() { return std::max(GameManager::GetNumberInCurrentLevelName(), 1); }

}  // namespace

void BearGate::Describe(Type<BearGate>& type) {
  type.Field("openCondition", &BearGate::openCondition)
      .Field("gate", &BearGate::gate, Required)
      .Field("conditionDisplay", &BearGate::conditionDisplay, Required)
      .Field("keyHelperAnchor", &BearGate::keyHelperAnchor, Required)
      .Field("zavoriTip", &BearGate::zavoriTip)
      .Field("additionalCollider", &BearGate::additionalCollider)
      .Field("openSoundEvent", &BearGate::openSoundEvent);
}

int BearGate::GetSavedBearCountInCurrentLevel() {
  if (!LevelRecord::IsKept()) return instance ? instance->_rescuesUnsaved : 0;
  // This call counts levels from 0 while the gate calls count from 1: level 4 asks for index 3
  // here, but for gate 4.
  return hostSaveData().GetSavedBearsCountInLevel(LevelNumber() - 1);
}

bool BearGate::IsOpenInSaveFile() {
  return LevelRecord::IsKept() && hostSaveData().IsBearGateOpened(LevelNumber());
}

void BearGate::OnStart() {
  UpdateConditionDisplay();
  if (IsOpenInSaveFile() || MissionManager::IsMissionValid()) {
    StartRoutine(Open());
  } else {
    QELMultiplayerManager::OnHostSaveUpdated.Subscribe(this, &BearGate::UpdateConditionDisplay);
  }
}

void BearGate::UpdateConditionDisplay() {
  if (conditionDisplay) {
    conditionDisplay->Child("Current Count")
        .Require<Text>()
        .SetText(std::to_string(GetSavedBearCountInCurrentLevel()));
    conditionDisplay->Child("Target Count")
        .Require<Text>()
        .SetText(fmt::format("/{}", openCondition));
  }
  if (zavoriTip && (IsOpenConditionMet() || MissionManager::IsMissionRunning()))
    Destroy(*zavoriTip);
}

void BearGate::CountRescue() {
  ++_rescuesUnsaved;
  UpdateConditionDisplay();
}

void BearGate::OnTriggerEnter(Collider& other) {
  // The flag keeps a second touch during the sinking from starting a second routine.
  if (_isOpening || !other.GetObject().HasTag("Player") || !IsOpenConditionMet()) return;
  StartRoutine(Open());
  if (LevelRecord::IsKept()) gameSaveData().SetBearGateOpened(LevelNumber(), true);
}

Routine BearGate::Open() {
  _isOpening = true;
  // A save update can still call UpdateConditionDisplay while the gate sinks, so that method tests
  // the display before use.
  Destroy(*conditionDisplay);
  if (additionalCollider) Destroy(*additionalCollider);
  Audio::Post(openSoundEvent, *gate);
  // At 0.33 a second this takes about 3 seconds. The last step may carry t a little past 1, and
  // the gate slightly below its full depth, just before it is destroyed.
  for (float t = 0; t < 1;) {
    co_await EndOfFrame();
    t += Time::Delta() * SINK_RATE;
    gate->SetLocalPosition(CLOSED_POSITION + VEC_DOWN * SINK_DEPTH * t);
  }
  Destroy(*gate);
  Destroy(*this);
}

}  // namespace Qel
