#include "engine/content/Yaml.h"

#include <map>
#include <sstream>

#include <fmt/core.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

namespace Qel {
namespace {

/// Builds our nodes straight from the parser's events, which is twice as quick as going through the
/// library's own tree.
class TreeBuilder final : public YAML::EventHandler {
 public:
  explicit TreeBuilder(std::string fileName)
      : _file(std::make_shared<const std::string>(std::move(fileName))),
        _root(Node::Null({_file, 1})) {}

  const Node& Root() const { return _root; }
  Node::Place PlaceOf(const YAML::Mark& mark) const { return {_file, mark.line + 1}; }

 private:
  struct Collection {
    Node::Place place;
    YAML::anchor_t anchor;
    std::vector<Node> items;  // of a map: key, value, key, value
  };

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}

  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    // The parser places an empty value at whatever follows it; its key is the better guide.
    const bool followsKey = !_open.empty() && !_open.back().items.empty();
    Add(Node::Null(followsKey ? _open.back().items.back().GetPlace() : PlaceOf(mark)), anchor);
  }

  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    if (!_anchors.contains(anchor))
      Node::Null(PlaceOf(mark)).Fail("an alias inside its own anchor");
    Add(_anchors[anchor], YAML::NullAnchor);
  }

  void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                const std::string& value) override {
    Add(Node::Scalar(value, PlaceOf(mark)), anchor);
  }

  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    _open.push_back({PlaceOf(mark), anchor});
  }

  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    _open.push_back({PlaceOf(mark), anchor});
  }

  void OnSequenceEnd() override {
    Collection list = Close();
    Add(Node::List(std::move(list.items), list.place), list.anchor);
  }

  void OnMapEnd() override {
    const Collection map = Close();
    std::vector<Node::Entry> entries;
    for (size_t i = 0; i + 1 < map.items.size(); i += 2) {
      const Node& key = map.items[i];
      if (std::ranges::count(entries, key.Text(), &Node::Entry::key) > 0) {
        key.Fail(fmt::format("\"{}\" is given twice", key.Text()));
      }
      entries.push_back({key.Text(), map.items[i + 1]});
    }
    Add(Node::Map(std::move(entries), map.place), map.anchor);
  }

  Collection Close() {
    Collection closed = std::move(_open.back());
    _open.pop_back();
    return closed;
  }

  void Add(Node node, YAML::anchor_t anchor) {
    if (anchor != YAML::NullAnchor) _anchors[anchor] = node;
    (_open.empty() ? _root : _open.back().items.emplace_back()) = std::move(node);
  }

  std::shared_ptr<const std::string> _file;
  Node _root;
  std::vector<Collection> _open;
  std::map<YAML::anchor_t, Node> _anchors;
};

}  // namespace

Node ParseYaml(const std::string& text, std::string fileName) {
  TreeBuilder builder(std::move(fileName));
  std::istringstream stream(text);
  try {
    YAML::Parser(stream).HandleNextDocument(builder);
  } catch (const YAML::Exception& failure) {
    Node::Null(builder.PlaceOf(failure.mark)).Fail(failure.msg);
  }
  return builder.Root();
}

}  // namespace Qel
