/*
 * Keeps a list of the marked volumes that the probe is inside and derives one current kind of
 * place from it. Entering or leaving a volume edits the list and schedules a check a frame later.
 * The check goes by the configured priority, not by the order of entry, and raises the event only
 * if the kind has changed.
 */
#include "game/camera/CameraEnvironment.h"

#include "engine/base/Lists.h"
#include "engine/physics/Collider.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"

namespace Qel {

void CameraEnvironmentTrigger::Describe(Type<CameraEnvironmentTrigger>& type) {
  type.Field("environmentType", &CameraEnvironmentTrigger::environmentType);
}

bool CameraEnvironmentTrigger::IsEnvironmentOutdoor(CameraEnvironmentType environmentType) {
  using enum CameraEnvironmentType;
  constexpr CameraEnvironmentType OUTDOORS[] = {Default,        Water,           SandcombOasis,
                                                TitanManor8bit, TitanManorSewer, HiveBackyard,
                                                DjTovin,        HiveEnding,      AstralDunes};
  // A kind that is not listed counts as indoors.
  return IndexOf(OUTDOORS, environmentType) >= 0;
}

void CameraEnvironmentProbe::Describe(Type<CameraEnvironmentProbe>& type) {
  type.Field("orderedEnvironmentPriority", &CameraEnvironmentProbe::orderedEnvironmentPriority);
}

void CameraEnvironmentProbe::NoteCrossing(const Collider& volume, bool isInside) {
  constexpr int NUMBER_OF_FRAMES_BEFORE_UPDATE = 1;
  auto* trigger = volume.Get<CameraEnvironmentTrigger>();
  if (!trigger) return;
  // Removing it first keeps a volume from being listed twice if it is entered again without an
  // exit.
  RemoveFirst(triggerList, trigger);
  if (isInside) triggerList.emplace_back(trigger);

  // Stopping the pending check restarts the wait, so several crossings in one frame lead to a
  // single check.
  _checkTriggerStateWithDelay.Stop();
  _checkTriggerStateWithDelay =
      QELUtils::InvokeAfterFrames(*this, NUMBER_OF_FRAMES_BEFORE_UPDATE, [this] { Reevaluate(); });
}

CameraEnvironmentType CameraEnvironmentProbe::ForemostEnvironment() const {
  for (const CameraEnvironmentType candidate : orderedEnvironmentPriority) {
    for (const CameraEnvironmentTrigger* trigger : triggerList) {
      if (trigger && trigger->environmentType == candidate) return candidate;
    }
  }
  return CameraEnvironmentType::Default;
}

void CameraEnvironmentProbe::Reevaluate() {
  const CameraEnvironmentType result = ForemostEnvironment();
  if (result == _currentEnvironmentType) return;
  _lastEnvironmentChangeTime = Time::Now();
  OnEnvironmentChanged.Raise(_currentEnvironmentType, result);
  _currentEnvironmentType = result;
}

}  // namespace Qel
