// Weak handles. Whatever is stored beyond one call is a Ref, which reads as empty once its target
// is gone.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Qel {

/// What a target shares with its handles; it stays until the last of them lets go.
class Lifeline {
 public:
  Lifeline() = default;
  Lifeline(const Lifeline& other) : _state(other._state) {
    if (_state) ++_state->users;
  }
  Lifeline(Lifeline&& other) noexcept : _state(std::exchange(other._state, nullptr)) {}
  Lifeline& operator=(Lifeline other) noexcept {
    std::swap(_state, other._state);
    return *this;
  }
  ~Lifeline();

  bool IsAlive() const { return _state && _state->isAlive; }
  const void* Identity() const { return _state; }
  /// How many handles share this lifeline, its target's own not counted.
  int HandleCount() const { return _state ? _state->users - 1 : 0; }
  bool operator==(const Lifeline&) const = default;

 private:
  friend class Referable;
  struct State {
    int users = 1;
    bool isAlive = true;
  };
  State* _state = nullptr;
};

/// Base of everything that a Ref can point at or that can own a callback.
class Referable {
 public:
  Referable();
  Referable(const Referable&) = delete;
  Referable& operator=(const Referable&) = delete;
  virtual ~Referable();

  bool IsAlive() const { return _lifeline.IsAlive(); }
  const Lifeline& GetLifeline() const { return _lifeline; }
  /// Names this thing in the log.
  virtual std::string LogName() const;

 protected:
  /// Empties every handle ahead of the destructor.
  void Expire() { _lifeline._state->isAlive = false; }

 private:
  Lifeline _lifeline;
};

/// A class's name without its namespace.
std::string TypeName(const std::type_info& type);
[[noreturn]] void ThrowEmptyRef(const std::type_info& pointerType);
void LogFailure(const Referable& culprit, const std::exception& failure);

/// Runs one callback so that a mistake in it costs only that callback.
template <class Callback>
void Guarded(const Referable& owner, Callback&& callback) {
  try {
    callback();
  } catch (const std::exception& failure) {
    LogFailure(owner, failure);
  }
}

/// Converts to a plain pointer, which is null when the target is gone; `->` and `*` throw instead.
/// T may be only declared where the Ref is a field, and may be an interface of a Referable.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T& target) : Ref(&target) {}
  Ref(T* target) : _target(target) {
    if (!target) return;
    if constexpr (std::is_base_of_v<Referable, T>) {
      _lifeline = target->GetLifeline();
    } else {
      _lifeline = dynamic_cast<const Referable&>(*target).GetLifeline();
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : _target(other.Get()), _lifeline(other.GetLifeline()) {}

  T* Get() const { return _lifeline.IsAlive() ? _target : nullptr; }
  operator T*() const { return Get(); }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!_lifeline.IsAlive()) ThrowEmptyRef(typeid(T*));
    return *_target;
  }

  const Lifeline& GetLifeline() const { return _lifeline; }

 private:
  T* _target = nullptr;
  Lifeline _lifeline;
};

/// Handles keep their identity after their target is gone, so they can be found in lists and maps.
template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
  return a.GetLifeline() == b.GetLifeline();
}

}  // namespace Qel

template <class T>
struct std::hash<Qel::Ref<T>> {
  size_t operator()(const Qel::Ref<T>& ref) const {
    return reinterpret_cast<size_t>(ref.GetLifeline().Identity());
  }
};
