// What is known about a type at run time: its fields and operations by name. Type.h fills it in.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/base/Node.h"
#include "engine/base/Ref.h"

namespace Qel {

class Component;

enum class Phase { Early, Step, Frame, Late };
inline constexpr size_t PHASE_COUNT = 4;
constexpr uint8_t PhaseBit(Phase phase) { return 1 << static_cast<int>(phase); }

/// Which object or component of a copy stands for which of the original.
struct CopyMap {
  std::unordered_map<const Referable*, Referable*> counterparts;
  std::vector<std::pair<const Component*, Component*>> components;

  /// Null for something outside the copied tree.
  Referable* CounterpartOf(const Referable* original) const;
};

/// What can be done to a value without knowing its type.
struct ValueOps {
  void (*read)(const Node& node, void* value);
  void (*assign)(void* to, const void* from);
  void (*retarget)(void* value, const CopyMap& copies);
  /// Begins on a worker what reading the value will ask for; null for most types.
  void (*readAhead)(const Node& node) = nullptr;
};

struct FieldInfo {
  std::string_view name;
  size_t offset;  // from the start of the type that declares it
  const ValueOps* ops;
  bool isRequired;
};

struct OperationInfo {
  virtual ~OperationInfo() = default;
  /// Throws when the argument is of another type than the operation takes.
  virtual void Call(Component& component, const std::any& argument) const = 0;
  virtual std::any ReadArgument(const Node& node) const = 0;
  virtual void RetargetArgument(std::any& argument, const CopyMap& copies) const = 0;

  std::string_view name;
  const std::type_info* argumentType = nullptr;  // null when it takes none
};

/// Something that a later layer of the engine attaches to a type, such as a remote call.
struct TypeTrait {
  virtual ~TypeTrait() = default;
};

struct TypeInfo {
  explicit TypeInfo(const std::type_info& type);
  TypeInfo(TypeInfo&&);
  ~TypeInfo();

  /// Reads a map of fields; any other value stands for the first field alone.
  void ReadFields(const Node& node, void* instance) const;
  /// Begins, for the fields that can, what ReadFields will ask of them. Never throws for a field
  /// that ReadFields would find fault with: that is left to ReadFields.
  void ReadAhead(const Node& node) const;
  void RetargetFields(void* instance, const CopyMap& copies) const;
  void CopyFields(const Component& from, Component& to, const CopyMap& copies) const;
  /// The field that a lone value stands for; empty when there is none.
  std::string_view FirstFieldName() const;
  const OperationInfo* FindOperation(std::string_view operation) const;

  /// Its own traits first, then those of its bases.
  template <class Trait>
  std::vector<const Trait*> Traits() const {
    std::vector<const Trait*> found;
    for (const TypeInfo* type = this; type; type = type->base) {
      for (const auto& trait : type->traits) {
        if (const auto* match = dynamic_cast<const Trait*>(trait.get())) found.push_back(match);
      }
    }
    return found;
  }

  void AddField(std::string_view fieldName, size_t offset, const ValueOps& ops, bool isRequired);
  void AddOperation(std::string_view operationName, OperationInfo* owned);
  void SetBase(const TypeInfo& baseType, void* (*toBase)(void*));

  std::string name;
  Component* (*create)() = nullptr;  // null unless it is a concrete component
  uint8_t phases = 0;                // the timed hooks that it overrides
  int order = 0;
  const TypeInfo* base = nullptr;
  void* (*upcast)(void*) = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<std::unique_ptr<OperationInfo>> operations;
  std::vector<std::unique_ptr<TypeTrait>> traits;
};

/// Says whether the component has that operation. A mistake in it is logged, not thrown.
bool CallOperation(Component& component, std::string_view operation, const std::any& argument);

}  // namespace Qel
