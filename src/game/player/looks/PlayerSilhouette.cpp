/*
 * Checks at intervals whether the camera can see any corner of a box around the bear's head and
 * body, and shows the silhouette renderers while it sees none. The check runs as a routine for as
 * long as the component is enabled, and EnableSilhouette acts only on a change.
 */
#include "game/player/looks/PlayerSilhouette.h"

#include "engine/base/Lists.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

// Real seconds. It is slow to appear, so that passing behind a tree shows nothing.
constexpr float CHECK_INTERVAL_WHILE_DRAWN = 0.1f;
constexpr float CHECK_INTERVAL = 1;
constexpr float FADE_IN_TIME = 0.5f;

}  // namespace

void PlayerSilhouette::Describe(Type<PlayerSilhouette>& type) {
  type.Field("layerMask", &PlayerSilhouette::layerMask)
      .Field("silhouetteRenderers", &PlayerSilhouette::silhouetteRenderers);
}

void PlayerSilhouette::EnableSilhouette(bool visible) {
  // The flag starts out true, so the call with false in OnStart gets past this and really hides
  // the renderers.
  if (visible == _isSilhouetteDrawn) return;
  _isSilhouetteDrawn = visible;
  const std::vector<Renderer*> renderers = Living(silhouetteRenderers);
  for (Renderer* renderer : renderers) renderer->GetObject().SetActive(visible);
  if (!visible || renderers.empty()) return;

  Material& material = *renderers.front()->SharedMaterial();
  // An earlier fade may still be running on the shared material and would compete with the new
  // one.
  Tweens::Kill(material);
  Tweens::Fade(material, 1, FADE_IN_TIME).From(0).SetEase(Ease::OutCubic).InRealTime();
}

bool PlayerSilhouette::AreBoundsVisible(const Bounds& bounds) const {
  const Camera* camera = Camera::Main();
  if (!camera) return true;
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of the number picks a side on one axis: corner 5 is binary 101, which gives (1, -1,
    // 1).
    const Vec3 side(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
    const Vec3 point = bounds.center + bounds.extents * side;
    if (!Physics::Linecast(point, camera->GetObject().Position(), layerMask)) return true;
  }
  return false;
}

Bounds PlayerSilhouette::FindHeadAndBodyBounds() const {
  const std::vector<Renderer*> renderers = Living(silhouetteRenderers);
  if (renderers.size() < 2) return {VEC_ZERO, VEC_ZERO};
  Bounds bounds = renderers[0]->WorldBounds();
  bounds.Encapsulate(renderers[1]->WorldBounds());
  return bounds;
}

Routine PlayerSilhouette::SlowUpdate() {
  while (true) {
    // The wait is chosen anew each round: up to a second to notice that the bear is hidden, a
    // tenth to notice that it is back.
    co_await RealSeconds(_isSilhouetteDrawn ? CHECK_INTERVAL_WHILE_DRAWN : CHECK_INTERVAL);
    EnableSilhouette(!AreBoundsVisible(FindHeadAndBodyBounds()));
  }
}

}  // namespace Qel
