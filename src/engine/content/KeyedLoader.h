// Loads templates by key a little later, so that asking for many does not stall one frame.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/base/Service.h"
#include "engine/world/Object.h"

namespace Qel {

/// Letting go of the last pointer to a load releases it, or cancels it if it is not done.
struct KeyedLoad {
  std::string key;
  bool isDone = false;
  Ref<Object> result;  // stays empty when the template is damaged
};

class KeyedLoader : public Service<KeyedLoader> {
 public:
  /// Null when there is no template of that key. Never done within the call.
  static std::shared_ptr<const KeyedLoad> Load(std::string key);

  void Update();

 private:
  std::deque<std::weak_ptr<KeyedLoad>> _queue;
};

}  // namespace Qel
