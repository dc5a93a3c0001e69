#include "engine/render/gl/Pipeline.h"

#include <bit>

#include <malloc.h>

#include "engine/platform/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/PostVolume.h"
#include "engine/render/Roster.h"

namespace Qel {

struct QualityLevel {
  int samples;
  bool filtersEdges;
  int lamps;
  int largestShadowMap;
  bool hasSoftShadows;
  bool hasFarShadows;
  // As shares of the screen's height:
  float smallestThing;
  float finestDetail;
};

namespace {

constexpr QualityLevel QUALITY_LEVELS[] = {
    {0, false, 2, 1024, false, false, 0.010f, 0.009f},
    {0, true, 4, 2048, true, true, 0.007f, 0.006f},
    {4, false, 8, 4096, true, true, 0.006f, 0.004f},
};

/// Seconds that a picture drawn to prepare the world may spend on ways of drawing that it takes for
/// the first time, one at least. A software driver takes a tenth of a second to compile each, and
/// a frame of the cover is held up meanwhile.
constexpr double PREPARATION_TIME = 1.0 / 60;

/// The near shadows' middle lies this share of their radius ahead of the camera.
constexpr float SHADOW_LEAD = 0.6f;
/// The near shadows of still things are kept until their middle would have moved this share of
/// their radius, and reach the farther by it, so that they always cover as much as they should.
constexpr float NEAR_SHADOW_TRAVEL = 0.25f;
/// Kept near shadows have more texels by the same share, so that they are as fine, up to this.
constexpr int MOST_KEPT_RESOLUTION = 2048;
/// Their successor is begun once the middle has moved this share of the way that they allow, and
/// drawn over this many pictures, so that a walk pays a little of it in most pictures rather than
/// much of it in a few, and still has it whole before the old ones stop serving.
constexpr float NEXT_NEAR_SHADOW_START = 0.4f;
constexpr int NEXT_NEAR_SHADOW_SHARES = 8;
/// An eye that moves fast takes more shares a picture, so that the successor is whole before the
/// old ones stop serving and no picture has to draw them all anew, but never more than this.
constexpr int MOST_NEAR_SHADOW_SHARES_A_PICTURE = 3;
constexpr float SHADOW_SLOPE_BIAS = 1.5f, SHADOW_DEPTH_BIAS = 2;

// The shadows of scenery are drawn far around the camera, and kept until it has travelled.
constexpr float FAR_SHADOW_RADIUS = 190;
constexpr float FAR_SHADOW_TRAVEL = 45;
constexpr int FAR_SHADOW_RESOLUTION = 2048;
constexpr float FAR_SHADOW_INTERVAL = 1.5f;  // seconds that a change in the scenery may wait
constexpr float SMALLEST_CASTER = 4;         // texels
/// A shadow's outline may be blurred this many times as much as what casts it, for the eye takes it
/// in less sharply than the thing itself.
constexpr float SHADOW_BLUR = 2;

constexpr float OVERLAY_DEPTH = 5000;  // pixels, before and behind the screen

std::string GlText(GLenum name) { return reinterpret_cast<const char*>(glGetString(name)); }

void Clear(GLbitfield parts, Color color = COLOR_BLACK) {
  glDepthMask(true);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(parts);
}

/// A software renderer takes and frees megabytes for every frame. Handing them back to the system
/// each time can cost more than the drawing does.
void KeepFreedMemory() {
  constexpr int MEGABYTE = 1 << 20;
  mallopt(M_TRIM_THRESHOLD, 128 * MEGABYTE);
  mallopt(M_MMAP_THRESHOLD, 32 * MEGABYTE);
}

/// The covers of a picture, in the pixels of the scene drawn at a share of its size. Each loses a
/// pixel to each side, for stretching the scene reads a pixel beyond those that it fills.
std::vector<Rect> ScaledCovers(std::span<const Rect> covers, Vec2 scale) {
  std::vector<Rect> scaled;
  const float inset = scale == Vec2(1) ? 0 : 1;
  for (const Rect& cover : covers) {
    const Vec2 min = cover.min * scale + inset, max = cover.Max() * scale - inset;
    if (max.x > min.x && max.y > min.y) scaled.push_back({min, max - min});
  }
  return scaled;
}

/// More covers than this would cut the window into more pieces than they spare pixels.
constexpr size_t MOST_CUT_COVERS = 32;

/// The parts of a window of `size` that no cover hides wholly, in whole pixels: bands between the
/// covers' upper and lower edges, each cut around the covers that span it, and joined to the band
/// below where both leave the same columns.
std::vector<Surface::Area> Uncovered(IVec2 size, std::span<const Rect> covers) {
  std::vector<Surface::Area> hidden;
  for (const Rect& cover : covers) {
    // Rounded inward, as the world is hidden under them.
    const IVec2 low = glm::max(IVec2(glm::ceil(cover.min)), IVec2(0));
    const IVec2 high = glm::min(IVec2(glm::floor(cover.Max())), size);
    if (high.x > low.x && high.y > low.y) hidden.push_back({low, high});
  }
  if (hidden.empty() || hidden.size() > MOST_CUT_COVERS) return {{IVec2(0), size}};
  std::vector<int> edges{0, size.y};
  for (const Surface::Area& area : hidden) edges.insert(edges.end(), {area.min.y, area.max.y});
  std::ranges::sort(edges);
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  std::vector<Surface::Area> pieces;
  for (size_t band = 0; band + 1 < edges.size(); ++band) {
    const int bottom = edges[band], top = edges[band + 1];
    std::vector<std::pair<int, int>> spans;  // of the covers across the band
    for (const Surface::Area& area : hidden) {
      if (area.min.y <= bottom && area.max.y >= top) spans.emplace_back(area.min.x, area.max.x);
    }
    std::ranges::sort(spans);
    int x = 0;
    const auto open = [&](int left, int right) {
      if (right <= left) return;
      const auto below = std::ranges::find_if(pieces, [&](const Surface::Area& piece) {
        return piece.max.y == bottom && piece.min.x == left && piece.max.x == right;
      });
      if (below != pieces.end()) {
        below->max.y = top;
      } else {
        pieces.push_back({{left, bottom}, {right, top}});
      }
    };
    for (const auto& [left, right] : spans) {
      open(x, left);
      x = std::max(x, right);
    }
    open(x, size.x);
  }
  return pieces;
}

IVec2 ScaledSize(IVec2 size, float scale) {
  return glm::clamp(IVec2(glm::round(Vec2(size) * scale)), IVec2(1), size);
}

/// Much smaller, with sides that are powers of two where the size's are: a software driver samples
/// a picture of such a side another way.
IVec2 PreparationSize(IVec2 size) {
  constexpr int SHRINKING = 8;
  IVec2 shrunk;
  for (const int axis : {0, 1}) {
    const auto side = static_cast<unsigned>(size[axis]);
    auto small = std::max(side / SHRINKING, 1u);
    if (!std::has_single_bit(side) && std::has_single_bit(small)) small = std::max(small + 1, 3u);
    shrunk[axis] = static_cast<int>(small);
  }
  return shrunk;
}

/// More areas than this cost more calls to copy than they spare texels.
constexpr size_t MOST_COPIED_AREAS = 16;

}  // namespace

std::vector<Surface::Area> JoinAreas(std::vector<Surface::Area> areas) {
  const auto meet = [](const Surface::Area& a, const Surface::Area& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
  };
  const auto join = [](Surface::Area& into, const Surface::Area& other) {
    into = {glm::min(into.min, other.min), glm::max(into.max, other.max)};
  };
  // Those that meet become one, until none do; what grows may meet others.
  for (bool hasJoined = true; hasJoined;) {
    hasJoined = false;
    for (size_t i = 0; i < areas.size(); ++i) {
      for (size_t j = i + 1; j < areas.size();) {
        if (meet(areas[i], areas[j])) {
          join(areas[i], areas[j]);
          areas.erase(areas.begin() + static_cast<long>(j));
          hasJoined = true;
        } else {
          ++j;
        }
      }
    }
  }
  if (areas.size() > MOST_COPIED_AREAS) {
    for (size_t i = 1; i < areas.size(); ++i) join(areas.front(), areas[i]);
    areas.resize(1);
  }
  std::erase_if(areas, [](const Surface::Area& area) {
    return area.max.x <= area.min.x || area.max.y <= area.min.y;
  });
  return areas;
}

namespace {

/// The height that the view takes in at a distance of 1, or everywhere without perspective.
float ViewHeight(const View& view) { return 2 / view.projection[1][1]; }

}  // namespace

Pipeline::Pipeline() {
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, _viewBuffer);
  if (IsSoftware()) {
    KeepFreedMemory();
    _painter.HandOverOften(true);
    _painter.RehearseNewStates();
  }
}

std::string Pipeline::InterfaceName() { return GlText(GL_VERSION); }
std::string Pipeline::DeviceName() { return GlText(GL_RENDERER); }
void Pipeline::Finish() { glFinish(); }

bool Pipeline::IsSoftware() {
  const std::string device = DeviceName();
  return device.starts_with("llvmpipe") || device.starts_with("softpipe");
}

void Pipeline::DrawWindow(std::span<Camera* const> cameras, IVec2 size, Quality quality,
                          float sceneScale, bool multisamples) {
  const Surface window{0, size};
  DrawList overlays = GatherOverlays(size);
  const std::vector<Camera*> shown = BeginFrame(cameras, quality);
  // The pictures that the overlays show are drawn on the driver's threads while the world is given.
  PaintPictures(overlays);
  Compose(shown, window, overlays.Covers(), sceneScale, multisamples);
  PaintOverlays(overlays, window);
}

bool Pipeline::Prepare(std::span<Camera* const> cameras, IVec2 size, Quality quality,
                       float sceneScale) {
  SetLevel(quality);
  _scenery.Update();
  _painter.LimitNewStates(PREPARATION_TIME);
  // Smaller, for its pixels are not seen, but drawn as a picture of the scene's size would be.
  const IVec2 unseen = PreparationSize(ScaledSize(size, sceneScale));
  if (!_unseen || _unseen->GetSurface().size != unseen) _unseen.emplace(unseen);
  Compose(DrawTextureCameras(cameras), _unseen->GetSurface());
  // The shadows that are kept may lack some of what casts them: the far ones are kept for a while
  // once drawn, and the near ones are drawn whole by the next picture.
  _farShadowScenery.reset();
  _stillNearScenery.reset();
  _stillNearOwed.reset();
  _nextStillNearShares = 0;
  return _painter.LiftLimit();
}

Bitmap Pipeline::Capture(std::span<Camera* const> cameras, Camera* only, IVec2 size,
                         Quality quality, Overlays overlays) {
  _farShadowTime = -INFINITE;
  std::vector<Camera*> shown = BeginFrame(cameras, quality);
  if (only) shown = {only};
  const Target picture(size);
  if (overlays == Overlays::Include) {
    DrawList list = GatherOverlays(size);
    PaintPictures(list);
    Compose(shown, picture.GetSurface(), list.Covers());
    PaintOverlays(list, picture.GetSurface());
  } else {
    Compose(shown, picture.GetSurface());
  }
  return picture.GetSurface().Read();
}

std::vector<Camera*> Pipeline::BeginFrame(std::span<Camera* const> cameras, Quality quality) {
  SetLevel(quality);
  _scenery.Update();
  _painter.BeginFrame();
  std::erase_if(_easels, [](const auto& easel) { return !easel.second.isInUse; });
  for (auto& [key, easel] : _easels) easel.isInUse = false;
  return DrawTextureCameras(cameras);
}

void Pipeline::SetLevel(Quality quality) {
  const QualityLevel* level = &QUALITY_LEVELS[static_cast<int>(quality)];
  if (std::exchange(_level, level) != level) _painter.ForgetStates();
}

std::vector<Camera*> Pipeline::DrawTextureCameras(std::span<Camera* const> cameras) {
  std::vector<Camera*> onScreen;
  for (Camera* camera : cameras) {
    if (camera->target) {
      Compose({&camera, 1}, _painter.Resident(camera->target).GetSurface());
    } else {
      onScreen.push_back(camera);
    }
  }
  return onScreen;
}

void Pipeline::Compose(std::span<Camera* const> cameras, Surface output,
                       std::span<const Rect> covers, float scale, bool multisamples) {
  if (cameras.empty()) {
    output.Bind();
    return Clear(GL_COLOR_BUFFER_BIT);
  }
  const IVec2 size = ScaledSize(output.size, scale);
  const std::vector<Rect> scaledCovers = ScaledCovers(covers, Vec2(size) / Vec2(output.size));
  const float aspect = static_cast<float>(output.size.x) / output.size.y;
  const int samples = multisamples ? _level->samples : 0;
  Easel& easel = _easels.try_emplace({size.x, size.y, samples}, size, samples).first->second;
  easel.isInUse = true;

  // Whatever came before a camera that clears would be painted over.
  auto first = cameras.end() - 1;
  while (first != cameras.begin() && (*first)->clear == ClearMode::DepthOnly) --first;
  easel.scene.GetSurface().Bind();
  Clear(GL_COLOR_BUFFER_BIT, (*first)->background);
  for (auto camera = first; camera != cameras.end(); ++camera) {
    DrawCamera(**camera, easel, aspect, scaledCovers);
  }

  const Camera& last = *cameras.back();
  ApplyEffects(last.hasPostEffects ? PostVolume::Combined() : PostEffects{}, last, easel, output,
               covers);
}

void Pipeline::DrawCamera(const Camera& camera, Easel& easel, float aspect,
                          std::span<const Rect> covers) {
  const Surface scene = easel.scene.GetSurface();
  const View view = camera.GetView(aspect);
  const Environment& environment = Environment::Shown();

  ViewUniforms uniforms(view, scene.size);
  uniforms.clipRange = {camera.nearClip, camera.farClip};
  uniforms.SetEnvironment(environment);
  uniforms.SetLamps(view, _level->lamps);
  Features lighting;
  if (const std::optional<Sunlight> sun = Light::CurrentSunlight()) {
    uniforms.SetSun(*sun);
    if (camera.hasShadows && !camera.target) lighting = DrawShadows(camera, view, *sun, uniforms);
  }
  lighting.Add(Feature::Lamps, uniforms.lampCount > 0)
      .Add(Feature::Multisampled, easel.samples > 0);

  DrawList list(view);
  _scenery.Draw(list);
  for (Drawable* drawable : Roster<Drawable>::All()) {
    const Bounds bounds = drawable->WorldBounds();
    if (!view.Sees(drawable->GetObject().Layer(), bounds)) continue;
    if (drawable->IsStill() && IsTooSmall(bounds, view)) continue;
    list.BeginThing(bounds.center, drawable->IsStill());
    Guarded(*drawable, [&] { drawable->Draw(list); });
  }

  const float detail = _level->finestDetail * ViewHeight(view);
  _painter.Begin(list, lighting, view.HasPerspective() ? Tolerance{0, detail} : Tolerance{detail});
  uniforms.Publish();
  scene.Bind();
  Clear(GL_DEPTH_BUFFER_BIT);
  _painter.HideUnder(covers);
  const bool hasWater = _painter.HasWater();
  // Water foams where it meets the scenery, and not about whatever swims or floats in it. The depth
  // of the scenery alone costs a copy of its own, which waits for all that was given before it, so
  // it is kept apart only where something that moves can be seen through water.
  const bool keepsStillDepth = hasWater && _painter.ShowsMovingThroughWater();
  if (keepsStillDepth) {
    _painter.PaintOpaque(Painter::Stillness::Still);
    if (!easel.stillDepth) easel.stillDepth.emplace(scene.size, 0, Target::Parts::Depth);
    scene.CopyTo(easel.stillDepth->GetSurface(), GL_DEPTH_BUFFER_BIT);
    BindTexture(TextureUnit::StillDepth, easel.stillDepth->DepthTexture());
    scene.Bind();
    _painter.PaintOpaque(Painter::Stillness::Moving);
  } else {
    _painter.PaintOpaque();
  }
  if (camera.clear == ClearMode::Sky && environment.sky) _painter.PaintSky(*environment.sky);
  if (const std::shared_ptr<Texture>& kept = camera.DepthTexture(); kept || hasWater) {
    const Target& depth =
        kept ? _painter.Resident(kept).DepthTarget(*kept, scene.size) : easel.copy;
    scene.CopyTo(depth.GetSurface(), GL_DEPTH_BUFFER_BIT);
    BindTexture(TextureUnit::SceneDepth, depth.DepthTexture());
    if (hasWater && !keepsStillDepth) BindTexture(TextureUnit::StillDepth, depth.DepthTexture());
    scene.Bind();
  }
  _painter.PaintTransparent();
}

bool Pipeline::IsTooSmall(const Bounds& bounds, const View& view) const {
  const float distance = view.HasPerspective() ? Distance(bounds.center, view.position) : 1;
  return Length(bounds.Size()) < _level->smallestThing * ViewHeight(view) * distance;
}

Features Pipeline::DrawShadows(const Camera& camera, const View& view, const Sunlight& sun,
                               ViewUniforms& uniforms) {
  if (sun.shadows == Shadows::None || sun.shadowDistance <= 0) return {};
  // There is one far map and one kept near map, and cameras that took turns with them would each
  // draw them anew.
  const bool isMain = !Camera::Main() || Camera::Main() == &camera;
  const bool reachesFar = _level->hasFarShadows && isMain;
  if (reachesFar) RefreshFarShadows(view, sun);

  const Vec3 center = view.position + view.Forward() * sun.shadowDistance * SHADOW_LEAD;
  const int resolution = Clamp(sun.shadowResolution, 1, _level->largestShadowMap);
  if (isMain) {
    // Those of still things are most of the work, and are copied from where they are kept.
    const float radius = sun.shadowDistance * (1 + NEAR_SHADOW_TRAVEL);
    const int finer = std::max(
        resolution, std::min(static_cast<int>(std::round(resolution * (1 + NEAR_SHADOW_TRAVEL))),
                             MOST_KEPT_RESOLUTION));
    const std::optional<Vec3> last = std::exchange(_lastNearCenter, center);
    RefreshStillNearShadows(view, sun, center, radius, finer);
    const bool holdsKept = _nearShadowsHold == _stillNearVersion && _nearShadows.Size().x == finer;
    _nearShadows.Aim(sun.rotation, _stillNearShadows.Center(), radius, finer, view.layers);
    // Only what the moving things of the last picture covered differs from the kept map.
    if (!holdsKept) {
      _stillNearShadows.GetSurface().CopyTo(_nearShadows.GetSurface(), GL_DEPTH_BUFFER_BIT);
    } else {
      for (const Surface::Area& area : _movingShadowAreas) {
        _stillNearShadows.GetSurface().CopyTo(_nearShadows.GetSurface(), area, GL_DEPTH_BUFFER_BIT);
      }
    }
    _nearShadowsHold = _stillNearVersion;
    _movingShadowAreas = DrawCasters(_nearShadows, view, Painter::Stillness::Moving, Sight::Seen);
    // Only now, so that the copy above waits for none of it, and the driver's threads draw it while
    // the scene is given.
    DrawNextStillNearShadows(view, sun, center, radius, finer, last ? Distance(center, *last) : 0);
  } else {
    _nearShadowsHold.reset();
    _nearShadows.Begin(sun.rotation, center, sun.shadowDistance, resolution, view.layers);
    DrawCasters(_nearShadows, view, Painter::Stillness::Any, Sight::Seen);
  }

  uniforms.worldToShadow = {_nearShadows.WorldToMap(), _farShadows.WorldToMap()};
  uniforms.shadowTexel = {_nearShadows.TexelSize(), _farShadows.TexelSize(),
                          1.0f / _nearShadows.Size().x, 1.0f / FAR_SHADOW_RESOLUTION};
  return Features()
      .Add(Feature::Shadows)
      .Add(Feature::SoftShadows, sun.shadows == Shadows::Soft && _level->hasSoftShadows)
      .Add(Feature::FarShadows, reachesFar);
}

bool Pipeline::Serves(const ShadowMap& map, std::optional<uint64_t> scenery, const View& view,
                      const Sunlight& sun, Vec3 center, float radius, int resolution) const {
  const View& drawn = map.GetView();
  return scenery && scenery == _scenery.CastersFingerprint() && drawn.rotation == sun.rotation &&
         drawn.layers == view.layers && map.Size().x == resolution && map.Radius() == radius &&
         Distance(center, map.Center()) <= sun.shadowDistance * NEAR_SHADOW_TRAVEL;
}

int Pipeline::SharesDue(float travelled, float step, float shadowDistance) const {
  const int left = NEXT_NEAR_SHADOW_SHARES - _nextStillNearShares;
  if (step <= 0) return 1;
  // The pictures before the eye would leave what the kept map covers, less the one that takes the
  // successor up after its last share and one spared for safety.
  const float way = shadowDistance * NEAR_SHADOW_TRAVEL - travelled;
  const int pictures = std::max(1, static_cast<int>(way / step) - 2);
  return std::clamp((left + pictures - 1) / pictures, 1, MOST_NEAR_SHADOW_SHARES_A_PICTURE);
}

void Pipeline::RefreshStillNearShadows(const View& view, const Sunlight& sun, Vec3 center,
                                       float radius, int resolution) {
  using enum Painter::Stillness;
  constexpr int SHARES = NEXT_NEAR_SHADOW_SHARES;
  const std::optional<Owed> owed = std::exchange(_stillNearOwed, std::nullopt);
  if (owed && Serves(_stillNearShadows, _stillNearScenery, view, sun, center, radius, resolution)) {
    ++_stillNearVersion;
    _stillNearShadows.Resume();
    DrawCasters(_stillNearShadows, owed->eye, Still, Sight::Unseen, true, 0, 1, owed->time);
  }
  if (_nextStillNearShares > 0) {
    if (!Serves(_nextStillNearShadows, _nextStillNearScenery, view, sun, center, radius,
                resolution)) {
      _nextStillNearShares = 0;
    } else if (_nextStillNearShares < SHARES && !Serves(_stillNearShadows, _stillNearScenery, view,
                                                        sun, center, radius, resolution)) {
      // Outrun: finished if that costs no more than a picture may pay.
      if (SHARES - _nextStillNearShares <= MOST_NEAR_SHADOW_SHARES_A_PICTURE) {
        _nextStillNearShadows.Resume();
        while (_nextStillNearShares < SHARES) {
          DrawCasters(_nextStillNearShadows, *_nextStillNearEye, Still, Sight::Either, true,
                      _nextStillNearShares++, SHARES);
        }
      } else {
        _nextStillNearShares = 0;
      }
    }
    // Whole since the last picture, whose drawing of it is over by now.
    if (_nextStillNearShares == SHARES) {
      ++_stillNearVersion;
      std::swap(_stillNearShadows, _nextStillNearShadows);
      std::swap(_stillNearScenery, _nextStillNearScenery);
      _nextStillNearShares = 0;
      return;
    }
  }
  if (Serves(_stillNearShadows, _stillNearScenery, view, sun, center, radius, resolution)) return;
  // Nothing kept will do, as after a cut or a change among the still things. Then this picture
  // pays only for the still things whose shadows can fall in sight, beside what moves, and the next
  // one for the rest.
  _nextStillNearShares = 0;
  ++_stillNearVersion;
  _stillNearScenery = _scenery.CastersFingerprint();
  _stillNearShadows.Begin(sun.rotation, center, radius, resolution, view.layers);
  DrawCasters(_stillNearShadows, view, Still, Sight::Seen);
  _stillNearOwed = Owed{view, Time::Now()};
}

void Pipeline::DrawNextStillNearShadows(const View& view, const Sunlight& sun, Vec3 center,
                                        float radius, int resolution, float step) {
  using enum Painter::Stillness;
  constexpr int SHARES = NEXT_NEAR_SHADOW_SHARES;
  // A map drawn anew whole in this picture has the rest of it still to come.
  if (_stillNearOwed ||
      !Serves(_stillNearShadows, _stillNearScenery, view, sun, center, radius, resolution)) {
    return;
  }
  const float travelled = Distance(center, _stillNearShadows.Center());
  if (_nextStillNearShares > 0 && _nextStillNearShares < SHARES) {
    // Drawn for the eye that it was begun for, so that each share has the same casters.
    _nextStillNearShadows.Resume();
    const int due = SharesDue(travelled, step, sun.shadowDistance);
    for (int i = 0; i < due && _nextStillNearShares < SHARES; ++i) {
      DrawCasters(_nextStillNearShadows, *_nextStillNearEye, Still, Sight::Either, true,
                  _nextStillNearShares++, SHARES);
    }
    return;
  }
  const float allowed = sun.shadowDistance * NEAR_SHADOW_TRAVEL;
  // Begun early enough that an eye moving as fast as now has it whole before it is outrun, and
  // takes it up a picture after its last share.
  const float fewestPictures =
      std::ceil(static_cast<float>(SHARES) / MOST_NEAR_SHADOW_SHARES_A_PICTURE) + 2;
  if (_nextStillNearShares == 0 && (travelled > allowed * NEXT_NEAR_SHADOW_START ||
                                    allowed - travelled < step * fewestPictures)) {
    _nextStillNearScenery = _scenery.CastersFingerprint();
    _nextStillNearEye = view;
    _nextStillNearShadows.Begin(sun.rotation, center, radius, resolution, view.layers);
    DrawCasters(_nextStillNearShadows, view, Still, Sight::Either, true, _nextStillNearShares++,
                SHARES);
  }
}

void Pipeline::RefreshFarShadows(const View& view, const Sunlight& sun) {
  const View& drawn = _farShadows.GetView();
  const bool hasChanged = _farShadowScenery != _scenery.CastersFingerprint() ||
                          drawn.rotation != sun.rotation || drawn.layers != view.layers;
  const bool isDue = !_farShadowScenery || Time::Real() > _farShadowTime + FAR_SHADOW_INTERVAL ||
                     Time::SinceLoad() < FAR_SHADOW_INTERVAL;
  if (!(hasChanged && isDue) && Distance(view.position, _farShadows.Center()) < FAR_SHADOW_TRAVEL) {
    return;
  }
  _farShadowScenery = _scenery.CastersFingerprint();
  _farShadowTime = Time::Real();
  _farShadows.Begin(sun.rotation, view.position, FAR_SHADOW_RADIUS, FAR_SHADOW_RESOLUTION,
                    view.layers);
  DrawCasters(_farShadows, view, Painter::Stillness::Still, Sight::Either, /*isNear=*/false);
}

std::vector<Surface::Area> Pipeline::DrawCasters(const ShadowMap& map, const View& seenFrom,
                                                 Painter::Stillness which, Sight sight, bool isNear,
                                                 int share, int shares, std::optional<float> time) {
  using enum Painter::Stillness;
  const View& view = map.GetView();
  DrawList list(view);
  const auto isWanted = [&](const Bounds& bounds) {
    return sight == Sight::Either ||
           map.CanShade(bounds, seenFrom.frustum) == (sight == Sight::Seen);
  };
  if (which != Moving) _scenery.DrawShadowCasters(list, isWanted);
  std::vector<Bounds> covered;  // in the map's texture coordinates
  for (Drawable* drawable : Roster<Drawable>::All()) {
    if (!drawable->CastsShadows()) continue;
    if (which != Any && drawable->IsStill() != (which == Still)) continue;
    const Bounds bounds = drawable->WorldBounds();
    const bool isTooSmall = Length(bounds.Size()) < SMALLEST_CASTER * map.TexelSize() ||
                            (isNear && IsTooSmall(bounds, seenFrom));
    if (isTooSmall || !view.Sees(drawable->GetObject().Layer(), bounds) || !isWanted(bounds)) {
      continue;
    }
    Guarded(*drawable, [&] { drawable->Draw(list); });
    covered.push_back(bounds.Transformed(map.WorldToMap()));
  }

  // Only this share's meshes are readied for drawing.
  if (shares > 1) list.KeepShare(share, shares);
  ViewUniforms uniforms(view, map.Size());
  if (time) uniforms.time = *time;
  uniforms.Publish();
  // A near shadow is seen from the eye, and need be no finer than what the eye sees about it. A far
  // one is kept as the eye moves on, and has to do for wherever it goes.
  Tolerance tolerance{.length = 2.1f * map.TexelSize()};
  if (isNear && seenFrom.HasPerspective()) {
    tolerance.perDistance = SHADOW_BLUR * _level->finestDetail * ViewHeight(seenFrom);
    tolerance.eye = seenFrom.position;
  }
  // A share of a kept map is drawn in a picture that has no use for it yet, and would only wait for
  // coarser forms to be made: it takes those that are there.
  tolerance.makesForms = shares == 1;
  _painter.Begin(list, {}, tolerance);
  SetSwitch(GL_POLYGON_OFFSET_FILL, true);
  glPolygonOffset(SHADOW_SLOPE_BIAS, SHADOW_DEPTH_BIAS);
  _painter.PaintDepth();
  SetSwitch(GL_POLYGON_OFFSET_FILL, false);
  // A texel more to each side, for rounding.
  const Vec2 size = map.Size();
  std::vector<Surface::Area> areas;
  for (const Bounds& bounds : covered) {
    areas.push_back(
        {glm::clamp(IVec2(glm::floor(Vec2(bounds.Min()) * size)) - 1, IVec2(0), map.Size()),
         glm::clamp(IVec2(glm::ceil(Vec2(bounds.Max()) * size)) + 1, IVec2(0), map.Size())});
  }
  return JoinAreas(std::move(areas));
}

void Pipeline::ApplyEffects(const PostEffects& effects, const Camera& camera, Easel& easel,
                            Surface output, std::span<const Rect> covers) {
  const Mat4 worldToClip =
      camera.GetView(static_cast<float>(output.size.x) / output.size.y).worldToClip;
  const Mat4 lastWorldToClip =
      std::exchange(easel.lastWorldToClip, worldToClip).value_or(worldToClip);

  // Samples can only be resolved into a buffer of the same format, which the window may not be.
  const bool needsDepth = effects.depthOfField || effects.motionBlur;
  const Target& finished = easel.samples > 0 ? easel.copy : easel.scene;
  if (easel.samples > 0) {
    easel.scene.GetSurface().CopyTo(easel.copy.GetSurface(),
                                    GL_COLOR_BUFFER_BIT | (needsDepth ? GL_DEPTH_BUFFER_BIT : 0));
  }
  if (effects.IsEmpty() && !FiltersEdges(easel)) {
    // What the interface hides wholly is left as it is, for the interface paints over it.
    const std::vector<Surface::Area> pieces = Uncovered(output.size, covers);
    if (finished.GetSurface().size == output.size) {
      for (const Surface::Area& piece : pieces) finished.GetSurface().CopyTo(output, piece);
      return;
    }
    // A software driver stretches a picture in a shader of its own that costs a fifth more than
    // this plain one.
    Program& program = _painter.GetPrograms().Use("stretch", {});
    BindTexture(TextureUnit::Picture, finished.ColorTexture());
    output.Bind();
    const Vec2 toClip = 2.0f / Vec2(output.size);
    for (const Surface::Area& piece : pieces) {
      program.Set("area", Vec4(Vec2(piece.min) * toClip - 1.0f, Vec2(piece.max) * toClip - 1.0f));
      _painter.CoverRectangle();
    }
    return;
  }

  const Features features = Features()
                                .Add(Feature::SmoothEdges, FiltersEdges(easel))
                                .Add(Feature::DepthOfField, effects.depthOfField.has_value())
                                .Add(Feature::MotionBlur, effects.motionBlur.has_value())
                                .Add(Feature::Grading, effects.colorGrading.has_value())
                                .Add(Feature::Grain, effects.grain.has_value());
  Program& program = _painter.GetPrograms().Use("post", features);
  if (const auto& lens = effects.depthOfField) {
    program.Set("focus", Vec2(lens->focusDistance, lens->strength));
  }
  if (const auto& blur = effects.motionBlur) {
    program.Set("clipToLastClip", lastWorldToClip * glm::inverse(worldToClip));
    program.Set("shutter", blur->shutterAngle / 360);
  }
  if (const auto& grading = effects.colorGrading) {
    _painter.Resident(grading->lookUp).Bind(*grading->lookUp, TextureUnit::LookUp, false);
    program.Set("contribution", grading->contribution);
  }
  if (const auto& grain = effects.grain) program.Set("grain", Vec2(grain->intensity, grain->size));

  BindTexture(TextureUnit::Picture, finished.ColorTexture());
  BindTexture(TextureUnit::SceneDepth, finished.DepthTexture());
  output.Bind();
  _painter.CoverScreen(/*onlyBackground=*/false);
}

bool Pipeline::FiltersEdges(const Easel& easel) const {
  return _level->filtersEdges || (_level->samples > 0 && easel.samples == 0);
}

DrawList Pipeline::GatherOverlays(IVec2 screen) const {
  const Vec2 size = screen;
  const View view =
      View::Through(glm::ortho(0.0f, size.x, 0.0f, size.y, -OVERLAY_DEPTH, OVERLAY_DEPTH), VEC_ZERO,
                    NO_ROTATION, LayerMask::All());
  std::vector<IOverlay*> overlays = Roster<IOverlay>::All();
  std::ranges::stable_sort(overlays, {}, &IOverlay::OverlayOrder);

  DrawList list(view);
  for (IOverlay* overlay : overlays) {
    list.BeginThing(VEC_ZERO);
    Guarded(dynamic_cast<Referable&>(*overlay), [&] { overlay->DrawOverlay(list, screen); });
  }
  return list;
}

void Pipeline::PaintPictures(DrawList& list) {
  for (DrawList::Picture& picture : list.Pictures()) {
    const Surface surface = _painter.Resident(picture.into).GetSurface();
    ViewUniforms uniforms(picture.list.GetView(), surface.size);
    uniforms.SetStudioLight();
    uniforms.Publish();
    _painter.Begin(picture.list, {}, OverlayTolerance(list));
    surface.Bind();
    SetSwitch(GL_SCISSOR_TEST, true);
    glClearColor(0, 0, 0, 0);
    glDepthMask(true);
    for (const auto& [min, size] : picture.areas) {
      glScissor(min.x, min.y, size.x, size.y);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    SetSwitch(GL_SCISSOR_TEST, false);
    _painter.PaintOverlay(/*clearsDepth=*/false);
  }
  list.Pictures().clear();
}

Tolerance Pipeline::OverlayTolerance(const DrawList& list) const {
  // A model on a screen is drawn as coarse as one of its size in the world would be: the view is
  // in pixels, so the tolerance is a share of the screen's height. A picture for the screen to show
  // is in the same pixels, and its models are drawn as they would be on the screen itself.
  return {_level->finestDetail * ViewHeight(list.GetView())};
}

void Pipeline::PaintOverlays(DrawList& list, Surface output) {
  PaintPictures(list);
  ViewUniforms uniforms(list.GetView(), output.size);
  uniforms.SetStudioLight();
  uniforms.Publish();
  _painter.Begin(list, {}, OverlayTolerance(list));
  output.Bind();
  _painter.PaintOverlay();
}

}  // namespace Qel
