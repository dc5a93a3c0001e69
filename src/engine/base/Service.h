// Base of the things that a running program has exactly one of. The application owns them and
// decides their order; everyone else reaches them through Get.
#pragma once

#include <stdexcept>

#include "engine/base/Ref.h"

namespace Qel {

template <class T>
class Service {
 public:
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  static bool Exists() { return _running != nullptr; }
  static T& Get() {
    if (!_running) throw std::logic_error(TypeName(typeid(T)) + " is not running");
    return static_cast<T&>(*_running);
  }

 protected:
  Service() {
    if (_running) throw std::logic_error(TypeName(typeid(T)) + " is already running");
    _running = this;
  }
  ~Service() { _running = nullptr; }

 private:
  static inline Service* _running = nullptr;
};

}  // namespace Qel
