/*
 * Blends the hand-set light shares of the enabled probes at a point. Enabling and disabling keep
 * the roster up to date; Sample walks it, asks WeightAt how much each probe counts there, and tops
 * up or scales down the sum.
 */
#include "engine/render/LightProbe.h"

#include "engine/base/Bounds.h"
#include "engine/render/Roster.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

Color ToColor(Vec4 value) { return {value.r, value.g, value.b, value.a}; }

}  // namespace

void LightProbe::Describe(Type<LightProbe>& type) {
  type.Field("ambient", &LightProbe::ambient)
      .Field("sunlight", &LightProbe::sunlight)
      .Field("size", &LightProbe::size)
      .Field("reach", &LightProbe::reach);
}

void LightProbe::OnEnable() { Roster<LightProbe>::Join(*this); }
void LightProbe::OnDisable() { Roster<LightProbe>::Leave(*this); }

float LightProbe::WeightAt(Vec3 point) const {
  // Keeps the division below from meeting zero; such a probe gives nothing, even inside its box.
  if (reach <= 0) return 0;
  const Bounds box = Bounds::FromSize(GetObject().Position(), glm::abs(size));
  return std::max(1 - Distance(box.ClosestPoint(point), point) / reach, 0.0f);
}

ProbeLight LightProbe::Sample(Vec3 point) {
  float weight = 0;
  Vec4 ambient{0}, sunlight{0};
  for (const LightProbe* probe : Roster<LightProbe>::All()) {
    const float share = probe->WeightAt(point);
    if (share <= 0) continue;
    weight += share;
    ambient += probe->ambient.ToVec4() * share;
    sunlight += probe->sunlight.ToVec4() * share;
  }
  if (weight <= 0) return {};
  // Where the probes overlap they share out the whole weight; short of it, the open air has the
  // rest.
  const Vec4 open = COLOR_WHITE.ToVec4() * std::max(1 - weight, 0.0f);
  // Weights 0.5 and 0.25 leave 0.25 of white and divide by 1; two full weights leave no white and
  // divide by 2.
  const float whole = std::max(weight, 1.0f);
  return {ToColor((ambient + open) / whole), ToColor((sunlight + open) / whole)};
}

}  // namespace Qel
