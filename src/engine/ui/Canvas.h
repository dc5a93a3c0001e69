// The surface on which a part of the interface is drawn, and the components that govern whole
// branches of it. Disabling a canvas hides what is on it while its objects stay active.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/ui/UIElement.h"

namespace Qel {

class Camera;

enum class CanvasMode {
  Overlay,  // over everything; its world unit is a pixel, from the bottom left of the window
  Camera,   // fills a camera's view at a distance; an overlay while there is no camera
  World,    // stands in the scene, as large as its rectangle and scale say
};

enum class CanvasScaling {
  Fit,      // never less than 1280 x 720 units
  Average,  // by the mean of the window's width / 1280 and height / 720
};

class Canvas : public Drawable, public IOverlay, public IRendererOwner {
 public:
  static constexpr Vec2 REFERENCE_SIZE{1280, 720};

  static void Describe(Type<Canvas>& type);
  /// The enabled ones that are drawn apart, from back to front.
  static std::vector<Canvas*> All();
  /// Fits every canvas to the window or its camera, and does the layouts that are due. It runs by
  /// itself before each frame is drawn.
  static void UpdateAll();

  UIRect& GetRect() const;

  /// The outermost canvas around this one, which decides mode and scale; or this one.
  const Canvas& Root() const;
  CanvasMode Mode() const;
  /// A canvas inside another is drawn in its place among its siblings, unless it has an order.
  bool IsDrawnApart() const;
  int SortingOrder() const { return order.value_or(0); }
  void SetSortingOrder(int value) { order = value; }
  Camera* GetCamera() const { return Root().camera; }
  void SetCamera(Camera* viewer);
  void SetPlaneDistance(float distance) { planeDistance = distance; }
  /// Pixels to a unit.
  float ScaleFactor() const;

  // Screen points are pixels from the bottom left of the window.
  Vec2 WorldToScreen(Vec3 point) const;
  /// Where a screen point falls on the plane of an object of this canvas, in that object's space.
  std::optional<Vec2> ScreenToLocal(const Object& object, Vec2 point) const;

  Bounds WorldBounds() const override;
  void Draw(DrawList& list) override;
  int OverlayOrder() const override { return SortingOrder(); }
  void DrawOverlay(DrawList& list, IVec2 screenSize) override;
  /// In the world, the cameras draw the models.
  bool DrawsRenderers() const override { return Mode() != CanvasMode::World; }

  void OnCreate() override { Fit(); }
  void OnEnable() override;
  void OnDisable() override;

  bool blocksPointer = true;

 private:
  void Fit();
  /// Null on an overlay.
  Camera* Viewer() const;
  /// `pixel` is a pixel's width in this canvas's units, where the canvas faces the view square on.
  void Paint(DrawList& list, const Mat4& toWorld, std::optional<float> pixel = std::nullopt);

  CanvasMode mode = CanvasMode::Overlay;
  std::optional<int> order;  // higher is in front
  CanvasScaling scaling = CanvasScaling::Fit;
  Ref<Camera> camera;
  float planeDistance = 100;
  mutable Ref<UIRect> _rect;  // found once: every frame fits every canvas
  mutable const Canvas* _root = nullptr;
  mutable uint64_t _rootSeen = 0;  // the tree's changes that _root was found in

  /// What an overlay's fit followed from: the window, its scaling, and the local poses of its
  /// object and of those above it as the fit left them. While they stand, the fit would set them as
  /// they are.
  struct Fitted {
    struct Pose {
      Vec3 position;
      Quat rotation;
      Vec3 scale;
      bool operator==(const Pose&) const = default;
    };
    bool Holds(const Object& object, IVec2 window, CanvasScaling scaling) const;
    void Note(const Object& object, IVec2 window, CanvasScaling scaling);

    uint64_t treeChanges = 0;
    IVec2 window{-1};
    CanvasScaling scaling = CanvasScaling::Fit;
    std::vector<Pose> poses;  // from the canvas's object up
  };
  Fitted _fitted;
};

/// Fades a branch of the interface or takes it out of use.
class CanvasGroup : public Component {
 public:
  static void Describe(Type<CanvasGroup>& type);
  /// Whether no group on or above the object forbids using it.
  static bool AllowsUse(const Object& object);

  void SetAlpha(float value) { alpha = value; }
  void SetInteractable(bool value) { interactable = value; }

  float alpha = 1;
  bool interactable = true;
  bool blocksPointer = true;
  bool keepsSelection = false;  // automatic links never lead out of it
};

/// Cuts off whatever of its descendants lies outside its rectangle.
class ClipRect : public UIElement {};

}  // namespace Qel
