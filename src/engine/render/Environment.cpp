/*
 * Supplies the sky, ambient light and fog in force, taken from the enabled component that the
 * roster holds last. Current creates one where there is none, while Shown falls back on a shared
 * default.
 */
#include "engine/render/Environment.h"

#include "engine/render/Material.h"
#include "engine/render/Roster.h"
#include "engine/world/Type.h"

namespace Qel {

void Environment::Describe(Type<Environment>& type) {
  type.Field("sky", &Environment::sky)
      .Field("ambientMode", &Environment::ambientMode)
      .Field("ambientFlat", &Environment::ambientFlat)
      .Field("ambientSky", &Environment::ambientSky)
      .Field("ambientEquator", &Environment::ambientEquator)
      .Field("ambientGround", &Environment::ambientGround)
      .Field("hasFog", &Environment::hasFog)
      .Field("fogColor", &Environment::fogColor)
      .Field("fogStart", &Environment::fogStart)
      .Field("fogEnd", &Environment::fogEnd);
}

Environment::Environment() : sky(Material::Load("sky")) {}

Environment& Environment::Current() {
  const std::vector<Environment*>& enabled = Roster<Environment>::All();
  return enabled.empty() ? Object::Create("Environment").Add<Environment>() : *enabled.back();
}

const Environment& Environment::Shown() {
  // Checked first, so that Current never reaches the branch that adds an object to the scene.
  if (!Roster<Environment>::All().empty()) return Current();
  static const Environment FAIR_DAY;
  return FAIR_DAY;
}

Color Environment::AmbientToward(Vec3 direction) const {
  if (ambientMode == AmbientMode::Flat) return ambientFlat;
  const float up = Normalized(direction).y;
  // The height of the direction is the blend: straight up gives the sky's colour, level the
  // equator's, and a y of -0.5 lies halfway between equator and ground.
  return Lerp(ambientEquator, up > 0 ? ambientSky : ambientGround, std::abs(up));
}

Color Environment::EffectiveFogColor() const {
  return fogColor.value_or(sky ? sky->secondColor : COLOR_BLACK);
}

void Environment::OnEnable() { Roster<Environment>::Join(*this); }
void Environment::OnDisable() { Roster<Environment>::Leave(*this); }

}  // namespace Qel
