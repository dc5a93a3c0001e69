/*
 * Registers the render components, those under effects/ included, with the registry handed in.
 * Each type needs its own line here and its full definition from the headers above, so a new
 * component has to be added in both places.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/LightProbe.h"
#include "engine/render/PostVolume.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/effects/SpriteRenderer.h"
#include "engine/render/effects/TrailRenderer.h"
#include "engine/world/TypeRegistry.h"

namespace Qel {

void RegisterRenderTypes(TypeRegistry& types) {
  types.Add<Camera>();
  types.Add<Environment>();
  types.Add<Light>();
  types.Add<LightProbe>();
  types.Add<PostVolume>();
  types.Add<Renderer>();

  types.Add<LineRenderer>();
  types.Add<ParticleSystem>();
  types.Add<SpriteRenderer>();
  types.Add<TrailRenderer>();
}

}  // namespace Qel
