// Something made from each of a number of shared assets, and kept for as long as that asset lives.
#pragma once

#include <memory>
#include <unordered_map>

namespace Qel {

template <class Asset, class Made>
class AssetCache {
 public:
  /// Constructs it from the asset on first use.
  Made& operator[](const std::shared_ptr<const Asset>& asset) {
    auto found = _entries.find(asset.get());
    // A new asset may have come to lie at a dead one's address.
    if (found != _entries.end() && !found->second.source.expired()) return found->second.made;
    if (found != _entries.end()) _entries.erase(found);
    return _entries.try_emplace(asset.get(), asset).first->second.made;
  }

  bool Has(const std::shared_ptr<const Asset>& asset) const {
    const auto found = _entries.find(asset.get());
    return found != _entries.end() && !found->second.source.expired();
  }

  void DropOrphans() {
    std::erase_if(_entries, [](const auto& entry) { return entry.second.source.expired(); });
  }
  int Count() const { return static_cast<int>(_entries.size()); }

 private:
  struct Entry {
    explicit Entry(const std::shared_ptr<const Asset>& asset) : source(asset), made(*asset) {}

    std::weak_ptr<const Asset> source;
    Made made;
  };

  std::unordered_map<const Asset*, Entry> _entries;
};

}  // namespace Qel
