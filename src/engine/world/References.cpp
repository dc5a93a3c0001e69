/*
 * Turns a reference read from content into the object it means. The newest living ReferenceScope
 * sets the starting object and the template finder, and the static Resolve reads both from it. A
 * map goes to the template finder, while text goes through a path search that widens outward from
 * the starting object. Scopes nest, so they must end in the reverse order of their creation.
 */
#include "engine/world/References.h"

#include <fmt/core.h>

#include "engine/world/World.h"

namespace Qel {
namespace {

const ReferenceScope* currentScope = nullptr;

/// The object's own top level: a template sees only itself, not the others beside it.
std::vector<Object*> TopLevel(Object& object) {
  if (&object.GetScene() == &World::Get().TemplateScene()) return {&object.Root()};
  return object.GetScene().Roots();
}

/// Where the path leads when its first name is this object's.
Object* Follow(Object& start, std::string_view path) {
  // For "Arm/Hand" this compares "Arm" with the name and hands "Hand" to Find. Without a slash,
  // npos makes substr take the whole path.
  const size_t slash = path.find('/');
  if (start.Name() != path.substr(0, slash)) return nullptr;
  return slash == path.npos ? &start : start.Find(path.substr(slash + 1));
}

/// The shallowest match at or below these objects, leaving out a branch already searched.
Object* FindShallowest(std::vector<Object*> level, const Object* searched, const Node& reference) {
  // Goes down level by level and finishes a level before returning, so two matches at one depth
  // fail instead of the first one winning.
  while (!level.empty()) {
    Object* match = nullptr;
    std::vector<Object*> below;
    for (Object* object : level) {
      Object* found = Follow(*object, reference.Text());
      if (found && match) {
        reference.Fail(fmt::format("\"{}\" could be {} or {}; expected a longer path",
                                   reference.Text(), match->Path(), found->Path()));
      }
      if (found) match = found;
      // The round before already looked below this one.
      if (object == searched) continue;
      for (int i = 0; i < object->ChildCount(); ++i) below.push_back(&object->Child(i));
    }
    if (match) return match;
    level = std::move(below);
  }
  return nullptr;
}

// From a Hand inside an Arm, it looks below Hand, at Hand, below Arm, at Arm, and at last through
// the top level.
Object* FindNearest(Object& from, const Node& reference) {
  const Object* searched = nullptr;
  for (Object* scope = &from; scope; scope = scope->Parent()) {
    if (Object* found = FindShallowest(scope->Children(), searched, reference)) return found;
    // An enclosing object wins over namesakes beside it, such as other copies of one template.
    if (Object* found = Follow(*scope, reference.Text())) return found;
    searched = scope;
  }
  return FindShallowest(TopLevel(from), searched, reference);
}

Object* FindByPath(Object& from, const Node& reference) {
  const std::string_view path = reference.Text();
  if (path == ".") return &from;
  if (path.starts_with("./")) return from.Find(path.substr(2));
  if (path.starts_with("..")) return from.Find(path);
  if (!path.starts_with('/')) return FindNearest(from, reference);
  // The first root that leads somewhere wins; namesakes are not reported here.
  for (Object* root : TopLevel(from)) {
    if (Object* found = Follow(*root, path.substr(1))) return found;
  }
  return nullptr;
}

}  // namespace

ReferenceScope::ReferenceScope(Object* object, TemplateFinder findTemplate)
    : _object(object), _findTemplate(findTemplate), _outer(std::exchange(currentScope, this)) {}

ReferenceScope::~ReferenceScope() { currentScope = _outer; }

Object& ReferenceScope::Resolve(const Node& reference) {
  if (!currentScope) reference.Fail("a reference cannot stand here");
  if (reference.IsMap()) {
    reference.AllowKeys({"use"});
    return currentScope->_findTemplate(reference["use"]);
  }
  // Must come before the dereference below, as a scope may have no object.
  if (!currentScope->_object) reference.FailExpecting("{use: a template}");
  Object& from = *currentScope->_object;
  Object* found = FindByPath(from, reference);
  if (!found)
    reference.Fail(fmt::format("no object \"{}\" near {}", reference.Text(), from.Path()));
  return *found;
}

// Resolves again only to name the object in the message, so the scope must still be alive.
void FailOnMissingComponent(const Node& reference, const std::type_info& type) {
  reference.Fail(fmt::format("expected an object with a {}, but {} has none", TypeName(type),
                             ReferenceScope::Resolve(reference).Path()));
}

}  // namespace Qel
