/*
 * Keeps one entry per content file, found by lower-case path, and hangs on it what is made from
 * that file: parsed YAML, derived data, a template object, an asset. Lookups go through Require,
 * and YAML and templates are made on first request and then kept. Reading a template's fields may
 * make other templates, so Template records how many handles each holds into the rest.
 * FreeUnusedTemplates sets those records against the live counts to find what is held from
 * outside.
 */
#include "engine/content/Content.h"

#include <fmt/core.h>

#include "engine/base/Color.h"
#include "engine/base/Lists.h"
#include "engine/base/Read.h"
#include "engine/base/Strings.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/Yaml.h"
#include "engine/platform/Files.h"
#include "engine/world/Component.h"
#include "engine/world/Layers.h"
#include "engine/world/World.h"

namespace Qel {
namespace {

std::string TemplatePath(std::string_view key) { return fmt::format("templates/{}.yaml", key); }

/// Into the object and its components, and all below it.
int HandlesInto(const Object& object) {
  int handles = object.GetLifeline().HandleCount();
  for (const Component* component : object.Components())
    handles += component->GetLifeline().HandleCount();
  for (int i = 0; i < object.ChildCount(); ++i) handles += HandlesInto(object.Child(i));
  return handles;
}

void ReadLayerNames() {
  const Node layers = Content::Yaml("game.yaml")["layers"];
  for (const auto& [name, number] : layers.Entries())
    Layers::SetName(Layers::FromNode(number), name);
}

void ReadPalettes() {
  for (const std::string& place : Content::Keys("palettes")) {
    const Node palette = Content::Yaml(fmt::format("palettes/{}.yaml", place));
    for (const auto& [name, color] : palette.Entries()) {
      // Entry "wall" of palettes/cave.yaml becomes "cave.wall", so two palettes may use the same
      // name.
      Palette::Define(place + "." + name, color.As<Color>());
    }
  }
}

}  // namespace

Content::Content(std::string folder, const TypeRegistry& types)
    : _folder(std::move(folder)), _types(types) {
  // The index must be filled first, since both readers below look their files up in it. The path
  // keeps its own case for reading from disk.
  for (const std::string& path : Files::List(_folder)) _files[ToLower(path)].path = path;
  ReadLayerNames();
  ReadPalettes();
}

bool Content::Has(std::string_view path) { return Get()._files.contains(ToLower(path)); }

Content::File& Content::Require(std::string_view path) {
  const auto found = _files.find(ToLower(path));
  if (found == _files.end()) throw ContentError(fmt::format("content/{}: no such file", path));
  return found->second;
}

std::optional<std::string> Content::Text(std::string_view path) {
  if (!Has(path)) return std::nullopt;
  const File& file = Get().Require(path);
  return file.providedText ? file.providedText : Files::ReadAll(Get()._folder + "/" + file.path);
}

Node Content::Yaml(std::string_view path) {
  Content& content = Get();
  File& file = content.Require(path);
  {
    const std::scoped_lock lock(content._yamlMutex);
    if (file.yaml) return *file.yaml;
  }
  // Parsed outside the lock, as a worker and the main thread may each ask for a file at once.
  const std::optional<std::string> text = Text(path);
  if (!text) throw ContentError(fmt::format("content/{}: cannot be read", path));
  Node parsed = ParseYaml(*text, "content/" + file.path);
  const std::scoped_lock lock(content._yamlMutex);
  // Another thread may have stored its result meanwhile; the first one stays and this one is
  // dropped.
  if (!file.yaml) file.yaml = std::move(parsed);
  return *file.yaml;
}

std::vector<std::string> Content::Keys(std::string_view folder, std::string_view ending) {
  const std::string prefix = ToLower(folder) + "/";
  const auto& files = Get()._files;
  std::vector<std::string> keys;
  // The map is sorted by key, so all files below the folder stand in one run that starts here.
  for (auto at = files.lower_bound(prefix); at != files.end() && at->first.starts_with(prefix);
       ++at) {
    const std::string& path = at->second.path;
    if (!path.ends_with(ending)) continue;
    // For folder "palettes", "palettes/Cave.yaml" has 18 characters; less 9 of prefix and 5 of
    // ending, "Cave" is left.
    keys.push_back(path.substr(prefix.size(), path.size() - prefix.size() - ending.size()));
  }
  return keys;
}

bool Content::HasTemplate(std::string_view key) { return Has(TemplatePath(key)); }

Object& Content::Template(std::string_view key) {
  Content& content = Get();
  File& file = content.Require(TemplatePath(key));
  // Also answers while the template is still being read, which ends a circle of templates that
  // refer to each other.
  if (file.madeTemplate) return *file.madeTemplate;

  const std::map<File*, int> before = content.HandlesIntoTemplates();
  const size_t madeBefore = content._madeTemplates.size();
  SceneBuilder builder({Blueprint::OfTemplate(key)}, World::Get().TemplateScene());
  // Known before its fields are read, so that templates may refer to each other.
  Object& root = *builder.Roots().front();
  file.madeTemplate = root;
  try {
    builder.Finish();
  } catch (const ContentError&) {
    DestroyImmediately(root);
    throw;
  }

  // What its fields hold of other templates is theirs to keep only while it is kept. Those made
  // while it was read have counted their own.
  file.ownHandles = HandlesInto(root);
  file.heldHandles.clear();
  for (const auto& [other, handles] : content.HandlesIntoTemplates()) {
    if (other == &file) continue;
    const auto old = before.find(other);
    // If another template had 5 handles into it before and has 8 now, 3 were added; if one made
    // meanwhile recorded 2 of them as its own, 1 belongs to this file. A template that was itself
    // made meanwhile has no earlier count, so its ownHandles is the base.
    int added = handles - (old != before.end() ? old->second : other->ownHandles);
    for (size_t i = madeBefore; i < content._madeTemplates.size(); ++i) {
      const auto nested = content._madeTemplates[i]->heldHandles.find(other);
      if (nested != content._madeTemplates[i]->heldHandles.end()) added -= nested->second;
    }
    if (added > 0) file.heldHandles[other] = added;
  }
  // Added only after the counting, so that a template whose reading asked for this one finds it
  // past its own madeBefore.
  content._madeTemplates.push_back(&file);
  return root;
}

Object* Content::MadeTemplate(std::string_view key) {
  if (!HasTemplate(key)) return nullptr;
  return Get().Require(TemplatePath(key)).madeTemplate.Get();
}

std::map<Content::File*, int> Content::HandlesIntoTemplates() const {
  std::map<File*, int> handles;
  for (File* file : _madeTemplates) {
    if (const Object* root = file->madeTemplate) handles[file] = HandlesInto(*root);
  }
  return handles;
}

void Content::FreeUnusedTemplates() {
  Content& content = Get();
  const std::map<File*, int> handles = content.HandlesIntoTemplates();
  std::map<File*, int> fromTemplates;
  for (const auto& [file, count] : handles) {
    for (const auto& [other, held] : file->heldHandles) fromTemplates[other] += held;
  }
  // Held from outside, or used by a template that is: kept.
  std::vector<File*> kept, reached;
  for (const auto& [file, count] : handles) {
    // With 6 handles, 3 of its own and 2 from other templates, one is left over and comes from
    // outside; with 5, none does.
    if (count > file->ownHandles + fromTemplates[file]) reached.push_back(file);
  }
  while (!reached.empty()) {
    File* file = reached.back();
    reached.pop_back();
    // Templates may hold each other, so without this check the walk could go round forever.
    if (Contains(kept, file)) continue;
    kept.push_back(file);
    for (const auto& [other, held] : file->heldHandles) reached.push_back(other);
  }
  std::vector<File*> still;
  for (File* file : content._madeTemplates) {
    if (Contains(kept, file)) {
      still.push_back(file);
    } else if (Object* root = file->madeTemplate) {
      // Emptied before the object is destroyed, so that nothing run by its destruction is handed
      // the dying template.
      file->madeTemplate = nullptr;
      file->heldHandles.clear();
      DestroyImmediately(*root);
    }
  }
  content._madeTemplates = std::move(still);
}

Object& Content::TemplateAt(const Node& key) {
  // Checked here so that the error is raised on the node that names the template, not by Require.
  if (!HasTemplate(key.Text())) key.Fail(fmt::format("no template \"{}\"", key.Text()));
  return Template(key.Text());
}

std::shared_ptr<const void> Content::Derived(std::string_view path) {
  Content& content = Get();
  const File& file = content.Require(path);
  const std::scoped_lock lock(content._yamlMutex);
  // The caller gets a share of its own, which outlives a ForgetDerived that follows.
  return file.derived;
}

void Content::SetDerived(std::string_view path, std::shared_ptr<const void> derived) {
  Content& content = Get();
  File& file = content.Require(path);
  const std::scoped_lock lock(content._yamlMutex);
  file.derived = std::move(derived);
}

void Content::ForgetDerived() {
  Content& content = Get();
  const std::scoped_lock lock(content._yamlMutex);
  for (auto& [key, file] : content._files) file.derived = nullptr;
}

void Content::Provide(const std::string& path, std::string text) {
  const std::scoped_lock lock(_yamlMutex);
  for (auto& [key, file] : _files) file.derived = nullptr;
  // Replaces the whole entry, so the old parsed YAML goes too and the next Yaml call parses the
  // new text.
  _files[ToLower(path)] = {.path = path, .providedText = std::move(text)};
}

std::weak_ptr<void>& Content::AssetSlot(std::string_view path) { return Require(path).asset; }

}  // namespace Qel
