/*
 * Works lists and templates out into finished Blueprints. An Expander starts each object from the
 * template it uses, with the parameters filled in, and then applies the object's own keys on top,
 * one after another. Children, includes and nested templates go through the same Expander, so its
 * list of open files shows when a file is reached from within itself. Component fields are merged
 * by name and stay unread nodes, except for "enabled".
 */
#include "engine/content/Blueprint.h"

#include <cctype>
#include <optional>
#include <span>

#include <fmt/core.h>

#include "engine/base/Lists.h"
#include "engine/base/Strings.h"
#include "engine/content/Content.h"
#include "engine/content/Repeat.h"
#include "engine/world/Layers.h"
#include "engine/world/TypeRegistry.h"

namespace Qel {
namespace {

std::map<std::string, Blueprint::Shorthand> shorthands;

/// Puts the values in place of every scalar that reads "$name". Empty when none does, so that
/// what holds no parameter is shared rather than copied.
std::optional<Node> Substituted(const Node& node, const std::vector<Node::Entry>& values) {
  // The whole scalar must be the parameter: "$size" is replaced, while "big$size" stays a text.
  // The value put in is not searched for further names.
  if (node.IsScalar() && node.Text().starts_with('$')) {
    const auto found = std::ranges::find(values, node.Text().substr(1), &Node::Entry::key);
    if (found == values.end()) node.FailExpecting("a name from \"params\"");
    return found->value;
  }
  if (node.IsList()) {
    const std::span<const Node> items = node.Items();
    std::vector<Node> changed;
    for (size_t i = 0; i < items.size(); ++i) {
      std::optional<Node> item = Substituted(items[i], values);
      if (!item && changed.empty()) continue;
      // The first change copies the items before it. When only the third of four changes, two are
      // copied here and the last two are pushed below.
      if (changed.empty()) changed.assign(items.begin(), items.begin() + static_cast<long>(i));
      changed.push_back(item ? std::move(*item) : items[i]);
    }
    if (changed.empty()) return std::nullopt;
    return Node::List(std::move(changed), node.GetPlace());
  }
  if (node.IsMap()) {
    const std::span<const Node::Entry> entries = node.Entries();
    std::vector<Node::Entry> changed;
    for (size_t i = 0; i < entries.size(); ++i) {
      std::optional<Node> value = Substituted(entries[i].value, values);
      if (!value && changed.empty()) continue;
      if (changed.empty()) changed.assign(entries.begin(), entries.begin() + static_cast<long>(i));
      changed.push_back({entries[i].key, value ? std::move(*value) : entries[i].value});
    }
    if (changed.empty()) return std::nullopt;
    return Node::Map(std::move(changed), node.GetPlace());
  }
  return std::nullopt;
}

// Starts from the defaults in "params" and lets the arguments replace them, so an argument must
// name a parameter declared there.
Node WithArguments(const Node& definition, const Node* arguments) {
  const Node* params = definition.Find("params");
  std::vector<Node::Entry> values;
  if (params) values.assign(params->Entries().begin(), params->Entries().end());
  for (const auto& [name, value] : arguments ? arguments->Entries() : Node().Entries()) {
    const auto param = std::ranges::find(values, name, &Node::Entry::key);
    if (param == values.end())
      value.Fail(fmt::format("the template has no parameter \"{}\"", name));
    param->value = value;
  }
  // Without "params" nothing is substituted, and a text that starts with '$' stays as it is.
  return params ? Substituted(definition, values).value_or(definition) : definition;
}

// Finds a part by its whole key, label included, and adds it when it is new. "Light#left" and
// "Light#right" would be two parts of one type, "Light".
Blueprint::Part& PartFor(Blueprint& object, const std::string& key, const Node& where) {
  const auto known = std::ranges::find(object.components, key, &Blueprint::Part::key);
  if (known != object.components.end()) return *known;
  const std::string typeName = key.substr(0, key.find('#'));
  const TypeInfo* type = Content::Get().Types().Find(typeName);
  if (!type) where.Fail(fmt::format("unknown component \"{}\"", typeName));
  return object.components.emplace_back(key, type, where.GetPlace());
}

// A field set again takes the later value and the others stay, so an object can change one field
// of a template's component. "enabled" goes straight into the part and does not join the fields.
void SetField(Blueprint::Part& part, const std::string& name, const Node& value) {
  if (name == "enabled") return Read(value, part.isEnabled);
  const auto known = std::ranges::find(part.fields, name, &Node::Entry::key);
  (known != part.fields.end() ? *known : part.fields.emplace_back(name)).value = value;
}

void ApplyComponent(Blueprint& object, const std::string& key, const Node& fields) {
  if (const auto shorthand = shorthands.find(key); shorthand != shorthands.end()) {
    // The parts from an earlier declaration must go first, or SetField would merge their fields
    // with the new ones.
    std::erase_if(object.components,
                  [&](const auto& part) { return part.key.ends_with("#" + key); });
    const Node components = shorthand->second(fields);
    // Each name comes through here again, so a shorthand may itself give a shorthand.
    for (const auto& [name, value] : components.Entries()) ApplyComponent(object, name, value);
    return;
  }
  Blueprint::Part& part = PartFor(object, key, fields);
  // A map sets its fields over those already there, and null only declares the component. Any
  // other value is meant for the type's first field.
  if (fields.IsMap() || fields.IsNull()) {
    for (const auto& [name, value] : fields.Entries()) SetField(part, name, value);
    return;
  }
  if (part.type->FirstFieldName().empty()) fields.FailExpecting("{}");
  SetField(part, std::string(part.type->FirstFieldName()), fields);
}

void RemoveComponents(Blueprint& object, const Node& keys) {
  for (const Node& key : keys.Items()) {
    // Keys are compared whole, so a labelled part needs its label here. A key that removes nothing
    // is an error.
    if (!std::erase_if(object.components,
                       [&](const auto& part) { return part.key == key.Text(); })) {
      key.FailExpecting("a component of the template");
    }
  }
}

// "arm/hand" leads to the child "arm" and on to its child "hand". Among children of the same name
// the first is taken.
Blueprint& ChildAt(Blueprint& object, const std::string& path, const Node& where) {
  Blueprint* reached = &object;
  for (const std::string& name : Split(path, '/')) {
    const auto child = std::ranges::find(reached->children, name, &Blueprint::name);
    if (child == reached->children.end())
      where.Fail(fmt::format("no child \"{}\" to override", path));
    reached = &*child;
  }
  return *reached;
}

class Expander {
 public:
  // Appends to `objects`, so what an include brings lands at its place in the list, between its
  // neighbours.
  void AddList(const Node& list, std::vector<Blueprint>& objects) {
    for (const Node& item : list.Items()) {
      if (const Node* file = item.Find("include")) {
        item.AllowKeys({"include"});
        AddList(Enter("scenes", *file), objects);
        // Closed again, so that one file may be included twice side by side, though not within
        // itself.
        _openFiles.pop_back();
      } else if (const Node* repeat = item.Find("repeat")) {
        AddRepeated(Expand(item), *repeat, objects);
      } else {
        objects.push_back(Expand(item));
      }
    }
  }

  Blueprint ExpandTemplate(const Node& key, const Node* arguments) {
    // With arguments the result can differ from use to use, so only a template without them is
    // kept.
    Blueprint object = arguments ? ExpandFile(key, arguments) : ExpandKept(key);
    // A nameless template takes the last part of its key: "props/lamp" gives "lamp". Without a
    // slash, npos + 1 wraps to 0 and the whole key is used.
    if (object.name.empty()) object.name = key.Text().substr(key.Text().rfind('/') + 1);
    return object;
  }

 private:
  Blueprint ExpandFile(const Node& key, const Node* arguments) {
    const Node definition = WithArguments(Enter("templates", key), arguments);
    Blueprint object = Expand(definition);
    // Left open until now, so that a template used further down cannot lead back to this file.
    _openFiles.pop_back();
    return object;
  }

  /// A template used as it stands more than once is worked out once more and kept, to be copied
  /// for each later use; one used once costs no memory for it. Its values stand in its own file,
  /// so each copy names the same places in a complaint.
  Blueprint ExpandKept(const Node& key) {
    static const auto SEEN = std::make_shared<const Blueprint>();
    const std::string path = fmt::format("templates/{}.yaml", key.Text());
    const auto kept = Content::Has(path)
                          ? std::static_pointer_cast<const Blueprint>(Content::Derived(path))
                          : nullptr;
    // The first use finds nothing and leaves SEEN, the second finds SEEN and stores the blueprint,
    // and the third returns a copy of it here.
    if (kept && kept != SEEN) return *kept;
    Blueprint object = ExpandFile(key, nullptr);
    Content::SetDerived(path, kept ? std::make_shared<const Blueprint>(object) : SEEN);
    return object;
  }

  Node Enter(std::string_view folder, const Node& key) {
    const std::string path = fmt::format("{}/{}.yaml", folder, key.Text());
    if (!Content::Has(path)) key.Fail("no file content/" + path);
    // Compared in lower case, so two spellings of a path that differ only in case count as one
    // file.
    if (Contains(_openFiles, ToLower(path)))
      key.Fail(fmt::format("content/{} includes itself", path));
    _openFiles.push_back(ToLower(path));
    return Content::Yaml(path);
  }

  Blueprint Expand(const Node& node) {
    const Node* key = node.Find("use");
    const Node* arguments = node.Find("with");
    if (arguments && !key) arguments->Fail("expected \"use\" beside \"with\"");
    // The template comes first, wherever "use" stands among the keys, because the entries below
    // change what it gave.
    Blueprint object = key ? ExpandTemplate(*key, arguments) : Blueprint();
    for (const auto& entry : node.Entries()) {
      constexpr std::string_view DEALT_WITH[] = {"use", "with", "params", "repeat"};
      if (IndexOf(DEALT_WITH, entry.key) < 0) Apply(object, entry.key, entry.value);
    }
    return object;
  }

  void Apply(Blueprint& object, const std::string& key, const Node& value) {
    // A capital first letter marks a component or a shorthand, so a shorthand needs one to be
    // reached from an object's own keys.
    if (!key.empty() && std::isupper(key.front())) return ApplyComponent(object, key, value);
    if (key == "name") return Read(value, object.name);
    if (key == "at") return Read(value, object.position);
    if (key == "turn") return Read(value, object.rotation);
    if (key == "scale") return Read(value, object.scale);
    if (key == "active") return Read(value, object.isActive);
    if (key == "tag") return Read(value, object.tag);
    // Adds to the children that a template brought rather than replacing them.
    if (key == "children") return AddList(value, object.children);
    if (key == "without") return RemoveComponents(object, value);
    if (key == "override") return ApplyOverrides(object, value);
    if (key != "layer") {
      value.Fail(
          fmt::format("unknown key \"{}\"; expected a Component or one of name, at, turn, "
                      "scale, active, tag, layer, children, use, with, override, without, repeat",
                      key));
    }
    object.layer = Layers::FromNode(value);
  }

  void ApplyOverrides(Blueprint& object, const Node& overrides) {
    for (const auto& [path, changes] : overrides.Entries()) {
      // The reference holds while the changes are applied, since they touch the child and what is
      // below it, not the list it stands in.
      Blueprint& child = ChildAt(object, path, changes);
      for (const auto& [key, value] : changes.Entries()) Apply(child, key, value);
    }
  }

  // The files being worked out, outermost first. Whoever calls Enter must pop its entry once the
  // content is expanded.
  std::vector<std::string> _openFiles;
};

}  // namespace

void Blueprint::DefineShorthand(const std::string& name, Shorthand shorthand) {
  shorthands[name] = shorthand;
}

std::vector<Blueprint> Blueprint::OfList(const Node& list) {
  std::vector<Blueprint> objects;
  // A new Expander has no open files, so a call that threw midway leaves nothing behind for the
  // next.
  Expander().AddList(list, objects);
  return objects;
}

Blueprint Blueprint::OfTemplate(std::string_view key) {
  return Expander().ExpandTemplate(Node::Scalar(std::string(key), {}), nullptr);
}

}  // namespace Qel
