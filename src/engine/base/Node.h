// A value from a content file: nothing, a scalar, a list or a map. It knows where it was written,
// so that any complaint names the file and the line. Nodes never change and are cheap to copy.
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {

/// One line: file, line and what was expected.
class ContentError : public std::runtime_error {
  using runtime_error::runtime_error;
};

class Node {
 public:
  struct Entry;
  struct Place {
    std::shared_ptr<const std::string> file;
    int line = 0;
  };

  Node() = default;
  static Node Null(Place place);
  static Node Scalar(std::string text, Place place);
  static Node List(std::vector<Node> items, Place place);
  static Node Map(std::vector<Entry> entries, Place place);

  bool IsNull() const;
  bool IsScalar() const;
  bool IsList() const;
  bool IsMap() const;
  Place GetPlace() const;

  // Each of these fails when the node is of another kind. Null counts as an empty list or map.
  const std::string& Text() const;
  std::span<const Node> Items() const;
  std::span<const Entry> Entries() const;

  /// Null when the map lacks the key.
  const Node* Find(std::string_view key) const;
  /// Fails when the map lacks the key.
  const Node& operator[](std::string_view key) const;
  /// Fails on the first key of the map that is not one of these.
  void AllowKeys(std::initializer_list<std::string_view> keys) const;

  /// The value as a T, through the matching `Read` (see Read.h).
  template <class T>
  T As() const {
    T value{};
    Read(*this, value);
    return value;
  }

  /// The value under a key of this map, or a fallback when it is absent.
  template <class T>
  T Get(std::string_view key, T fallback) const {
    if (const Node* found = Find(key)) Read(*found, fallback);
    return fallback;
  }

  [[noreturn]] void Fail(std::string_view complaint) const;
  /// Fails with "expected <what>, found <this>".
  [[noreturn]] void FailExpecting(std::string_view what) const;

 private:
  struct Data;
  explicit Node(Data data);

  std::shared_ptr<const Data> _data;
};

struct Node::Entry {
  std::string key;
  Node value;
};

}  // namespace Qel
