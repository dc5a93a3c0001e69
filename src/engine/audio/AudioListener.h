// Where sounds are heard from.
#pragma once

#include "engine/world/Component.h"

namespace Qel {

/// The ears: the one that was enabled last counts. Without any, no sound has a place.
class AudioListener : public Component {
 public:
  static AudioListener* Current() { return _enabled.empty() ? nullptr : _enabled.back(); }

  void OnEnable() override { _enabled.push_back(this); }
  void OnDisable() override { std::erase(_enabled, this); }

 private:
  static inline std::vector<AudioListener*> _enabled;
};

/// Sounds that are posted on this object or below it are heard alike from everywhere.
class NonPositional : public Component {};

}  // namespace Qel
