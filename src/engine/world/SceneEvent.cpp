/*
 * Reads lists of calls from content and runs them when an event fires. Targets and operations are
 * looked up while reading, so a wrong name fails there and not when the event runs. Each call uses
 * its own argument if it has one, and otherwise the event's.
 */
#include "engine/world/SceneEvent.h"

#include <fmt/core.h>

#include "engine/world/Type.h"

namespace Qel {

void SceneCalls::Read(const Node& node, const std::type_info* eventArgument) {
  _calls.clear();
  // A lone map counts as a list of one call.
  for (const Node& call : node.IsMap() ? std::span(&node, 1) : node.Items()) {
    _calls.push_back(ReadCall(call, eventArgument));
  }
}

SceneCalls::Call SceneCalls::FindCallee(const Node& node) {
  Object& target = ReferenceScope::Resolve(node["target"]);
  const std::string_view call = node["call"].Text();
  if (call == "SetActive") return {Call::Kind::SetActive, target};
  if (call == "Destroy") return {Call::Kind::Destroy, target};

  // "Door.Open" splits into the type name "Door" and the operation "Open". Without a dot, the
  // first component that has the operation is taken.
  const size_t dot = call.find('.');
  const std::string_view name = dot == call.npos ? call : call.substr(dot + 1);
  for (Component* component : target.Components()) {
    const TypeInfo& type = component->GetType();
    if (dot != call.npos && type.name != call.substr(0, dot)) continue;
    if (const OperationInfo* operation = type.FindOperation(name)) {
      return {Call::Kind::Operation, target, component, operation};
    }
    // Needs the type name in front, and gives way to an operation of that name on the same
    // component.
    if (dot != call.npos && name == "SetEnabled")
      return {Call::Kind::SetEnabled, target, component};
  }
  node.Fail(fmt::format("{} has no operation \"{}\"", target.Path(), call));
}

SceneCalls::Call SceneCalls::ReadCall(const Node& node, const std::type_info* eventArgument) {
  node.AllowKeys({"target", "call", "with"});
  Call call = FindCallee(node);
  // Null means that the call takes no argument.
  const std::type_info* wanted = call.operation                     ? call.operation->argumentType
                                 : call.kind == Call::Kind::Destroy ? nullptr
                                                                    : &typeid(bool);
  if (const Node* argument = node.Find("with")) {
    if (!wanted) argument->Fail("this operation takes no argument");
    call.argument = call.operation ? call.operation->ReadArgument(*argument) : argument->As<bool>();
  } else if (wanted && (!eventArgument || *wanted != *eventArgument)) {
    node.Fail("expected an argument under \"with\"");
  }
  return call;
}

void SceneCalls::Retarget(const CopyMap& copies) {
  for (Call& call : _calls) {
    // The qualified name is needed, since this member hides the free functions.
    Qel::Retarget(call.object, copies);
    Qel::Retarget(call.component, copies);
    if (call.operation && call.argument.has_value()) {
      call.operation->RetargetArgument(call.argument, copies);
    }
  }
}

void SceneCalls::Run(const std::any& eventArgument) const {
  for (const Call& call : _calls) {
    // Only the object is checked here; the component, which can be null on its own, is checked in
    // the overload below.
    if (!call.object) continue;
    Guarded(*call.object,
            [&] { Run(call, call.argument.has_value() ? call.argument : eventArgument); });
  }
}

void SceneCalls::Run(const Call& call, const std::any& argument) {
  switch (call.kind) {
    case Call::Kind::SetActive: return call.object->SetActive(std::any_cast<bool>(argument));
    case Call::Kind::Destroy: return Destroy(*call.object);
    case Call::Kind::SetEnabled:
      if (call.component) call.component->SetEnabled(std::any_cast<bool>(argument));
      return;
    case Call::Kind::Operation:
      if (call.component) call.operation->Call(*call.component, argument);
      return;
  }
}

}  // namespace Qel
