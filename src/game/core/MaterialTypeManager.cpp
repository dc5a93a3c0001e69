/*
 * Finds a surface type by trying a table of tags in order; the first match wins, and a null object
 * or one without a listed tag falls through to Default.
 */
#include "game/core/MaterialTypeManager.h"

#include "engine/world/Object.h"

namespace Qel {

MaterialTypeManager::MaterialType MaterialTypeManager::GetMaterialType(const Object* object) {
  using enum MaterialType;
  // Two tags can share a type: Quicksand counts as Sand, Cage as Metal.
  constexpr std::pair<std::string_view, MaterialType> TAGS[] = {
      {"Foliage", Foliage}, {"Grass", Grass},        {"Ice", Ice},     {"Sand", Sand},
      {"Quicksand", Sand},  {"Snow", Snow},          {"Wood", Wood},   {"Glass", Glass},
      {"Squishy", Squishy}, {"Fabric", Fabric},      {"Metal", Metal}, {"Cage", Metal},
      {"Ceramic", Ceramic}, {"CerealBox", CerealBox}};
  for (const auto& [tag, type] : TAGS) {
    if (object && object->HasTag(tag)) return type;
  }
  return Default;
}

}  // namespace Qel
