/*
 * Reads, copies and retargets the fields of an object through tables instead of its static type.
 * These tasks walk a type's own fields first and then those of its bases, and apply the ValueOps
 * stored with each field to its address. Because of that order a derived field hides a base field
 * of the same name when content is read, and operations are looked up the same way. AddField,
 * AddOperation and SetBase fill the tables beforehand.
 */
#include "engine/world/TypeInfo.h"

#include <fmt/core.h>

#include "engine/base/Strings.h"
#include "engine/world/Component.h"

namespace Qel {
namespace {

/// Visits the fields of a type and then of its bases, each with its address in the instance.
template <class Visitor>
void ForEachField(const TypeInfo& type, void* instance, const Visitor& visit) {
  for (const FieldInfo& field : type.fields) {
    visit(field, static_cast<char*>(instance) + field.offset);
  }
  // An offset counts from the type that declares the field, and a base need not start where the
  // derived object does, so the address is converted at each level.
  if (type.base) ForEachField(*type.base, type.upcast(instance), visit);
}

[[noreturn]] void FailOnUnknownField(const TypeInfo& type, void* instance,
                                     const Node::Entry& entry) {
  std::vector<std::string> names;
  ForEachField(type, instance,
               [&](const FieldInfo& field, void*) { names.emplace_back(field.name); });
  entry.value.Fail(fmt::format("{} has no field \"{}\"; expected one of: {}", type.name, entry.key,
                               Join(names, ", ")));
}

}  // namespace

Referable* CopyMap::CounterpartOf(const Referable* original) const {
  const auto found = counterparts.find(original);
  return found == counterparts.end() ? nullptr : found->second;
}

TypeInfo::TypeInfo(const std::type_info& type) : name(TypeName(type)) {}
TypeInfo::TypeInfo(TypeInfo&&) = default;
TypeInfo::~TypeInfo() = default;

void TypeInfo::ReadFields(const Node& node, void* instance) const {
  if (!node.IsMap() && !node.IsNull()) {
    if (FirstFieldName().empty()) node.FailExpecting("{}");
    // A lone value `Gate` for a type whose first field is "plank" is read as {plank: Gate}.
    // Keeping the place lets errors point at the original.
    return ReadFields(Node::Map({{std::string(FirstFieldName()), node}}, node.GetPlace()),
                      instance);
  }
  for (const Node::Entry& entry : node.Entries()) {
    bool isKnown = false;
    ForEachField(*this, instance, [&](const FieldInfo& field, void* value) {
      // Just the first field of that name takes the value; a base field that it hides is left
      // alone.
      if (field.name == entry.key && !std::exchange(isKnown, true))
        field.ops->read(entry.value, value);
    });
    if (!isKnown) FailOnUnknownField(*this, instance, entry);
  }
  ForEachField(*this, instance, [&](const FieldInfo& field, void*) {
    if (!field.isRequired) return;
    const Node* value = node.Find(field.name);
    if (!value || value->IsNull()) node.Fail(fmt::format("{} needs \"{}\"", name, field.name));
  });
}

void TypeInfo::RetargetFields(void* instance, const CopyMap& copies) const {
  ForEachField(*this, instance,
               [&](const FieldInfo& field, void* value) { field.ops->retarget(value, copies); });
}

void TypeInfo::CopyFields(const Component& from, Component& to, const CopyMap& copies) const {
  // Casting to void gives the start of the whole object, from which the offsets count, even where
  // the Component part lies further in.
  const char* source = static_cast<const char*>(dynamic_cast<const void*>(&from));
  char* target = static_cast<char*>(dynamic_cast<void*>(&to));
  ForEachField(*this, target, [&](const FieldInfo& field, char* value) {
    // Both objects have the same layout: a field 48 bytes into the target is read 48 bytes into
    // the source. A copied reference may still point into the original tree until retarget
    // replaces it.
    field.ops->assign(value, source + (value - target));
    field.ops->retarget(value, copies);
  });
}

void TypeInfo::ReadAhead(const Node& node) const {
  if (!node.IsMap()) {
    const std::string_view first = FirstFieldName();
    if (!node.IsNull() && !first.empty()) ReadAhead(Node::Map({{std::string(first), node}}, {}));
    return;
  }
  for (const Node::Entry& entry : node.Entries()) {
    // The field that ReadFields would give it: the first of that name, the type's own before its
    // bases'.
    for (const TypeInfo* type = this; type; type = type->base) {
      const auto field = std::ranges::find(type->fields, entry.key, &FieldInfo::name);
      // An unknown name falls through all bases and is ignored; ReadFields reports it.
      if (field == type->fields.end()) continue;
      if (field->ops->readAhead) field->ops->readAhead(entry.value);
      break;
    }
  }
}

std::string_view TypeInfo::FirstFieldName() const {
  if (!fields.empty()) return fields.front().name;
  return base ? base->FirstFieldName() : "";
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
  for (const auto& candidate : operations) {
    if (candidate->name == operation) return candidate.get();
  }
  return base ? base->FindOperation(operation) : nullptr;
}

void TypeInfo::AddField(std::string_view fieldName, size_t offset, const ValueOps& ops,
                        bool isRequired) {
  // Name and ops are not copied, so both must outlive the type.
  fields.push_back({fieldName, offset, &ops, isRequired});
}

void TypeInfo::AddOperation(std::string_view operationName, OperationInfo* owned) {
  operations.emplace_back(owned)->name = operationName;
}

void TypeInfo::SetBase(const TypeInfo& baseType, void* (*toBase)(void*)) {
  base = &baseType;
  upcast = toBase;
  // An order of 0 counts as unset: Order(5) before Extends stays, while Order(0) before it gives
  // way to the base's.
  if (order == 0) order = baseType.order;
}

bool CallOperation(Component& component, std::string_view operation, const std::any& argument) {
  const OperationInfo* found = component.GetType().FindOperation(operation);
  // A call that fails still counts as found, so the result is true.
  if (found) Guarded(component, [&] { found->Call(component, argument); });
  return found != nullptr;
}

}  // namespace Qel
