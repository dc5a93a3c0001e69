/*
 * Loads assets by key and holds each one's load in a map until it is unloaded. LoadAsset starts
 * the load, and Deliver waits for it, records it and hands the asset over; a throw, a missing load
 * or an empty result goes to onFailure instead. LoadableTemplate builds on this to share one
 * cached asset among counted users.
 */
#include "game/core/flow/QELResourceLoader.h"

#include "engine/content/KeyedLoader.h"

namespace Qel {

void QELResourceLoader::InitList() {
  if (!_loadedAssets) _loadedAssets.emplace();
}

void QELResourceLoader::LoadAsset(const std::string& path, Callback callback,
                                  std::function<void()> onFailure) {
  InitList();
  std::shared_ptr<const KeyedLoad> load;
  try {
    load = KeyedLoader::Load(path);
  } catch (const std::exception& failure) {
    Log::Error("Exception happened while trying to load asset! {}", failure.what());
    return onFailure();
  }
  if (!load) {
    Log::Warning("No asset found at path {}", path);
    return onFailure();
  }
  StartRoutine(Deliver(std::move(load), std::move(callback), std::move(onFailure)));
}

Routine QELResourceLoader::Deliver(std::shared_ptr<const KeyedLoad> load, Callback callback,
                                   std::function<void()> onFailure) {
  co_await Until([&] { return load->isDone; });
  if (!load->result) co_return onFailure();
  InitList();
  // An asset already in the map keeps its first entry, so one UnloadAsset drops it however many
  // loads delivered it.
  _loadedAssets->emplace(load->result, load);
  callback(*load->result);
}

void QELResourceLoader::UnloadAsset(const Ref<Object>& asset) {
  if (_loadedAssets) _loadedAssets->erase(asset);
}

void QELResourceLoader::UnloadAllResources() {
  if (_loadedAssets) _loadedAssets->clear();
}

std::optional<std::vector<Object*>> QELResourceLoader::GetLoadedAssetList() const {
  if (!_loadedAssets) return std::nullopt;
  std::vector<Object*> assets;
  for (const auto& [asset, load] : *_loadedAssets) assets.push_back(asset);
  return assets;
}

void LoadableTemplate::Load(QELResourceLoader::Callback onLoadCallback) {
  const auto deliver = [self = Ref(this), onLoadCallback](Object& loaded) {
    if (!self) return;
    self->_cachedTemplate = loaded;
    // Counted on delivery, not on request, so a load that fails leaves the count alone.
    ++self->_referenceCount;
    if (onLoadCallback) onLoadCallback(loaded);
  };
  if (_cachedTemplate) {
    deliver(*_cachedTemplate);
  } else if (QELResourceLoader::instance) {
    QELResourceLoader::instance->LoadAsset(_path, deliver);
  }
}

void LoadableTemplate::Unload() {
  if (--_referenceCount > 0 || !QELResourceLoader::instance) return;
  // Emptying the cache makes the next Load ask the loader again.
  QELResourceLoader::instance->UnloadAsset(std::exchange(_cachedTemplate, nullptr));
}

}  // namespace Qel
