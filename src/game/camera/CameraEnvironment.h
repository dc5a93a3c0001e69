// The kind of place that the camera is in, which filters, lighting, ambience and music follow.
#pragma once

#include "engine/base/Event.h"
#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

enum class CameraEnvironmentType {
  Default,
  House,
  Water,
  Cave,
  SandcombTemple,
  SandcombPyramid,
  SandcombTomb,
  SandcombOasis,
  TitanManor8bit,
  TitanManorSewer,
  TitanManorInsideCrocodile,
  TitanManorBasement,
  HiveFactory,
  HiveBackyard,
  Silent,
  DjTovin,
  HiveBossRoom,
  HiveEnding,
  BossRoom,
  AstralDunes
};

/// Marks a trigger volume as a place of one kind.
class CameraEnvironmentTrigger : public QelBehaviour {
 public:
  static void Describe(Type<CameraEnvironmentTrigger>& type);
  static bool IsEnvironmentOutdoor(CameraEnvironmentType environmentType);

  CameraEnvironmentType environmentType = CameraEnvironmentType::Default;
};

/// Rides on the camera. It decides a frame after any change, so that crossing from one volume into
/// the next is one change.
class CameraEnvironmentProbe : public QelBehaviour, public ITriggerListener {
 public:
  static void Describe(Type<CameraEnvironmentProbe>& type);
  void OnStart() override { _lastEnvironmentChangeTime = Time::Now(); }
  void OnTriggerEnter(Collider& other) override { NoteCrossing(other, true); }
  void OnTriggerExit(Collider& other) override { NoteCrossing(other, false); }

  CameraEnvironmentType GetCurrentEnvironmentType() const { return _currentEnvironmentType; }
  float GetTimeSpentInEnvironment() const { return Time::Now() - _lastEnvironmentChangeTime; }
  const std::vector<Ref<CameraEnvironmentTrigger>>& GetTriggerList() const { return triggerList; }

  /// The old kind and the new. Meanwhile the probe still reports the old one.
  Event<CameraEnvironmentType, CameraEnvironmentType> OnEnvironmentChanged;

 private:
  void NoteCrossing(const Collider& volume, bool isInside);
  CameraEnvironmentType ForemostEnvironment() const;
  void Reevaluate();

  /// The most important first. A kind that is not listed never wins.
  std::vector<CameraEnvironmentType> orderedEnvironmentPriority;

  std::vector<Ref<CameraEnvironmentTrigger>> triggerList;
  CameraEnvironmentType _currentEnvironmentType = CameraEnvironmentType::Default;
  float _lastEnvironmentChangeTime = 0;
  RoutineHandle _checkTriggerStateWithDelay;
};

}  // namespace Qel
