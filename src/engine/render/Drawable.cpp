/*
 * Keeps enabled drawables in a roster, and tells listeners when a camera is about to draw their
 * object. OnStart notes the drawables that have a listener, and AnnounceDrawing goes through those
 * for one camera.
 */
#include "engine/render/Drawable.h"

#include "engine/base/Lists.h"
#include "engine/render/Camera.h"
#include "engine/render/Roster.h"

namespace Qel {
namespace {

/// The few drawables that have listeners; a frame without a window looks at no others.
std::vector<Ref<Drawable>> listenedTo;

}  // namespace

void Drawable::AnnounceDrawing(Camera& camera) {
  RemoveDead(listenedTo);
  const View view = camera.GetView();
  // Loops over a copy, since a listener may start another drawable and so grow the list. A Ref can
  // also die on the way, hence the null check.
  for (const Ref<Drawable>& drawable : std::vector(listenedTo)) {
    if (!drawable || !drawable->IsActiveAndEnabled()) continue;
    if (!view.Sees(drawable->GetObject().Layer(), drawable->WorldBounds())) continue;
    for (IAboutToDrawListener* listener : drawable->GetObject().GetAll<IAboutToDrawListener>()) {
      const auto& owner = dynamic_cast<const Component&>(*listener);
      if (owner.IsActiveAndEnabled()) Guarded(owner, [&] { listener->OnAboutToDraw(camera); });
    }
  }
}

bool Drawable::IsVisible() const {
  if (!IsActiveAndEnabled()) return false;
  const Bounds bounds = WorldBounds();
  return std::ranges::any_of(Roster<Camera>::All(), [&](const Camera* camera) {
    return camera->GetView().Sees(GetObject().Layer(), bounds);
  });
}

void Drawable::OnEnable() { Roster<Drawable>::Join(*this); }
void Drawable::OnDisable() { Roster<Drawable>::Leave(*this); }

void Drawable::OnStart() {
  if (Get<IAboutToDrawListener>()) listenedTo.emplace_back(this);
}

}  // namespace Qel
