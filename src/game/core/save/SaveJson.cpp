// The JSON form of the save: for the file, its cloud copy and the slot that a host shares.
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/base/Bytes.h"
#include "game/core/save/SaveFile.h"

namespace Qel {

using Json = nlohmann::json;

// One list of keys serves both directions: `visit` is an ObjectWriter when saving and a
// MemberReader when loading, and `auto&` binds a const object for the first and a changeable one
// for the second. SaveGame names this struct a friend, which opens its private fields to
// VisitSlot. A new field is stored once it has a line here, and files without its key leave its
// default.
struct SaveJson {
  // The keys, in the order in which they are written. They are the format: never rename one.

  static void VisitFile(auto& file, auto visit) {
    visit("gameVersion", file.gameVersion);
    visit("playTime", file.playTime);
    visit("saveA", file.saveA);
    visit("saveB", file.saveB);
    visit("saveC", file.saveC);
  }

  static void VisitSlot(auto& slot, auto visit) {
    visit("savedBears", slot.savedBears);
    visit("bestTimes", slot.bestTimes);
    visit("bestMoleTimes", slot.bestMoleTimes);
    visit("unlockCosmetics", slot.unlockCosmetics);
    visit("unlockedCosmeticsString", slot.unlockedCosmeticsString);
    visit("unlockedCosmeticsList", slot.unlockedCosmeticsList);
    visit("equipedCosmetics", slot.equipedCosmetics);
    visit("playerOutfit", slot.playerOutfit);
    visit("savedOutfits", slot.savedOutfits);
    visit("coinDoors", slot.coinDoors);
    visit("unlockCinematic", slot.unlockCinematic);
    visit("stickers", slot.stickers);
    visit("coins", slot.coins);
    visit("finalBoss", slot.finalBoss);
    visit("tutorial", slot.tutorial);
    visit("missionLife", slot.missionLife);
    visit("missionTokens", slot.missionTokens);
    visit("hasFinishedMission", slot.hasFinishedMission);
    visit("zuzaviredCutscene", slot.zuzaviredCutscene);
    visit("zuzaviredTokens", slot.zuzaviredTokens);
    visit("coinsUntilNextToken", slot.coinsUntilNextToken);
    visit("timestamp", slot.timestamp);
    visit("levelCoins", slot.levelCoins);
    visit("moleCoins", slot.moleCoins);
    visit("hiveCoins", slot.hiveCoins);
    visit("hiveBestTime", slot.hiveBestTime);
    visit("doubleHealthState", slot.doubleHealthState);
    visit("coinDetectorState", slot.coinDetectorState);
    visit("talkedToZuzavired", slot.talkedToZuzavired);
    visit("talkedToVavorirer", slot.talkedToVavorirer);
    visit("beatClimbChallenge", slot.beatClimbChallenge);
    visit("unlockedMoles", slot.unlockedMoles);
    visit("unlockedEmotesString", slot.unlockedEmotesString);
    visit("favoriteEmotesString", slot.favoriteEmotesString);
  }
};

namespace {

using UnlockLevels = std::map<uint64_t, uint8_t>;

// Writing. The library's objects sort their keys, so records are put together here.

template <class T>
std::string Write(const T& value) {
  // Invalid UTF-8 in a string becomes the replacement character, where the library's default would
  // throw. An enum is written as its number.
  return Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Write(const SaveGame& slot) { return slot.ToJson(); }

class ObjectWriter {
 public:
  void operator()(std::string_view key, const auto& value);
  std::string Finish() const { return "{" + _members + "}"; }

 private:
  std::string _members;
};

// Ids become string keys: item 7 at level 2 gives {"7":2}.
std::string Write(const UnlockLevels& levels) {
  ObjectWriter object;
  for (const auto& [id, level] : levels) object(std::to_string(id), level);
  return object.Finish();
}

// Defined below the Write overloads on purpose. Argument-dependent lookup would not find the one
// for UnlockLevels, and the generic template would then write the map as an array of pairs. Keys
// go in unescaped, so they must need no escaping.
void ObjectWriter::operator()(std::string_view key, const auto& value) {
  _members += fmt::format("{}\"{}\":{}", _members.empty() ? "" : ",", key, Write(value));
}

// Reading. A value of the wrong kind is an error; a number out of range saturates.

void Expect(bool isAsExpected, std::string_view kind, const Json& found) {
  if (isAsExpected) return;
  throw MalformedData(fmt::format("expected {}, found {}", kind, found.type_name()));
}

void Assign(const Json& json, bool& value) {
  Expect(json.is_boolean(), "boolean", json);
  value = json.get<bool>();
}

void Assign(const Json& json, std::string& value) {
  Expect(json.is_string(), "string", json);
  value = json.get<std::string>();
}

template <std::integral T>
void Assign(const Json& json, T& value) {
  using Limits = std::numeric_limits<T>;
  Expect(json.is_number(), "number", json);
  const double number = json.get<double>();
  // Compared as double first, so that the conversion below never meets a number that T cannot
  // hold: for uint8_t, 300 gives 255 and -4 gives 0. The last branch reads the value again as T,
  // because a double loses digits of large 64-bit integers.
  if (number <= static_cast<double>(Limits::min())) {
    value = Limits::min();
  } else if (number >= static_cast<double>(Limits::max())) {
    value = Limits::max();
  } else {
    value = json.get<T>();
  }
}

void Assign(const Json& json, BoosterState& state) {
  int number = 0;
  Assign(json, number);
  // The order of the enumerators is part of the format: 1 is Active.
  state = static_cast<BoosterState>(number);
}

template <class T>
void Assign(const Json& json, std::vector<T>& list) {
  Expect(json.is_array(), "array", json);
  for (const Json& element : json) {
    T value{};
    // A null element still takes its place with a default value, since positions in these lists
    // carry meaning: [true,null,true] becomes true, false, true.
    if (!element.is_null()) Assign(element, value);
    list.push_back(value);
  }
}

void Assign(const Json& json, UnlockLevels& levels) {
  Expect(json.is_object(), "object", json);
  for (const auto& [key, level] : json.items()) {
    uint64_t id = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    // The key is null-terminated, so `*end` is zero when the whole key was read. "12x" stops at
    // the x and is refused, as are an empty key and a number beyond 64 bits.
    if (error != std::errc() || *end) throw MalformedData("an item's id is no number");
    Assign(level, levels[id]);
  }
}

// Declared ahead because MemberReader's lambda calls it for the three slots of a file, while its
// own definition needs MemberReader.
void Assign(const Json& json, SaveGame& slot);

/// A member that is missing or null keeps its default.
auto MemberReader(const Json& object) {
  Expect(object.is_object(), "object", object);
  // Holds a reference to the parsed object, which must outlive the reader. Keys in the JSON that
  // no visit asks for are ignored.
  return [&object](const char* key, auto& field) {
    const auto member = object.find(key);
    if (member != object.end() && !member->is_null()) Assign(*member, field);
  };
}

void Assign(const Json& json, SaveGame& slot) { SaveJson::VisitSlot(slot, MemberReader(json)); }

Json Parse(std::string_view text) {
  // Parse errors come back as a discarded value and leave as MalformedData, the one type that
  // callers catch.
  Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) throw MalformedData("the text is not JSON");
  return json;
}

}  // namespace

std::string SaveGame::ToJson() const {
  ObjectWriter object;
  // `visit` is taken by value; without std::ref the members would gather in a copy and Finish
  // would return "{}".
  SaveJson::VisitSlot(*this, std::ref(object));
  return object.Finish();
}

std::optional<SaveGame> SaveGame::FromJson(std::string_view json) {
  try {
    SaveGame slot;
    Assign(Parse(json), slot);
    return slot;
  } catch (const MalformedData&) {
    return std::nullopt;
  }
}

SaveFile::SaveFile() : gameVersion(App::Version()) {}

std::string SaveFile::ToJson() const {
  ObjectWriter object;
  SaveJson::VisitFile(*this, std::ref(object));
  return object.Finish();
}

SaveFile SaveFile::FromJson(std::string_view json) {
  SaveFile file;
  // The constructor has filled in the running version, which would hide that the text names none.
  file.gameVersion.clear();
  // The parsed temporary lives until the end of this statement, long enough for the reader. A
  // value of the wrong kind in one slot throws and so rejects the whole file.
  SaveJson::VisitFile(file, MemberReader(Parse(json)));
  if (file.gameVersion.empty()) throw MalformedData("the save names no version");
  return file;
}

}  // namespace Qel
