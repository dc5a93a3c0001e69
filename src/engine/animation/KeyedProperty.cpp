/*
 * Resolves a property name on an object to its present value, packed as four numbers, and a
 * function that writes it. The name "active" comes first, then the components in order, each with
 * its own Keyables before the render tables here, and last a few material values. The first match
 * wins. Setters hold a Ref to their owner and test it on each call.
 */
#include "engine/animation/KeyedProperty.h"

#include "engine/animation/Keyable.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Qel {
namespace {

/// Rendering lies below animation, so its components cannot carry their Keyables themselves.
const std::vector<Keyable>& RenderKeyablesOf(const Component& component) {
  // These tables must stay unchanged once built, because setters keep pointers to their elements.
  static const std::vector<Keyable> NONE;
  static const std::vector<Keyable> OF_RENDERER = {
      {"color", &Renderer::Tint, &Renderer::SetTint},
      {"blendShape", &Renderer::BlendShapeWeight, &Renderer::SetBlendShapeWeight}};
  static const std::vector<Keyable> OF_LIGHT = {
      {"color", &Light::color}, {"intensity", &Light::intensity}, {"range", &Light::range}};
  static const std::vector<Keyable> OF_CAMERA = {{"fieldOfView", &Camera::fieldOfView}};

  if (dynamic_cast<const Renderer*>(&component)) return OF_RENDERER;
  if (dynamic_cast<const Light*>(&component)) return OF_LIGHT;
  return dynamic_cast<const Camera*>(&component) ? OF_CAMERA : NONE;
}

const Keyable* FindKeyable(const Component& component, std::string_view name) {
  for (const Keyable* keyable : component.GetType().Traits<Keyable>()) {
    if (keyable->name == name) return keyable;
  }
  for (const Keyable& keyable : RenderKeyablesOf(component)) {
    if (keyable.name == name) return &keyable;
  }
  return nullptr;
}

template <class T>
KeyedProperty OfMaterial(Renderer& renderer, T Material::*field) {
  // The present value is read from the shared material; OwnMaterial is called only when a value is
  // written, so a lookup alone does not ask for one.
  return {PackKeyed((*renderer.SharedMaterial()).*field),
          [owner = Ref(renderer), field](Vec4 value) {
            if (owner) (*owner->OwnMaterial()).*field = UnpackKeyed<T>(value);
          }};
}

}  // namespace

std::optional<KeyedProperty> FindKeyedProperty(Object& object, std::string_view name) {
  if (name == "active") {
    return KeyedProperty{PackKeyed(object.IsActiveSelf()), [owner = Ref(object)](Vec4 value) {
                           if (owner) owner->SetActive(UnpackKeyed<bool>(value));
                         }};
  }
  for (Component* component : object.Components()) {
    const Keyable* keyable = FindKeyable(*component, name);
    if (!keyable) continue;
    return KeyedProperty{keyable->get(*component), [keyable, owner = Ref(*component)](Vec4 value) {
                           // The comparison is on packed numbers, so it skips only exact matches:
                           // a bool that is true packs as 1, and a blended 0.7 still calls the
                           // setter with true.
                           if (owner && keyable->get(*owner) != value) keyable->set(*owner, value);
                         }};
  }
  if (Renderer* renderer = object.Get<Renderer>()) {
    if (name == "alpha") return OfMaterial(*renderer, &Material::alpha);
    if (name == "emission") return OfMaterial(*renderer, &Material::emission);
    if (name == "textureOffset") return OfMaterial(*renderer, &Material::textureOffset);
  }
  // The caller decides what a missing name means: Skeleton::AddSlot uses the local position for
  // "position" and fails for others.
  return std::nullopt;
}

}  // namespace Qel
