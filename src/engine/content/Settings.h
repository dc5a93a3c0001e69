// Addresses, identifiers, cipher vectors and links. The defaults stand in content/settings.yaml; a
// settings.yaml in the data folder overrides any of them.
#pragma once

#include <string_view>

#include "engine/base/Read.h"
#include "engine/base/Service.h"

namespace Qel {

class Settings : public Service<Settings> {
 public:
  /// Throws ContentError when the override has an unknown key or a value of another shape.
  Settings();

  /// By a dotted path such as "application.identifier". Throws when there is no such setting.
  static const Node& At(std::string_view path);
  static std::string Text(std::string_view path) { return At(path).As<std::string>(); }

 private:
  Node _root;
};

}  // namespace Qel
