// Base of the chests. Each player opens them for their own save, so nothing about them is sent.
#pragma once

#include "engine/world/SceneEvent.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Animator;
class InteractionHelper;

class Chest : public QelBehaviour {
 public:
  static void Describe(Type<Chest>& type);
  void OnCreate() override;
  void OnStep() override;

  /// A locked chest neither prompts nor opens.
  void LockChest(bool setLocked) { _isLocked = setLocked; }
  bool IsLocked() const { return _isLocked; }

 protected:
  virtual bool IsRewardOwned() const = 0;
  /// Freezes the bear until the reward's window is closed.
  virtual void OpenChest();
  /// Must show the window, and call CloseWindowOnCancel.
  virtual void GetReward() = 0;
  virtual void CloseWindow();
  void CloseWindowOnCancel();
  static void RemoveBubble();

 private:
  bool CanBeOpened() const;
  bool IsNear(Vec3 head) const;
  bool IsInSight(Vec3 head) const;
  void PrepareCamera();

  float lookDist = 25;  // the reach, squared
  Ref<InteractionHelper> actionHelper;
  Ref<Animator> animator;
  Ref<Object> lineOfSightAnchor;
  SceneEvent<> callback;  // raised when the next cinematic ends

  bool isActive = true;  // whether it held its reward as the visit began
  bool _isOpened = false;
  bool _isLocked = false;
};

}  // namespace Qel
