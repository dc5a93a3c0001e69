/*
 * Counts the users of the state that a target shares with its handles, and makes the class names
 * that the log and errors show.
 */
#include "engine/base/Ref.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <cxxabi.h>

#include "engine/base/Log.h"

namespace Qel {

Lifeline::~Lifeline() {
  // The target counts as a user too, so the state outlives it while a handle is left.
  if (_state && --_state->users == 0) delete _state;
}

Referable::Referable() { _lifeline._state = new Lifeline::State; }

Referable::~Referable() { Expire(); }

std::string Referable::LogName() const { return TypeName(typeid(*this)); }

std::string TypeName(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  const std::string name = demangled ? demangled.get() : type.name();
  // Looking back from the first '<' passes over namespaces in template arguments:
  // "Qel::Ref<Qel::Node>" becomes "Ref<Qel::Node>".
  const size_t scope = name.rfind("::", name.find('<'));
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

void ThrowEmptyRef(const std::type_info& pointerType) {
  std::string name = TypeName(pointerType);
  name.pop_back();  // the star
  throw std::logic_error(fmt::format("used an empty Ref<{}>", name));
}

void LogFailure(const Referable& culprit, const std::exception& failure) {
  Log::Error("{}: {}", culprit.LogName(), failure.what());
}

}  // namespace Qel
