// Base of the components that cameras see (meshes, particles, lines, canvases in the world), and
// the two other ways of taking part in a frame's picture.
#pragma once

#include "engine/base/Bounds.h"
#include "engine/world/Component.h"

namespace Qel {

class Camera;
class DrawList;

/// Hears, once for each camera that sees it, that a Drawable of its own object is about to be
/// drawn: with or without a window. It must be on the object by the time that Drawable starts.
class IAboutToDrawListener {
 public:
  virtual void OnAboutToDraw(Camera& camera) = 0;

 protected:
  ~IAboutToDrawListener() = default;
};

/// May draw the renderers on and below its object itself, with Renderer::DrawAt. Cameras then leave
/// them out.
class IRendererOwner {
 public:
  virtual bool DrawsRenderers() const = 0;

 protected:
  ~IRendererOwner() = default;
};

/// A subclass that overrides OnEnable, OnStart or OnDisable calls this class's too.
class Drawable : public Component {
 public:
  /// Tells the listeners of everything that this camera sees.
  static void AnnounceDrawing(Camera& camera);

  virtual Bounds WorldBounds() const = 0;
  /// Called for each view that sees its bounds. It must not create, destroy or switch anything.
  virtual void Draw(DrawList& list) = 0;
  virtual bool CastsShadows() const { return false; }
  /// Whether it can be relied on to stay as it is, like scenery.
  virtual bool IsStill() const { return false; }

  /// Whether its bounds lie in the view of any camera, hidden behind something or not.
  bool IsVisible() const;

  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
};

/// A Referable that draws over every camera and its effects, while it is in Roster<IOverlay>.
///
/// Its world is measured in pixels: (0, 0) is the bottom left corner, and z runs into the screen.
/// Everything is drawn in the order given. Meshes get a steady studio light, and hide each other by
/// depth until the next triangles are added.
class IOverlay {
 public:
  /// A higher one is drawn later.
  virtual int OverlayOrder() const = 0;
  /// The screen's size is that of the window, or of the picture being taken.
  virtual void DrawOverlay(DrawList& list, IVec2 screenSize) = 0;

 protected:
  ~IOverlay() = default;
};

}  // namespace Qel
