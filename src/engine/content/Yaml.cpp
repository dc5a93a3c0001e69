/*
 * Turns YAML text into a tree of nodes that know the file and line they came from. ParseYaml pulls
 * events one at a time from EventReader, which owns the libyaml parser, and hands them to
 * TreeBuilder until Take reports the end. The builder keeps a stack of open collections: a start
 * event pushes one, the nodes that follow gather in the innermost, and an end event pops it and
 * adds the finished node to its parent, or makes it the root.
 */
#include "engine/content/Yaml.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include <fmt/core.h>
#include <yaml.h>

namespace Qel {
namespace {

/// A plain scalar that means nothing, as YAML's core schema reads it.
bool IsNullText(std::string_view text) {
  return text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL";
}

/// Builds our nodes straight from the parser's events.
class TreeBuilder {
 public:
  // _file must stay declared before _root, whose place is made from it. The null root is what an
  // empty text yields, since no node replaces it.
  explicit TreeBuilder(std::string fileName)
      : _file(std::make_shared<const std::string>(std::move(fileName))),
        _root(Node::Null({_file, 1})) {}

  const Node& Root() const { return _root; }
  Node::Place PlaceOf(const yaml_mark_t& mark) const {
    return {_file, static_cast<int>(mark.line) + 1};
  }

  /// False once the first document is complete, or the stream has ended.
  bool Take(const yaml_event_t& event) {
    switch (event.type) {
      case YAML_SCALAR_EVENT: OnScalar(event); break;
      case YAML_ALIAS_EVENT: OnAlias(event); break;
      case YAML_SEQUENCE_START_EVENT:
        Open(event.start_mark, event.data.sequence_start.anchor);
        break;
      case YAML_MAPPING_START_EVENT: Open(event.start_mark, event.data.mapping_start.anchor); break;
      case YAML_SEQUENCE_END_EVENT: {
        Collection list = Close();
        Add(Node::List(std::move(list.items), list.place), list.anchor);
        break;
      }
      case YAML_MAPPING_END_EVENT: OnMapEnd(); break;
      case YAML_DOCUMENT_END_EVENT:
      // Text without any document goes straight to the stream's end, and documents after the first
      // are not read.
      case YAML_STREAM_END_EVENT: return false;
      default: break;
    }
    return true;
  }

 private:
  struct Collection {
    Node::Place place;
    std::string anchor;
    std::vector<Node> items;  // of a map: key, value, key, value
  };

  static std::string AnchorOf(const yaml_char_t* anchor) {
    return anchor ? reinterpret_cast<const char*>(anchor) : std::string();
  }

  void OnScalar(const yaml_event_t& event) {
    const auto& scalar = event.data.scalar;
    const std::string_view text(reinterpret_cast<const char*>(scalar.value), scalar.length);
    // Only plain, untagged text can mean null: a quoted "null" stays a scalar.
    if (scalar.style == YAML_PLAIN_SCALAR_STYLE && !scalar.tag && IsNullText(text)) {
      // An empty value is placed at whatever follows it; its key is the better guide.
      const bool followsKey = !_open.empty() && !_open.back().items.empty();
      Add(Node::Null(followsKey ? _open.back().items.back().GetPlace() : PlaceOf(event.start_mark)),
          AnchorOf(scalar.anchor));
      return;
    }
    Add(Node::Scalar(std::string(text), PlaceOf(event.start_mark)), AnchorOf(scalar.anchor));
  }

  void OnAlias(const yaml_event_t& event) {
    const std::string anchor = AnchorOf(event.data.alias.anchor);
    const auto found = _anchors.find(anchor);
    if (found != _anchors.end()) {
      Add(found->second, {});
      return;
    }
    // An anchor enters _anchors only when its node is complete, so in "&a [*a]" the alias finds
    // nothing while a is still on the stack. That tells this mistake from an unknown name.
    const bool isOpen = std::ranges::count(_open, anchor, &Collection::anchor) > 0;
    Node::Null(PlaceOf(event.start_mark))
        .Fail(isOpen ? "an alias inside its own anchor"
                     : fmt::format("no anchor \"{}\" before its alias", anchor));
  }

  void Open(const yaml_mark_t& mark, const yaml_char_t* anchor) {
    _open.push_back({PlaceOf(mark), AnchorOf(anchor), {}});
  }

  void OnMapEnd() {
    const Collection map = Close();
    std::vector<Node::Entry> entries;
    entries.reserve(map.items.size() / 2);
    // Items alternate, so a, 1, b, 2 gives a: 1 at i = 0 and b: 2 at i = 2.
    for (size_t i = 0; i + 1 < map.items.size(); i += 2) {
      const Node& key = map.items[i];
      if (std::ranges::count(entries, key.Text(), &Node::Entry::key) > 0) {
        key.Fail(fmt::format("\"{}\" is given twice", key.Text()));
      }
      entries.push_back({key.Text(), map.items[i + 1]});
    }
    Add(Node::Map(std::move(entries), map.place), map.anchor);
  }

  // Call it before Add, which would otherwise put the collection inside itself. The stack must not
  // be empty; the parser pairs each end event with a start.
  Collection Close() {
    Collection closed = std::move(_open.back());
    _open.pop_back();
    return closed;
  }

  void Add(Node node, const std::string& anchor) {
    // The anchor gets its copy before the node is moved from. An anchor used again replaces the
    // earlier one for the aliases that follow.
    if (!anchor.empty()) _anchors[anchor] = node;
    (_open.empty() ? _root : _open.back().items.emplace_back()) = std::move(node);
  }

  std::shared_ptr<const std::string> _file;
  Node _root;
  std::vector<Collection> _open;
  std::unordered_map<std::string, Node> _anchors;
};

/// The parser, and the event it last handed over, freed however the reading ends.
class EventReader {
 public:
  explicit EventReader(const std::string& text) {
    yaml_parser_initialize(&_parser);
    // The parser reads from the caller's buffer without copying it, so the text must outlive this
    // reader.
    yaml_parser_set_input_string(&_parser, reinterpret_cast<const unsigned char*>(text.data()),
                                 text.size());
  }
  ~EventReader() {
    if (_hasEvent) yaml_event_delete(&_event);
    yaml_parser_delete(&_parser);
  }
  EventReader(const EventReader&) = delete;
  EventReader& operator=(const EventReader&) = delete;

  /// Null on bad syntax.
  const yaml_event_t* Next() {
    // The event from the previous call dies here, so a caller must be done with it first.
    if (_hasEvent) yaml_event_delete(&_event);
    _hasEvent = yaml_parser_parse(&_parser, &_event) != 0;
    return _hasEvent ? &_event : nullptr;
  }

  /// What the parser found wrong, and where.
  std::string Problem() const {
    const std::string problem = _parser.problem ? _parser.problem : "cannot be read";
    return _parser.context ? fmt::format("{} {}", problem, _parser.context) : problem;
  }
  const yaml_mark_t& ProblemMark() const { return _parser.problem_mark; }

 private:
  yaml_parser_t _parser{};
  yaml_event_t _event{};
  bool _hasEvent = false;
};

}  // namespace

Node ParseYaml(const std::string& text, std::string fileName) {
  TreeBuilder builder(std::move(fileName));
  EventReader reader(text);
  while (true) {
    const yaml_event_t* event = reader.Next();
    // Fail has to throw here, as the next line follows the pointer.
    if (!event) Node::Null(builder.PlaceOf(reader.ProblemMark())).Fail(reader.Problem());
    if (!builder.Take(*event)) break;
  }
  return builder.Root();
}

}  // namespace Qel
