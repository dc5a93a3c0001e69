// Things that many objects share and that each have a file: models, clips, tables of data.
//
// An asset type names its `FOLDER` and is readable (a `Describe` or a `Read`). One that is not YAML
// names its `ENDING` too, and has `static std::shared_ptr<T> FromText(text, path)`. A field of type
// `std::shared_ptr<T>` then takes either a key or the asset itself, written in place.
#pragma once

#include <memory>

#include <fmt/core.h>

#include "engine/content/Content.h"
#include "engine/world/Type.h"

namespace Qel {

template <class T>
concept AssetType = requires {
  T::FOLDER;
};

template <class T>
concept TextAssetType = requires {
  T::ENDING;
};

template <AssetType T>
std::string AssetPath(std::string_view key) {
  if constexpr (TextAssetType<T>) {
    return fmt::format("{}/{}{}", T::FOLDER, key, T::ENDING);
  } else {
    return fmt::format("{}/{}.yaml", T::FOLDER, key);
  }
}

template <AssetType T>
bool HasAsset(std::string_view key) {
  return Content::Has(AssetPath<T>(key));
}

/// Everyone who asks for a key shares one asset, which is freed with its last user. Throws
/// ContentError when the file is missing or damaged.
template <AssetType T>
std::shared_ptr<T> LoadAsset(std::string_view key) {
  const std::string path = AssetPath<T>(key);
  std::weak_ptr<void>& slot = Content::Get().AssetSlot(path);
  if (const auto known = slot.lock()) return std::static_pointer_cast<T>(known);

  std::shared_ptr<T> asset;
  if constexpr (TextAssetType<T>) {
    slot = asset = T::FromText(Content::Text(path).value_or(""), path);
  } else {
    // Known before it is read, so that a template it refers to may refer back to it.
    slot = asset = std::make_shared<T>();
    const ReferenceScope templatesOnly(nullptr, &Content::TemplateAt);
    Read(Content::Yaml(path), *asset);
  }
  return asset;
}

template <AssetType T>
void Read(const Node& node, std::shared_ptr<T>& asset) {
  using Plain = std::remove_const_t<T>;
  if (node.IsNull()) {
    asset = nullptr;
  } else if (node.IsScalar()) {
    if (!HasAsset<T>(node.Text())) node.Fail("no file content/" + AssetPath<T>(node.Text()));
    asset = LoadAsset<Plain>(node.Text());
  } else if constexpr (TextAssetType<T>) {
    node.FailExpecting("the name of a file");
  } else {
    const auto inPlace = std::make_shared<Plain>();
    Read(node, *inPlace);
    asset = inPlace;
  }
}

}  // namespace Qel
