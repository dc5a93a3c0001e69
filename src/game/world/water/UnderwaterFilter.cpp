/*
 * Colours an image by the light that reaches the local bear. EnableFilter takes the present light
 * at once, OnFrame then eases towards it as it changes, and Tint turns the value into a colour and
 * an opacity.
 */
#include "game/world/water/UnderwaterFilter.h"

#include "engine/render/Environment.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/PlayerAnimController.h"

namespace Qel {
namespace {

constexpr float MIN_LUMINOSITY = 0.1f;
constexpr float MAX_LUMINOSITY = 0.8f;
constexpr float OPACITY_IN_THE_DARK = 0.9f;
constexpr float THINNING_BY_LIGHT = 0.3f;

/// Of the light that comes down from above onto the local bear, as its probes let it through.
float AmbientLuminosity() {
  const PlayerBearController* bear = QelBehaviour::localPlayer;
  const Renderer* body =
      bear && bear->animController ? bear->animController->bodyRenderer : nullptr;
  const ProbeLight probes = body ? body->SampleLightProbes() : ProbeLight{};
  const Color light = Environment::Shown().AmbientToward(VEC_UP) * probes.ambient;
  // The brightest channel counts, so strongly coloured light is not taken for darkness.
  return Clamp(std::max({light.r, light.g, light.b}), MIN_LUMINOSITY, MAX_LUMINOSITY);
}

}  // namespace

void UnderwaterFilter::Describe(Type<UnderwaterFilter>& type) {
  type.Field("filter", &UnderwaterFilter::filter, Required)
      .Field("colorHue", &UnderwaterFilter::colorHue);
}

void UnderwaterFilter::EnableFilter(bool enable) {
  // The exchange yields the old state, so asking again for the same state does nothing.
  if (std::exchange(_isEnabled, enable) == enable) return;
  GetObject().SetActive(enable);
  // Set without easing, since the value kept from the last dive may be stale.
  _luminosity = AmbientLuminosity();
  Tint();
}

void UnderwaterFilter::OnFrame() {
  // Closes about 2% of the gap in a frame of 0.02 seconds.
  _luminosity = Lerp(_luminosity, AmbientLuminosity(), Time::Delta());
  Tint();
}

void UnderwaterFilter::Tint() {
  // The opacity runs from 0.87 at luminosity 0.1 down to 0.66 at 0.8.
  filter->SetColor(Color::FromHsv(colorHue / 360, 1, _luminosity)
                       .WithAlpha(OPACITY_IN_THE_DARK - THINNING_BY_LIGHT * _luminosity));
}

}  // namespace Qel
