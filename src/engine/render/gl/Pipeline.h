// The steps of one picture: for each camera its shadows, solid things, sky, water and transparent
// things; then the screen effects; then the overlays.
#pragma once

#include <span>

#include "engine/render/Scenery.h"
#include "engine/render/gl/Painter.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/ViewUniforms.h"

namespace Qel {

class Camera;
struct PostEffects;
struct QualityLevel;

/// The areas, with those that meet or overlap made one, and all of them made one where they are
/// too many to be worth apart; none that is empty.
std::vector<Surface::Area> JoinAreas(std::vector<Surface::Area> areas);

class Pipeline {
 public:
  Pipeline();

  static std::string InterfaceName();
  static std::string DeviceName();
  static bool IsSoftware();
  /// Waits until everything has been drawn.
  static void Finish();
  static Bitmap ReadWindow(IVec2 size) { return Surface{0, size}.Read(); }

  /// Cameras with a texture draw into that, and the others into the window: what they see at
  /// `sceneScale` of its size, stretched to fill it, and the overlays sharp over it.
  /// Without `multisamples`, a quality that multisamples filters the edges instead.
  void DrawWindow(std::span<Camera* const> cameras, IVec2 size, Quality quality, float sceneScale,
                  bool multisamples);
  /// Draws the cameras where nobody sees, so that what a picture of them needs is made, a little
  /// at a time. Whether nothing was left for another time.
  bool Prepare(std::span<Camera* const> cameras, IVec2 size, Quality quality, float sceneScale);
  /// The same, but into a picture; `only`, when given, is the one camera that draws there.
  Bitmap Capture(std::span<Camera* const> cameras, Camera* only, IVec2 size, Quality quality,
                 Overlays overlays);
  FrameStatistics Statistics() const { return _painter.Statistics(); }

 private:
  /// The buffers that pictures of one size are put together in.
  struct Easel {
    Easel(IVec2 size, int samples) : samples(samples), scene(size, samples), copy(size) {}

    int samples;
    Target scene;
    Target copy;                       // of the scene, for shaders to read
    std::optional<Target> stillDepth;  // of the scenery alone, once water has been seen
    std::optional<Mat4> lastWorldToClip;
    bool isInUse = true;
  };

  /// Draws the cameras that have textures, and returns the others.
  std::vector<Camera*> BeginFrame(std::span<Camera* const> cameras, Quality quality);
  /// Returns the cameras that draw into no texture.
  std::vector<Camera*> DrawTextureCameras(std::span<Camera* const> cameras);
  void SetLevel(Quality quality);
  /// Nothing of the cameras is drawn under `covers`, which the overlays hide. The cameras draw at
  /// `scale` of the output's size.
  void Compose(std::span<Camera* const> cameras, Surface output, std::span<const Rect> covers = {},
               float scale = 1, bool multisamples = true);
  bool FiltersEdges(const Easel& easel) const;
  /// `covers` are in the easel's pixels; `aspect` is the output's.
  void DrawCamera(const Camera& camera, Easel& easel, float aspect, std::span<const Rect> covers);
  /// Returns the features that lit surfaces need for them.
  Features DrawShadows(const Camera& camera, const View& view, const Sunlight& sun,
                       ViewUniforms& uniforms);
  /// Those of still things about `center`, drawn anew only once it has moved far enough, and
  /// taken over from their successor once it is whole.
  void RefreshStillNearShadows(const View& view, const Sunlight& sun, Vec3 center, float radius,
                               int resolution);
  /// The shares of the successor that are due, with the middle `step` from the last picture's.
  void DrawNextStillNearShadows(const View& view, const Sunlight& sun, Vec3 center, float radius,
                                int resolution, float step);
  /// How many shares of the successor this picture draws, with the middle `travelled` from the
  /// kept map's and `step` from the last picture's.
  int SharesDue(float travelled, float step, float shadowDistance) const;
  /// Whether a kept map of still things serves for `center` and this sun.
  bool Serves(const ShadowMap& map, std::optional<uint64_t> scenery, const View& view,
              const Sunlight& sun, Vec3 center, float radius, int resolution) const;
  void RefreshFarShadows(const View& view, const Sunlight& sun);
  /// Casters by whether their shadows can fall anywhere that the eye sees.
  enum class Sight { Either, Seen, Unseen };
  /// A far map, which is kept as the eye moves, has casters as fine as it is; a near one, as the
  /// eye that it was drawn for sees them.
  /// Returns the texels that the drawables among them may have covered.
  std::vector<Surface::Area> DrawCasters(const ShadowMap& map, const View& seenFrom,
                                         Painter::Stillness which, Sight sight = Sight::Either,
                                         bool isNear = true, int share = 0, int shares = 1,
                                         std::optional<float> time = std::nullopt);
  bool IsTooSmall(const Bounds& bounds, const View& view) const;
  /// Nothing is drawn where `covers`, in the output's pixels, hide it wholly, unless effects blur.
  void ApplyEffects(const PostEffects& effects, const Camera& camera, Easel& easel, Surface output,
                    std::span<const Rect> covers);
  DrawList GatherOverlays(IVec2 size) const;
  /// Those that the overlays asked for, which they then no longer hold.
  void PaintPictures(DrawList& overlays);
  Tolerance OverlayTolerance(const DrawList& overlays) const;
  /// Their pictures first, if they are still to be drawn.
  void PaintOverlays(DrawList& overlays, Surface output);

  Painter _painter;
  Scenery _scenery;
  GlBuffer _viewBuffer;
  std::map<std::array<int, 3>, Easel> _easels;  // by width, height and samples
  const QualityLevel* _level = nullptr;

  ShadowMap _nearShadows{TextureUnit::NearShadows};
  // What it holds of the kept map beside the moving things, by the kept map's version, and where
  // the moving things of its last picture lie.
  std::optional<int> _nearShadowsHold;
  std::vector<Surface::Area> _movingShadowAreas;
  ShadowMap _stillNearShadows{TextureUnit::Scratch};
  int _stillNearVersion = 0;  // counts the maps that it has held
  std::optional<uint64_t> _stillNearScenery;
  // The one that takes over from it, drawn a share a picture while it still serves.
  ShadowMap _nextStillNearShadows{TextureUnit::Scratch};
  std::optional<uint64_t> _nextStillNearScenery;
  std::optional<View> _nextStillNearEye;  // what it is drawn for, the same in every share
  int _nextStillNearShares = 0;           // drawn so far
  std::optional<Vec3> _lastNearCenter;    // where the last picture's near shadows were middled
  // A map drawn anew whole holds at first only what shades the picture that it was drawn for; the
  // rest follows with the next picture, as it would have been drawn with the first.
  struct Owed {
    View eye;
    float time;  // what the wind sways still things by
  };
  std::optional<Owed> _stillNearOwed;
  ShadowMap _farShadows{TextureUnit::FarShadows};
  std::optional<Target> _unseen;  // what the world is drawn into to be prepared
  std::optional<uint64_t> _farShadowScenery;
  float _farShadowTime = 0;
};

}  // namespace Qel
