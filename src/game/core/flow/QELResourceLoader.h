// Large optional content, such as cosmetic items, loaded by address only when it is wanted.
#pragma once

#include <optional>
#include <unordered_map>

#include "game/core/SingletonBehavior.h"

namespace Qel {

struct KeyedLoad;

class QELResourceLoader : public SingletonBehavior<QELResourceLoader> {
 public:
  using Callback = std::function<void(Object& asset)>;

  /// `path` is a template's key. The callback comes on a later frame, or `onFailure` in its
  /// place; they hold what they need by Ref.
  void LoadAsset(
      const std::string& path, Callback callback, std::function<void()> onFailure = [] {});
  void UnloadAsset(const Ref<Object>& asset);
  void UnloadAllResources();
  /// None while nothing has made the list: a loader that lost to another.
  std::optional<std::vector<Object*>> GetLoadedAssetList() const;
  void InitList();

 protected:
  void AwakeAfterSingleton() override { InitList(); }

 private:
  Routine Deliver(std::shared_ptr<const KeyedLoad> load, Callback callback,
                  std::function<void()> onFailure);

  /// Each asset with the load that made it, the first one only.
  std::optional<std::unordered_map<Ref<Object>, std::shared_ptr<const KeyedLoad>>> _loadedAssets;
};

/// One template that several users share, and that is released with the last of them.
class LoadableTemplate : public Referable {
 public:
  explicit LoadableTemplate(std::string path) : _path(std::move(path)) {}

  /// Calls back at once when it is cached.
  void Load(QELResourceLoader::Callback onLoadCallback);
  /// The count may go below zero, which balances a release during a load that is still under way.
  void Unload();
  int GetReferenceCount() const { return _referenceCount; }

 private:
  std::string _path;
  Ref<Object> _cachedTemplate;
  int _referenceCount = 0;
};

}  // namespace Qel
