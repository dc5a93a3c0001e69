// A piece of behaviour or data on an object, and the hooks through which the world drives it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Random.h"
#include "engine/world/Object.h"
#include "engine/world/Routine.h"
#include "engine/world/Time.h"

namespace Qel {

template <class T>
class Type;

class Component : public Referable {
 public:
  ~Component() override;

  Object& GetObject() const { return *_object; }
  const TypeInfo& GetType() const { return *_type; }
  std::string LogName() const override;

  bool IsEnabled() const { return _isEnabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return _isEnabled && IsAlive() && _object->IsActive(); }

  /// Another component of the same object, by class or interface; null when there is none.
  template <class T>
  T* Get() const {
    return _object->Get<T>();
  }
  /// The same, but throws when there is none.
  template <class T>
  T& Require() const {
    return _object->Require<T>();
  }

  /// Runs the routine to its first wait. It dies when the object is deactivated or destroyed, but
  /// not when this component is only disabled. On an inactive object it is dropped with a warning.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  /// Chance of its own. Its seed comes from the run's seed, the scene and how often that scene was
  /// loaded, the object's path and the component's type, so that nothing unrelated that draws, is
  /// added or takes longer to load changes what this component gets. A component that is kept
  /// across loads starts afresh in each scene, so that what it drew in one leaves the next alone.
  RandomStream& Chance() const;

  // Life. An inactive object gets none of these until it is activated.

  /// Once, when every field of the whole scene or template is set; also when disabled.
  virtual void OnCreate() {}
  /// After the OnCreate of everything that was activated along with it.
  virtual void OnEnable() {}
  /// Once, before its first frame or step.
  virtual void OnStart() {}
  virtual void OnDisable() {}
  /// Only after OnCreate.
  virtual void OnDestroy() {}

  // Time, while active and enabled. A hook that is not overridden costs nothing.

  virtual void OnEarlyFrame() {}
  virtual void OnStep() {}
  virtual void OnFrame() {}
  /// After routines, tweens and animators.
  virtual void OnLateFrame() {}

  // The application, while the object is active.

  virtual void OnAppFocus(bool /*hasFocus*/) {}
  virtual void OnAppPause(bool /*isPaused*/) {}
  virtual void OnAppQuit() {}

  // For components that mirror their object in a library or a cache. They come while active and
  // enabled, and should only take note: the hierarchy is in the middle of a change.

  /// The world pose has changed since it was last read.
  virtual void OnMoved() {}
  /// This object or one above it has a new parent.
  virtual void OnParentChanged() {}
  /// A child came, went, changed places or was switched on or off.
  virtual void OnChildrenChanged() {}
  virtual void OnLayerChanged() {}

 private:
  friend class HookList;
  friend class Object;
  friend class Scheduler;
  friend class World;

  Object* _object = nullptr;
  const TypeInfo* _type = nullptr;
  std::vector<RoutineHandle> _routines;
  mutable std::unique_ptr<RandomStream> _chance;
  mutable int _chanceScene = 0;  // the serial of the scene that it was seeded for
  uint8_t _listedPhases = 0;
  bool _isEnabled = true;
  bool _isCreated = false;
  bool _isRunning = false;  // between OnEnable and OnDisable
  bool _isStarted = false;
  bool _isDying = false;
};

/// At the end of the frame, or of the frame in which the delay (game time) runs out.
void Destroy(Component& component, float delay = 0);
void DestroyImmediately(Component& component);

/// Copies the component's whole object and returns the copy's component.
template <class T, class... Placement>
std::enable_if_t<std::is_base_of_v<Component, T>, T&> Instantiate(const T& original,
                                                                  Placement&&... placement) {
  return Instantiate(original.GetObject(), placement...).template Require<T>();
}

}  // namespace Qel
