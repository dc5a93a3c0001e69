#include "game/world/water/UnderwaterFilter.h"

#include "engine/render/Environment.h"
#include "engine/ui/Image.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr float MIN_LUMINOSITY = 0.1f;
constexpr float MAX_LUMINOSITY = 0.8f;
constexpr float OPACITY_IN_THE_DARK = 0.9f;
constexpr float THINNING_BY_LIGHT = 0.3f;

float AmbientLuminosity() {
  const Color light = Environment::Shown().AmbientToward(VEC_UP);
  return Clamp(std::max({light.r, light.g, light.b}), MIN_LUMINOSITY, MAX_LUMINOSITY);
}

}  // namespace

void UnderwaterFilter::Describe(Type<UnderwaterFilter>& type) {
  type.Field("filter", &UnderwaterFilter::filter, Required)
      .Field("colorHue", &UnderwaterFilter::colorHue);
}

void UnderwaterFilter::EnableFilter(bool enable) {
  if (std::exchange(_isEnabled, enable) == enable) return;
  GetObject().SetActive(enable);
  _luminosity = AmbientLuminosity();
  Tint();
}

void UnderwaterFilter::OnFrame() {
  _luminosity = Lerp(_luminosity, AmbientLuminosity(), Time::Delta());
  Tint();
}

void UnderwaterFilter::Tint() {
  filter->SetColor(Color::FromHsv(colorHue / 360, 1, _luminosity)
                       .WithAlpha(OPACITY_IN_THE_DARK - THINNING_BY_LIGHT * _luminosity));
}

}  // namespace Qel
