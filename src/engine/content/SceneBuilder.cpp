#include "engine/content/SceneBuilder.h"

#include "engine/content/Content.h"
#include "engine/world/References.h"
#include "engine/world/World.h"

namespace Qel {

SceneBuilder::SceneBuilder(std::vector<Blueprint> blueprints, Scene& scene) {
  for (Blueprint& blueprint : blueprints) _roots.push_back(&Create(blueprint, nullptr, scene));
  // In the order they are read, so that workers begin with what is needed first.
  const Ahead::Collecting collecting(_ahead);
  for (const auto& [component, fields] : _unread) component->GetType().ReadAhead(fields);
}

Object& SceneBuilder::Create(Blueprint& blueprint, Object* parent, Scene& scene) {
  Object& object = World::Get().CreateObject(blueprint.name, parent, scene);
  object.SetTag(blueprint.tag);
  object.SetLayer(blueprint.layer);
  object.SetActive(blueprint.isActive);
  object.SetLocalPosition(blueprint.position);
  object.SetLocalRotation(blueprint.rotation);
  object.SetLocalScale(blueprint.scale);
  for (Blueprint::Part& part : blueprint.components) {
    Component& component = object.Add(*part.type);
    component.SetEnabled(part.isEnabled);
    _unread.push_back({&component, Node::Map(std::move(part.fields), part.place)});
  }
  for (Blueprint& child : blueprint.children) Create(child, &object, scene);
  return object;
}

void SceneBuilder::Advance(size_t componentCount) {
  for (; componentCount > 0 && !IsDone(); --componentCount) {
    auto& [component, fields] = _unread[_next++];
    const ReferenceScope scope(&component->GetObject(), &Content::TemplateAt);
    component->GetType().ReadFields(fields, dynamic_cast<void*>(component));
    // Let go of what has been read, or a big scene's whole text stays until its last field.
    fields = {};
  }
}

float SceneBuilder::Progress() const {
  return IsDone() ? 1 : static_cast<float>(_next) / static_cast<float>(_unread.size());
}

}  // namespace Qel
