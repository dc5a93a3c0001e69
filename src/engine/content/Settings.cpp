/*
 * Lays the stored settings.yaml over the content defaults once, at construction, and answers
 * dotted paths from the merged tree.
 */
#include "engine/content/Settings.h"

#include <fmt/core.h>

#include "engine/base/Strings.h"
#include "engine/content/Content.h"
#include "engine/content/Yaml.h"
#include "engine/platform/Files.h"
#include "engine/platform/Storage.h"

namespace Qel {
namespace {

// Goes down map by map; settings that the changes do not name keep their defaults, and the
// defaults' order stays.
Node Overridden(const Node& defaults, const Node& changes) {
  if (!defaults.IsMap()) {
    if (changes.IsMap() || changes.IsList() != defaults.IsList()) {
      changes.FailExpecting(defaults.IsList() ? "a list" : "a single value");
    }
    // A whole-number default demands a whole number: over 80, "90" passes and "fast" fails.
    if (defaults.IsScalar() && ParseInt(defaults.Text())) changes.As<int>();
    return changes;
  }
  std::vector<Node::Entry> entries(defaults.Entries().begin(), defaults.Entries().end());
  for (const auto& [key, value] : changes.Entries()) {
    const auto known = std::ranges::find(entries, key, &Node::Entry::key);
    if (known == entries.end()) {
      value.Fail(
          fmt::format("unknown setting \"{}\"; expected one from content/settings.yaml", key));
    }
    known->value = Overridden(known->value, value);
  }
  return Node::Map(std::move(entries), defaults.GetPlace());
}

}  // namespace

Settings::Settings() : _root(Content::Yaml("settings.yaml")) {
  const std::string path = Storage::PathOf("settings.yaml");
  // Without a stored file the defaults stand unchanged.
  if (const auto text = Files::ReadAll(path)) _root = Overridden(_root, ParseYaml(*text, path));
}

const Node& Settings::At(std::string_view path) {
  const Node* node = &Get()._root;
  // "application.identifier" steps into "application", then takes "identifier" from it.
  for (const std::string& key : Split(path, '.')) node = &(*node)[key];
  return *node;
}

}  // namespace Qel
