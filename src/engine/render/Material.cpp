/*
 * Reaches a material's fields by name in two separate ways and settles how it blends. Describe
 * names the fields for the type system, while PROPERTIES pairs the underscored names with member
 * pointers. The getters and setters all go through FieldNamed, which searches that table by name
 * and type and hands back the member to read or write. EffectiveBlend is worked out afresh at each
 * call, so a change of colour, alpha or shader counts at once.
 */
#include "engine/render/Material.h"

#include <variant>

#include "engine/content/Assets.h"

namespace Qel {
namespace {

// The kind of member pointer held in `field` is also the property's type, which FieldNamed checks
// against the type asked for.
struct Property {
  std::string_view name;
  std::variant<float Material::*, Color Material::*, Vec4 Material::*,
               std::shared_ptr<Texture> Material::*>
      field;
};

// Two names may share a field: what is set as "_TintColor" is read back as "_Color".
constexpr Property PROPERTIES[] = {
    {"_Color", &Material::color},
    {"_TintColor", &Material::color},
    {"_EmissionColor", &Material::emission},
    {"_Alpha", &Material::alpha},
    {"_MainTex", &Material::texture},
    {"_BackgroundTex", &Material::texture},
    {"_OffsetVector", &Material::offsetVector},
    {"_RimIntensity", &Material::rim},
    {"_Offset", &Material::offset},
    {"_WindIntensity", &Material::wind},
    {"_WindTime", &Material::windTime},
    {"_Rotation", &Material::rotation},
};

template <class V>
V Material::*FieldNamed(std::string_view name) {
  for (const Property& property : PROPERTIES) {
    // Null when the entry holds another kind of field, so GetFloat("_Color") runs through the
    // whole table and ends at the throw.
    const auto* field = std::get_if<V Material::*>(&property.field);
    if (field && property.name == name) return *field;
  }
  throw std::invalid_argument(fmt::format("materials have no such property as \"{}\"", name));
}

}  // namespace

// offsetVector and windTime have no entry here; by name they are reached through PROPERTIES alone.
void Material::Describe(Type<Material>& type) {
  type.Field("shader", &Material::shader)
      .Field("blend", &Material::blend)
      .Field("color", &Material::color)
      .Field("secondColor", &Material::secondColor)
      .Field("emission", &Material::emission)
      .Field("alpha", &Material::alpha)
      .Field("texture", &Material::texture)
      .Field("textureOffset", &Material::textureOffset)
      .Field("textureScale", &Material::textureScale)
      .Field("repeats", &Material::repeats)
      .Field("pattern", &Material::pattern)
      .Field("patternSize", &Material::patternSize)
      .Field("patternStrength", &Material::patternStrength)
      .Field("rim", &Material::rim)
      .Field("gloss", &Material::gloss)
      .Field("offset", &Material::offset)
      .Field("wind", &Material::wind)
      .Field("rotation", &Material::rotation)
      .Field("clouds", &Material::clouds)
      .Field("cloudColor", &Material::cloudColor)
      .Field("stars", &Material::stars)
      .Field("isTwoSided", &Material::isTwoSided)
      .Field("testsDepth", &Material::testsDepth)
      .Field("hasFog", &Material::hasFog)
      .Field("fadesNearEye", &Material::fadesNearEye)
      .Field("order", &Material::order);
}

std::shared_ptr<Material> Material::Load(std::string_view key) { return LoadAsset<Material>(key); }

const std::shared_ptr<Material>& Material::Default() {
  // Made at the first call and then shared by all callers, so a change to it would show on
  // everything that falls back to it.
  static const auto plain = std::make_shared<Material>();
  return plain;
}

Blend Material::EffectiveBlend() const {
  // Relies on the order of Blend: whatever stands after Cutout is an explicit choice and is kept,
  // even for the shaders below.
  if (blend > Blend::Cutout) return blend;
  const bool alwaysBlends = shader == Shader::Water || shader == Shader::Silhouette ||
                            shader == Shader::Glow || shader == Shader::Interface;
  // A Lit, opaque material with a colour alpha of 0.8 and an alpha of 0.5 comes to 0.4 and blends;
  // at 1 and 1 it stays opaque.
  return alwaysBlends || color.a * alpha < 1 ? Blend::Alpha : blend;
}

bool Material::HasProperty(std::string_view name) {
  // Compares names only, so a true answer does not promise that a getter or setter of a given type
  // will accept the name.
  return std::ranges::find(PROPERTIES, name, &Property::name) != std::end(PROPERTIES);
}

float Material::GetFloat(std::string_view name) const { return this->*FieldNamed<float>(name); }
Color Material::GetColor(std::string_view name) const { return this->*FieldNamed<Color>(name); }

void Material::SetFloat(std::string_view name, float value) {
  this->*FieldNamed<float>(name) = value;
}

void Material::SetColor(std::string_view name, Color value) {
  this->*FieldNamed<Color>(name) = value;
}

void Material::SetVector(std::string_view name, Vec4 value) {
  this->*FieldNamed<Vec4>(name) = value;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
  this->*FieldNamed<std::shared_ptr<Texture>>(name) = std::move(value);
}

void Read(const Node& node, std::shared_ptr<Material>& material) { Read<Material>(node, material); }

}  // namespace Qel
