#include "engine/content/Content.h"

#include <fmt/core.h>

#include "engine/base/Color.h"
#include "engine/base/Read.h"
#include "engine/base/Strings.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/Yaml.h"
#include "engine/platform/Files.h"
#include "engine/world/Layers.h"
#include "engine/world/World.h"

namespace Qel {
namespace {

std::string TemplatePath(std::string_view key) { return fmt::format("templates/{}.yaml", key); }

void ReadLayerNames() {
  const Node layers = Content::Yaml("game.yaml")["layers"];
  for (const auto& [name, number] : layers.Entries())
    Layers::SetName(Layers::FromNode(number), name);
}

void ReadPalettes() {
  for (const std::string& place : Content::Keys("palettes")) {
    const Node palette = Content::Yaml(fmt::format("palettes/{}.yaml", place));
    for (const auto& [name, color] : palette.Entries()) {
      Palette::Define(place + "." + name, color.As<Color>());
    }
  }
}

}  // namespace

Content::Content(std::string folder, const TypeRegistry& types)
    : _folder(std::move(folder)), _types(types) {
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
  File& file = Get().Require(path);
  if (!file.yaml) {
    const std::optional<std::string> text = Text(path);
    if (!text) throw ContentError(fmt::format("content/{}: cannot be read", path));
    file.yaml = ParseYaml(*text, "content/" + file.path);
  }
  return *file.yaml;
}

std::vector<std::string> Content::Keys(std::string_view folder, std::string_view ending) {
  const std::string prefix = ToLower(folder) + "/";
  const auto& files = Get()._files;
  std::vector<std::string> keys;
  for (auto at = files.lower_bound(prefix); at != files.end() && at->first.starts_with(prefix);
       ++at) {
    const std::string& path = at->second.path;
    if (!path.ends_with(ending)) continue;
    keys.push_back(path.substr(prefix.size(), path.size() - prefix.size() - ending.size()));
  }
  return keys;
}

bool Content::HasTemplate(std::string_view key) { return Has(TemplatePath(key)); }

Object& Content::Template(std::string_view key) {
  File& file = Get().Require(TemplatePath(key));
  if (file.madeTemplate) return *file.madeTemplate;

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
  return root;
}

Object& Content::TemplateAt(const Node& key) {
  if (!HasTemplate(key.Text())) key.Fail(fmt::format("no template \"{}\"", key.Text()));
  return Template(key.Text());
}

void Content::Provide(const std::string& path, std::string text) {
  _files[ToLower(path)] = {.path = path, .providedText = std::move(text)};
}

std::weak_ptr<void>& Content::AssetSlot(std::string_view path) { return Require(path).asset; }

}  // namespace Qel
