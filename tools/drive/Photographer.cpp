/*
 * Captures the window's picture as it stands or, with a viewpoint set, moves the main camera there
 * for one capture and puts it back.
 */
#include "drive/Photographer.h"

#include "engine/platform/Files.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Graphics.h"
#include "engine/world/Type.h"

namespace Qel {

Bitmap Photographer::Take() const {
  if (!_viewpoint) return Graphics::Capture(Window::Size());

  Camera* main = Camera::Main();
  // With no main camera, a temporary one stands in.
  Camera& camera = main ? *main : Object::Create("Viewpoint").Add<Camera>();
  Object& holder = camera.GetObject();
  const Pose own{holder.LocalPosition(), holder.LocalRotation()};
  holder.SetPose(_viewpoint->position, _viewpoint->rotation);
  Drawable::AnnounceDrawing(camera);
  Bitmap picture = Graphics::Capture(Window::Size());

  // The local pose was saved, so the camera returns to its place under any parent.
  holder.SetLocalPosition(own.position);
  holder.SetLocalRotation(own.rotation);
  if (!main) DestroyImmediately(holder);
  return picture;
}

void Photographer::Save(const std::string& path) const {
  // Failed encoding and failed writing end in the same exception.
  const std::optional<Bytes> png = Take().EncodePng();
  if (!png || !Files::Replace(path, std::string(png->begin(), png->end()))) {
    throw std::runtime_error("could not write the picture");
  }
}

}  // namespace Qel
