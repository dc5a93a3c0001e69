// Looks along its object's +z and draws what it sees, to the screen or to a texture.
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/base/Color.h"
#include "engine/render/View.h"
#include "engine/world/Component.h"

namespace Qel {

class Texture;

/// What a camera draws over.
enum class ClearMode { Sky, Color, DepthOnly };
/// What a camera keeps of its picture for shaders to read, besides the colours.
enum class DepthTextureMode { None, Depth };

class Camera : public Component {
 public:
  static void Describe(Type<Camera>& type);

  /// The enabled camera whose object is tagged "MainCamera"; null when there is none.
  static Camera* Main();
  /// The enabled cameras, in the order in which they draw.
  static std::vector<Camera*> All();

  /// Of its texture, or else of the window.
  IVec2 PixelSize() const;
  float Aspect() const;
  const View& GetView() const { return GetView(Aspect()); }
  /// Kept until it is next asked for, with another aspect or after a move.
  const View& GetView(float aspect) const;

  // The viewport runs from (0, 0) at the bottom left to (1, 1); the screen is the same in pixels.
  // A point's z is its distance along the line of sight, negative behind the camera.

  Vec3 WorldToViewport(Vec3 world) const;
  Vec3 ViewportToWorld(Vec3 viewport) const;
  Vec3 WorldToScreen(Vec3 world) const;
  /// From the near plane, with a direction of length 1.
  Ray ViewportRay(Vec2 viewport) const;
  Ray ScreenRay(Vec2 pixel) const { return ViewportRay(pixel / Vec2(PixelSize())); }

  void OnEnable() override;
  void OnDisable() override;
  void OnMoved() override;

  float fieldOfView = 60;  // vertical
  /// Above 0 there is no perspective, and this is half of the height that it sees.
  float orthographicSize = 0;
  float nearClip = 0.3f;
  float farClip = 1000;
  int depth = 0;  // a higher one draws later
  ClearMode clear = ClearMode::Sky;
  Color background = COLOR_BLACK;
  LayerMask layers = LayerMask::All();
  /// Off for distant scenery and the like. A camera with a texture never has them.
  bool hasShadows = true;
  /// The last camera decides for the whole screen.
  bool hasPostEffects = true;
  /// Null for the screen. See Texture::ForCamera.
  std::shared_ptr<Texture> target;
  /// With Depth, what is solid in its picture, the sky included, is kept after the drawing as a
  /// texture, and its transparent things can read it as `sceneDepth`.
  DepthTextureMode depthTextureMode = DepthTextureMode::None;

  /// Null unless it keeps its depth. Its red is the depth buffer's value, 0 at the near clip and 1
  /// at the far one (not evenly), at the size of the picture that it drew last.
  const std::shared_ptr<Texture>& DepthTexture() const;

 private:
  /// Half of the width and height that it sees at this distance.
  Vec2 HalfSpan(float distance, float aspect) const;

  mutable std::shared_ptr<Texture> _depthTexture;  // made when first asked for

  /// What the last view was made from. Many ask for the view each frame, and it seldom changes.
  struct ViewSource {
    Vec3 position;
    Quat rotation;
    float aspect, fieldOfView, orthographicSize, nearClip, farClip;
    LayerMask layers;
    bool operator==(const ViewSource&) const = default;
  };
  mutable std::optional<std::pair<ViewSource, View>> _lastView;
  mutable bool _mayHaveMoved = true;  // since the pose was read for the last view
  bool _isHearingMoves = false;       // between OnEnable and OnDisable, when moves are told
};

}  // namespace Qel
