// An event that content can wire up as well as code:
//
//   onPressed: {target: Gate, call: Open}
//   onSolved:
//     - {target: Chest, call: SetActive, with: true}
//     - {target: Bell, call: Bell.Ring, with: 3}
//
// `call` names an operation of a component of the target, with its type in front where several have
// it. Every object also has SetActive and Destroy, and every component `Type.SetEnabled`. An
// operation that is given no argument receives the event's own.
#pragma once

#include <any>
#include <vector>

#include "engine/base/Event.h"
#include "engine/world/Object.h"

namespace Qel {

class Node;
struct CopyMap;
struct OperationInfo;

class SceneCalls {
 public:
  void Read(const Node& node, const std::type_info* eventArgument);
  void Retarget(const CopyMap& copies);
  void Run(const std::any& eventArgument) const;
  bool IsEmpty() const { return _calls.empty(); }

 private:
  struct Call {
    enum class Kind { Operation, SetActive, SetEnabled, Destroy };

    Kind kind;
    Ref<Object> object;
    Ref<Component> component;
    const OperationInfo* operation = nullptr;
    std::any argument;
  };

  static Call FindCallee(const Node& node);
  static Call ReadCall(const Node& node, const std::type_info* eventArgument);
  static void Run(const Call& call, const std::any& argument);

  std::vector<Call> _calls;
};

/// Takes at most one argument, by value.
template <class... Args>
class SceneEvent : public Event<Args...> {
 public:
  SceneEvent() = default;
  // A copy takes the wiring from content along, but not the subscribers.
  SceneEvent(const SceneEvent& other) : Event<Args...>(), _calls(other._calls) {}
  SceneEvent& operator=(const SceneEvent& other) {
    _calls = other._calls;
    return *this;
  }

  bool IsWired() const { return !_calls.IsEmpty(); }
  void Raise(Args... args) const {
    _calls.Run(std::any(args...));
    Event<Args...>::Raise(args...);
  }

  friend void Read(const Node& node, SceneEvent& event) {
    const std::type_info* argumentTypes[] = {&typeid(Args)..., nullptr};
    event._calls.Read(node, argumentTypes[0]);
  }
  friend void Retarget(SceneEvent& event, const CopyMap& copies) { event._calls.Retarget(copies); }

 private:
  SceneCalls _calls;
};

}  // namespace Qel
