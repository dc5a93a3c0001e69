/*
 * Holds numbers and texts in a map in memory and mirrors it to one JSON object on disk. The
 * constructor fills the map once, lookups read the map alone, and each change goes through Store,
 * which rewrites the whole file or, while a Batch stands, just marks it as due. The Storage
 * service must exist first, since the path comes from it.
 */
#include "engine/platform/Storage.h"

#include <filesystem>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace Qel {
namespace {

/// Where they go when something else stands in the place of the usual file.
constexpr const char* ASIDE_NAME = "preferences-aside.json";

}  // namespace

std::string Preferences::PathOf() {
  const std::string usual = Storage::PathOf("preferences.json");
  std::error_code ignored;
  if (!std::filesystem::is_directory(usual, ignored)) return usual;
  const std::string aside = Storage::PathOf(ASIDE_NAME);
  Log::Warning("{} is a folder, so preferences are kept in {}", usual, aside);
  return aside;
}

Preferences::Preferences() : _path(PathOf()) {
  const auto text = Files::ReadAll(_path);
  if (!text) return;
  // Broken text yields a discarded value instead of an exception, so the one test below catches it
  // along with sound JSON of another shape, such as [1].
  const auto stored = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!stored.is_object()) {
    Log::Warning("{} is damaged; using the default preferences", _path);
    return;
  }
  for (const auto& [key, value] : stored.items()) {
    if (value.is_number_integer()) _values[key] = value.get<int>();
    if (value.is_string()) _values[key] = value.get<std::string>();
  }
}

template <class T>
T Preferences::Find(std::string_view key, T fallback) const {
  const auto found = _values.find(key);
  // A value of the other type counts as absent: GetInt on a stored text gives the fallback.
  const T* value = found == _values.end() ? nullptr : std::get_if<T>(&found->second);
  return value ? *value : fallback;
}

bool Preferences::Has(std::string_view key) { return Get()._values.contains(key); }
int Preferences::GetInt(std::string_view key, int fallback) { return Get().Find(key, fallback); }
std::string Preferences::GetText(std::string_view key, std::string fallback) {
  return Get().Find(key, std::move(fallback));
}

void Preferences::Remove(const std::string& key) {
  if (Get()._values.erase(key) > 0) Get().Store();
}

void Preferences::Set(const std::string& key, Value value) {
  // After a failed write even an equal value is stored again. The key is looked up first because
  // operator[] would insert a 0, and setting a new key to 0 would then look like no change.
  if (_isStored && _values.contains(key) && _values[key] == value) return;
  _values[key] = std::move(value);
  Store();
}

Preferences::Batch::~Batch() {
  Preferences& preferences = Get();
  // Batches nest: only the last to end writes, and only if something changed.
  if (--preferences._batches == 0 && std::exchange(preferences._isDue, false)) preferences.Store();
}

void Preferences::Store() {
  if (_batches > 0) {
    _isDue = true;
    return;
  }
  auto stored = nlohmann::json::object();
  for (const auto& entry : _values) {
    std::visit([&](const auto& value) { stored[entry.first] = value; }, entry.second);
  }
  // Without the replace handler, a text that is not valid UTF-8 would make dump throw.
  _isStored =
      Files::Replace(_path, stored.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace Qel
