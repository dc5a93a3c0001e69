/*
 * Collects the screen effects of the enabled volumes into one set. Volumes join a roster while
 * enabled; Combined sorts a copy of it by priority and lets each volume in turn overwrite what the
 * earlier ones gave. An effect is replaced whole, never mixed field by field.
 */
#include "engine/render/PostVolume.h"

#include "engine/render/Roster.h"
#include "engine/render/Texture.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

template <class Effect>
void Override(std::optional<Effect>& combined, const std::optional<Effect>& own) {
  // An inactive effect does not switch off the one below it; it leaves that in place.
  if (own && own->isActive) combined = own;
}

}  // namespace

void DepthOfField::Describe(Type<DepthOfField>& type) {
  type.Field("focusDistance", &DepthOfField::focusDistance)
      .Field("strength", &DepthOfField::strength)
      .Field("isActive", &DepthOfField::isActive);
}

void ColorGrading::Describe(Type<ColorGrading>& type) {
  type.Field("lookUp", &ColorGrading::lookUp)
      .Field("contribution", &ColorGrading::contribution)
      .Field("isActive", &ColorGrading::isActive);
}

void MotionBlur::Describe(Type<MotionBlur>& type) {
  type.Field("shutterAngle", &MotionBlur::shutterAngle).Field("isActive", &MotionBlur::isActive);
}

void Grain::Describe(Type<Grain>& type) {
  type.Field("intensity", &Grain::intensity)
      .Field("size", &Grain::size)
      .Field("isActive", &Grain::isActive);
}

void PostVolume::Describe(Type<PostVolume>& type) {
  type.Field("priority", &PostVolume::priority)
      .Field("depthOfField", &PostVolume::depthOfField)
      .Field("colorGrading", &PostVolume::colorGrading)
      .Field("motionBlur", &PostVolume::motionBlur)
      .Field("grain", &PostVolume::grain);
}

PostEffects PostVolume::Combined() {
  std::vector<PostVolume*> volumes = Roster<PostVolume>::All();
  // Ascending, so that the highest priority writes last: with grain at priorities 0 and 5, that of
  // 5 remains. Equal priorities keep the roster's order, and the later one wins.
  std::ranges::stable_sort(volumes, {}, &PostVolume::priority);
  PostEffects effects;
  for (const PostVolume* volume : volumes) {
    Override(effects.depthOfField, volume->depthOfField);
    Override(effects.motionBlur, volume->motionBlur);
    Override(effects.grain, volume->grain);
    // A grading without a table is passed over, or it would displace a usable one of lower
    // priority.
    if (volume->colorGrading && volume->colorGrading->lookUp) {
      Override(effects.colorGrading, volume->colorGrading);
    }
  }
  return effects;
}

void PostVolume::OnEnable() { Roster<PostVolume>::Join(*this); }
void PostVolume::OnDisable() { Roster<PostVolume>::Leave(*this); }

}  // namespace Qel
