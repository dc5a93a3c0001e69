// Small behaviours that take an object out of play.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class AutoDestroy : public QelBehaviour {
 public:
  static void Describe(Type<AutoDestroy>& type);
  void OnStart() override;

  float time = 0;  // seconds of life
  /// Shrinks away at the end of that time.
  bool animateDestroy = false;
  float animateDestroyDuration = 0;

 protected:
  virtual void Initialize() {}
};

/// Fades a footprint out at the end of its life.
class FootstepsDispawner : public QelBehaviour {
 public:
  static void Describe(Type<FootstepsDispawner>& type);
  void OnStart() override;

 private:
  float lifeTime = 10;
  float fadingDuration = 5;
};

/// For what is only there to help an author. It can be switched on again later.
class DisableOnPlay : public QelBehaviour {
 public:
  void OnStart() override {
    GetObject().SetActive(false);
    Destroy(*this);
  }
};

/// For what only belongs in trial builds, which this is not.
class EnableInBeta : public QelBehaviour {
 public:
  void OnStart() override { GetObject().SetActive(false); }
};

}  // namespace Qel
