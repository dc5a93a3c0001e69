/*
 * Holds the tree of values that content is read into. Each factory puts a variant and a place into
 * one shared, constant block, so copying a node copies only a pointer. The kind checks ask which
 * alternative the variant holds, the accessors run them before std::get, and lookups by key go
 * through Entries. Mismatches end in Fail, which throws a ContentError.
 */
#include "engine/base/Node.h"

#include <variant>

#include <fmt/core.h>

#include "engine/base/Lists.h"
#include "engine/base/Strings.h"

namespace Qel {

struct Node::Data {
  std::variant<std::monostate, std::string, std::vector<Node>, std::vector<Entry>> value;
  Place place;
};

Node::Node(Data data) : _data(std::make_shared<const Data>(std::move(data))) {}

Node Node::Null(Place place) { return Node({{}, std::move(place)}); }
Node Node::Scalar(std::string text, Place place) {
  return Node({std::move(text), std::move(place)});
}
Node Node::List(std::vector<Node> items, Place place) {
  return Node({std::move(items), std::move(place)});
}
Node Node::Map(std::vector<Entry> entries, Place place) {
  return Node({std::move(entries), std::move(place)});
}

// A default-constructed node has no block at all and counts as null too, so the pointer is tested
// before the variant.
bool Node::IsNull() const { return !_data || std::holds_alternative<std::monostate>(_data->value); }
bool Node::IsScalar() const { return _data && std::holds_alternative<std::string>(_data->value); }
bool Node::IsList() const {
  return _data && std::holds_alternative<std::vector<Node>>(_data->value);
}
bool Node::IsMap() const {
  return _data && std::holds_alternative<std::vector<Entry>>(_data->value);
}
Node::Place Node::GetPlace() const { return _data ? _data->place : Place{}; }

const std::string& Node::Text() const {
  if (!IsScalar()) FailExpecting("a single value");
  return std::get<std::string>(_data->value);
}

std::span<const Node> Node::Items() const {
  if (IsNull()) return {};
  if (!IsList()) FailExpecting("a list");
  return std::get<std::vector<Node>>(_data->value);
}

std::span<const Node::Entry> Node::Entries() const {
  if (IsNull()) return {};
  if (!IsMap()) FailExpecting("a map");
  return std::get<std::vector<Entry>>(_data->value);
}

// Searches in written order, so the first of two equal keys wins. The pointer leads into the
// shared block and lasts only while some copy of this node does.
const Node* Node::Find(std::string_view key) const {
  for (const Entry& entry : Entries()) {
    if (entry.key == key) return &entry.value;
  }
  return nullptr;
}

const Node& Node::operator[](std::string_view key) const {
  const Node* found = Find(key);
  if (!found) Fail(fmt::format("expected a value for \"{}\"", key));
  return *found;
}

void Node::AllowKeys(std::initializer_list<std::string_view> keys) const {
  for (const auto& [key, value] : Entries()) {
    if (IndexOf(keys, key) >= 0) continue;
    // Raised on the entry's value, not on the map, so the complaint carries that value's own
    // place.
    value.Fail(fmt::format("unknown key \"{}\"; expected one of {}", key,
                           Join(std::vector<std::string>(keys.begin(), keys.end()), ", ")));
  }
}

void Node::Fail(std::string_view complaint) const {
  const Place place = GetPlace();
  throw ContentError(
      fmt::format("{}:{}: {}", place.file ? *place.file : "?", place.line, complaint));
}

void Node::FailExpecting(std::string_view what) const {
  // Text and Items are called only once the kind is known; otherwise their own FailExpecting would
  // come back here without end. Items() on the scalar abc gives: expected a list, found "abc".
  const std::string found = IsScalar() ? fmt::format("\"{}\"", Text())
                            : IsList() ? fmt::format("a list of {}", Items().size())
                            : IsMap()  ? "a map"
                                       : "nothing";
  Fail(fmt::format("expected {}, found {}", what, found));
}

}  // namespace Qel
