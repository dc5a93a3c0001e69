// The player's data folder, and the preferences kept in it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/Service.h"

namespace Qel {

class Storage : public Service<Storage> {
 public:
  explicit Storage(std::string folder) : _folder(std::move(folder)) {}

  /// The full path of a file in the data folder.
  static std::string PathOf(std::string_view name) {
    return Get()._folder + "/" + std::string(name);
  }

 private:
  std::string _folder;
};

/// Numbers and texts by key. A change is on disk before the call returns, or inside a batch before
/// the batch ends.
class Preferences : public Service<Preferences> {
 public:
  /// While one stands, changes are kept and then stored together as it goes: for code that sets
  /// many at once, which would otherwise write the whole file for each.
  class Batch {
   public:
    Batch() { ++Get()._batches; }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch();
  };

  /// A damaged file gives a warning and the defaults.
  Preferences();

  static bool Has(std::string_view key);
  static int GetInt(std::string_view key, int fallback = 0);
  static std::string GetText(std::string_view key, std::string fallback = "");
  static void SetInt(const std::string& key, int value) { Get().Set(key, value); }
  static void SetText(const std::string& key, std::string value) {
    Get().Set(key, std::move(value));
  }
  static void Remove(const std::string& key);

 private:
  using Value = std::variant<int, std::string>;

  /// Says once why it is not the usual file.
  static std::string PathOf();

  template <class T>
  T Find(std::string_view key, T fallback) const;
  void Set(const std::string& key, Value value);
  void Store();

  const std::string _path;
  std::map<std::string, Value, std::less<>> _values;
  bool _isStored = true;
  int _batches = 0;
  bool _isDue = false;  // changed inside a batch
};

}  // namespace Qel
