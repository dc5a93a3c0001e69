/*
 * Finds the sunlight in force and keeps track of lights. The roster holds those switched on, and
 * createdLights also those switched off, which lets CurrentSunlight tell a sun that is off from a
 * scene that has none.
 */
#include "engine/render/Light.h"

#include "engine/base/Lists.h"
#include "engine/render/Roster.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr Vec3 FAIR_SUN_ANGLES{50, 40, 0};

/// Switched on or not.
std::vector<Ref<Light>> createdLights;

}  // namespace

void Light::Describe(Type<Light>& type) {
  type.Field("kind", &Light::kind)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("shadows", &Light::shadows)
      .Field("shadowResolution", &Light::shadowResolution)
      .Field("shadowDistance", &Light::shadowDistance);
}

std::optional<Sunlight> Light::CurrentSunlight() {
  const auto isSun = [](const Light* light) { return light && light->kind == LightKind::Sun; };
  const std::vector<Light*>& shining = Roster<Light>::All();
  // Searched from the back, where the light that was switched on last stands.
  const auto sun = std::find_if(shining.rbegin(), shining.rend(), isSun);
  if (sun != shining.rend()) return (*sun)->AsSunlight((*sun)->GetObject().Rotation());
  if (std::ranges::any_of(createdLights, isSun)) return std::nullopt;
  // This temporary lends only its default values. It belongs to no object, which is why AsSunlight
  // is handed the rotation instead of asking for it.
  return Light().AsSunlight(Euler(FAIR_SUN_ANGLES));
}

std::vector<Light*> Light::Suns() {
  std::vector<Light*> suns = FindAll<Light>(Inactive::Include);
  std::erase_if(suns, [](const Light* light) { return light->kind != LightKind::Sun; });
  if (!suns.empty()) return suns;
  // Unlike CurrentSunlight, this leaves a real object behind, so that callers have a light they
  // can change.
  Object& fair = Object::Create("Sun");
  fair.SetRotation(Euler(FAIR_SUN_ANGLES));
  return {&fair.Add<Light>()};
}

Sunlight Light::AsSunlight(Quat rotation) const {
  return {rotation, Brightness(), shadows, shadowResolution, shadowDistance};
}

void Light::OnCreate() {
  RemoveDead(createdLights);
  createdLights.emplace_back(this);
}

void Light::OnEnable() { Roster<Light>::Join(*this); }
void Light::OnDisable() { Roster<Light>::Leave(*this); }

}  // namespace Qel
