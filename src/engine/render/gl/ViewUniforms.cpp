/*
 * Gathers what the shaders need for one view and uploads it in one piece. The constructor takes
 * the camera's values and the time, the setters then fill in light and fog, and Publish sends the
 * struct as it lies in memory, so it comes last. The studio light overwrites the sun and ambient
 * colours set before it.
 */
#include "engine/render/gl/ViewUniforms.h"

#include "engine/base/Lists.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Roster.h"
#include "engine/render/gl/Gl.h"

namespace Qel {

ViewUniforms::ViewUniforms(const View& view, IVec2 size)
    : worldToClip(view.worldToClip),
      clipToDirection(glm::mat4_cast(view.rotation) * glm::inverse(view.projection)),
      eye(view.position, view.HasPerspective()),
      forward(view.Forward(), 0),
      pixelSize(1.0f / Vec2(size)),
      time(Time::Now()) {}

void ViewUniforms::SetEnvironment(const Environment& environment) {
  ambientSky = environment.AmbientToward(VEC_UP);
  ambientEquator = environment.AmbientToward(VEC_FORWARD);
  ambientGround = environment.AmbientToward(VEC_DOWN);
  fogColor = environment.EffectiveFogColor().WithAlpha(environment.hasFog);
  fogStart = environment.fogStart;
  // The floor keeps the rate finite and positive: 10 to 60 gives 0.02, while equal ends give 1000.
  fogRate = 1 / std::max(environment.fogEnd - environment.fogStart, 1e-3f);
}

void ViewUniforms::SetSun(const Sunlight& sun) {
  toSun = Vec4(sun.rotation * -VEC_FORWARD, 0);
  sunColor = sun.color;
}

void ViewUniforms::SetLamps(const View& view, int limit) {
  std::vector<Light*> lamps = Roster<Light>::All();
  std::erase_if(lamps, [&](const Light* lamp) {
    return lamp->kind != LightKind::Point || lamp->range <= 0 || lamp->intensity <= 0 ||
           !view.frustum.Touches({lamp->GetObject().Position(), Vec3(lamp->range)});
  });
  // Ranked by how far the eye is from the edge of a lamp's reach: range 20 at distance 25 gives 5,
  // and goes before range 2 at distance 10, which gives 8.
  std::ranges::stable_sort(lamps, {}, [&](const Light* lamp) {
    return Distance(lamp->GetObject().Position(), view.position) - lamp->range;
  });
  lampCount = std::min({Count(lamps), limit, MAX_LAMPS});
  for (int i = 0; i < lampCount; ++i) {
    // Lamps without a positive range were dropped above, so this never divides by zero.
    lampPlace[i] = Vec4(lamps[i]->GetObject().Position(), 1 / Square(lamps[i]->range));
    lampColor[i] = lamps[i]->Brightness();
  }
}

void ViewUniforms::SetStudioLight() {
  toSun = Vec4(Normalized(Vec3(-0.45f, 0.6f, -0.66f)), 0);
  sunColor = {1, 0.98f, 0.93f};
  ambientSky = ambientEquator = {0.72f, 0.70f, 0.78f};
  ambientGround = {0.62f, 0.58f, 0.62f};
}

void ViewUniforms::Publish() const {
  // Replaces the contents of whichever uniform buffer is bound, so the right one must be bound
  // beforehand.
  glBufferData(GL_UNIFORM_BUFFER, sizeof *this, this, GL_STREAM_DRAW);
}

}  // namespace Qel
