// Behaviour that unfolds over time, written top to bottom as a coroutine.
//
// A routine is a named member function that takes its arguments by value. It is never a capturing
// lambda, whose captures die before it does. Start one with Component::StartRoutine.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Qel {

struct RoutineTask;

/// Refers to a started routine. Dropping the handle leaves the routine running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : _task(std::move(task)) {}

  bool IsRunning() const;
  /// Harmless when it has ended. A routine that stops itself runs on to its next wait.
  void Stop() const;

 private:
  std::weak_ptr<RoutineTask> _task;
};

/// `co_await OtherRoutine()` runs the other as a part of this one, and they stop together.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  struct ReturnToCaller : std::suspend_always {
    std::coroutine_handle<> await_suspend(Frame finished) const noexcept;
  };

  struct promise_type {
    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    ReturnToCaller final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    RoutineTask* task = nullptr;
    std::coroutine_handle<> caller;
    std::exception_ptr failure;
  };

  Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
  ~Routine();

  bool await_ready() const { return false; }
  Frame await_suspend(Frame caller) const;
  void await_resume() const;

 private:
  friend class Scheduler;
  explicit Routine(Frame frame) : _frame(frame) {}

  Frame _frame;
};

/// What a routine can `co_await`. Make one with the functions below.
class [[nodiscard]] Wait {
 public:
  enum class Kind { Frame, EndOfFrame, Step, Seconds, RealSeconds, Condition };

  explicit Wait(Kind kind, float seconds = 0);
  explicit Wait(std::function<bool()> condition);
  ~Wait();

  bool await_ready() const;
  void await_suspend(Routine::Frame frame);
  void await_resume() const {}

 private:
  friend class Scheduler;

  Kind _kind;
  float _seconds = 0;
  std::function<bool()> _condition;
};

Wait NextFrame();
/// After drawing.
Wait EndOfFrame();
/// Right after the next physics step.
Wait NextStep();
/// Game time, and at least until the next frame.
Wait Seconds(float seconds);
Wait RealSeconds(float seconds);
Wait Finished(const RoutineHandle& routine);

/// Asked at once and then every frame.
template <class Condition>
Wait Until(Condition condition) {
  // GCC 12 destroys a lambda's captures twice when it stands in a co_await expression.
  static_assert(std::is_trivially_destructible_v<Condition>,
                "capture by reference: the routine's variables outlive the wait");
  return Wait(std::function<bool()>(condition));
}

}  // namespace Qel
