#include "game/core/flow/QELResourceLoader.h"

#include "engine/content/KeyedLoader.h"

namespace Qel {

void QELResourceLoader::LoadAsset(const std::string& path, Callback callback,
                                  std::function<void()> onFailure) {
  std::shared_ptr<const KeyedLoad> load = KeyedLoader::Load(path);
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
  _loadedAssets.emplace(load->result, load);
  callback(*load->result);
}

std::vector<Object*> QELResourceLoader::GetLoadedAssetList() const {
  std::vector<Object*> assets;
  for (const auto& [asset, load] : _loadedAssets) assets.push_back(asset);
  return assets;
}

void LoadableTemplate::Load(QELResourceLoader::Callback onLoadCallback) {
  const auto deliver = [self = Ref(this), onLoadCallback](Object& loaded) {
    if (!self) return;
    self->_cachedTemplate = loaded;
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
  QELResourceLoader::instance->UnloadAsset(std::exchange(_cachedTemplate, nullptr));
}

}  // namespace Qel
