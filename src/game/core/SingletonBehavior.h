// Base of managers that exist once: the first one created wins, and a later one destroys itself.
#pragma once

#include "engine/base/Log.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

template <class T>
class SingletonBehavior : public QelBehaviour {
 public:
  /// Empty while there is none.
  static inline Ref<T> instance;
  static T* Instance() { return instance; }

  void OnCreate() override {
    if (instance) {
      Log::Warning("Detected multiple instances of singleton {}", TypeName(typeid(*this)));
      Destroy(GetObject());
      return;
    }
    instance = static_cast<T*>(this);
    AwakeAfterSingleton();
  }

  void OnDestroy() override {
    if (instance == static_cast<T*>(this)) instance = nullptr;
  }

 protected:
  /// One-time set-up of the instance that won.
  virtual void AwakeAfterSingleton() {}
};

}  // namespace Qel
