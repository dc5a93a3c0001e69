/*
 * Works out what a camera sees and converts points between the world, the viewport and the screen.
 * HalfSpan holds the geometry that the projection and the conversions share, so they agree with
 * each other. GetView keeps its last result and rebuilds it only when the pose or a setting
 * differs; OnEnable, OnDisable and OnMoved tell it when the pose has to be read again.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Window.h"
#include "engine/render/Roster.h"
#include "engine/render/Texture.h"
#include "engine/world/Type.h"

namespace Qel {

void Camera::Describe(Type<Camera>& type) {
  type.Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("depth", &Camera::depth)
      .Field("clear", &Camera::clear)
      .Field("background", &Camera::background)
      .Field("layers", &Camera::layers)
      .Field("hasShadows", &Camera::hasShadows)
      .Field("hasPostEffects", &Camera::hasPostEffects)
      .Field("depthTextureMode", &Camera::depthTextureMode);
}

const std::shared_ptr<Texture>& Camera::DepthTexture() const {
  // Gives the function an empty pointer to return a reference to.
  static const std::shared_ptr<Texture> NONE;
  if (depthTextureMode == DepthTextureMode::None) return NONE;
  if (!_depthTexture) _depthTexture = Texture::ForCameraDepth();
  return _depthTexture;
}

Camera* Camera::Main() {
  for (Camera* camera : Roster<Camera>::All()) {
    if (camera->GetObject().HasTag("MainCamera")) return camera;
  }
  return nullptr;
}

std::vector<Camera*> Camera::All() {
  std::vector<Camera*> cameras = Roster<Camera>::All();
  // Cameras of equal depth keep their order in the roster, and sorting a copy leaves the roster
  // itself alone.
  std::ranges::stable_sort(cameras, {}, &Camera::depth);
  return cameras;
}

// At least 1 each way, so that Aspect never divides by zero.
IVec2 Camera::PixelSize() const { return glm::max(target ? target->Size() : Window::Size(), 1); }

float Camera::Aspect() const {
  const Vec2 size = PixelSize();
  return size.x / size.y;
}

Vec2 Camera::HalfSpan(float distance, float aspect) const {
  // At 60 degrees and a distance of 10 this is 10 * tan(30°), about 5.77. Without perspective the
  // distance plays no part.
  const float height =
      orthographicSize > 0 ? orthographicSize : distance * std::tan(fieldOfView * DEG_TO_RAD / 2);
  return {height * aspect, height};
}

const View& Camera::GetView(float aspect) const {
  // Until it hears of a move, its pose is the one that the last view was made from.
  if (_lastView && !_mayHaveMoved) {
    const ViewSource& last = _lastView->first;
    if (last.aspect == aspect && last.fieldOfView == fieldOfView &&
        last.orthographicSize == orthographicSize && last.nearClip == nearClip &&
        last.farClip == farClip && last.layers == layers) {
      return _lastView->second;
    }
  }
  // Reading the pose makes its next change a move that it hears of, while it is enabled.
  _mayHaveMoved = !_isHearingMoves;
  const ViewSource source{GetObject().Position(),
                          GetObject().Rotation(),
                          aspect,
                          fieldOfView,
                          orthographicSize,
                          nearClip,
                          farClip,
                          layers};
  // The pose was read again but proved the same, as it often may for a disabled camera, which is
  // not told of moves and so comes here each time.
  if (_lastView && _lastView->first == source) return _lastView->second;
  const Vec2 half = HalfSpan(nearClip, aspect);
  const Mat4 projection = orthographicSize > 0
                              ? glm::ortho(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                              : glm::frustum(-half.x, half.x, -half.y, half.y, nearClip, farClip);
  // This overwrites the view that earlier callers hold a reference to, so one must be copied to
  // outlast a call with another aspect.
  _lastView.emplace(source, View::Through(projection, source.position, source.rotation, layers));
  return _lastView->second;
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
  const Vec3 local = GetObject().InverseTransformDirection(world - GetObject().Position());
  const Vec2 half = HalfSpan(local.z, Aspect());
  // In perspective a point level with the camera has no place in the viewport, and dividing would
  // fail.
  if (half.y == 0) return VEC_ZERO;
  return {Vec2(local) / half * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
  // Undoes WorldToViewport: 0..1 becomes -1..1, then a share of the half span at that distance.
  const Vec2 across = (Vec2(viewport) * 2.0f - 1.0f) * HalfSpan(viewport.z, Aspect());
  return GetObject().Position() + GetObject().TransformDirection({across, viewport.z});
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  return WorldToViewport(world) * Vec3(PixelSize(), 1);
}

Ray Camera::ViewportRay(Vec2 viewport) const {
  const Vec3 origin = ViewportToWorld({viewport, nearClip});
  // Taking two points at the same place in the viewport serves both projections; without
  // perspective the rays come out parallel.
  return {origin, Normalized(ViewportToWorld({viewport, farClip}) - origin)};
}

void Camera::OnEnable() {
  Roster<Camera>::Join(*this);
  _isHearingMoves = true;
  // Moves made while disabled were not reported, so the old pose cannot be relied on.
  _mayHaveMoved = true;
}

void Camera::OnDisable() {
  Roster<Camera>::Leave(*this);
  _isHearingMoves = false;
  _mayHaveMoved = true;
}

void Camera::OnMoved() { _mayHaveMoved = true; }

}  // namespace Qel
