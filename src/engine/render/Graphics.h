// Turns the world into pictures: every frame on the desktop, and elsewhere only when asked.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Service.h"
#include "engine/platform/Bitmap.h"
#include "engine/render/SceneScale.h"

namespace Qel {

class Camera;
class Pipeline;

enum class Quality {
  Low,     // jagged edges, and small things vanish sooner
  Medium,  // filtered edges, and the shadows of scenery reach far
  High,    // multisampled edges
};

/// What a picture holds besides what the cameras see.
enum class Overlays { Skip, Include };

struct FrameStatistics {
  int drawCalls = 0;
  int triangles = 0;
  /// Meshes and textures that the graphics card holds.
  int residentAssets = 0;
  /// Ways of drawing, a program and the state that it is drawn in, that no picture took before:
  /// the driver compiles each when it is first drawn.
  int newStates = 0;
};

class Graphics : public Service<Graphics> {
 public:
  Graphics();
  ~Graphics();

  /// Until this is called it is High, or Low for a window that is drawn in software.
  static void SetQuality(Quality quality) { Get()._quality = quality; }
  static Quality GetQuality() { return Get()._quality; }
  static bool IsWindowDrawnInSoftware();
  /// While something opaque covers the whole window, such as a loading card, the window shows
  /// only its overlays. Pictures that are asked for are not affected.
  static void SetWorldCovered(bool isCovered) { Get()._isWorldCovered = isCovered; }
  static bool IsWorldCovered() { return Get()._isWorldCovered; }
  /// From now on, while the world is covered, each picture of the window first draws the world
  /// where nobody sees it, taking no more than a few new ways of drawing each time, so that what
  /// the world's first picture needs is compiled and uploaded while the cover still moves.
  static void PrepareWorld() { Get()._isWorldPrepared = false; }
  /// Once a picture drew all that the world needed. Also while it is not covered, or when nothing
  /// has been drawn for a frame: the window is then not drawn at all.
  static bool IsWorldPrepared();
  /// Such as "OpenGL ES 3.2", and the graphics card's name. Both are "none" without a context.
  static std::string InterfaceName();
  static std::string DeviceName();
  /// Of the picture that was drawn last.
  static FrameStatistics Statistics();

  /// The time that a frame has, which a window drawn in software keeps to by drawing the world
  /// smaller, and on High by filtering edges rather than multisampling them: 1/60 s until told
  /// otherwise.
  static void SetFrameBudget(double seconds) { Get()._frameBudget = seconds; }
  /// The share of the window's size that the world was last drawn at there. Pictures that are
  /// asked for are always drawn whole.
  static float SceneScale() { return Get()._sceneScale.Current(); }
  /// Whether High quality's edges were last multisampled there, or filtered as a cheaper stand-in.
  static bool IsSceneMultisampled() { return Get()._sceneScale.Multisamples(); }
  /// Holds it where pictures of the window must not change; none lets the engine choose again.
  static void PinSceneScale(std::optional<float> scale) { Get()._sceneScale.Pin(scale); }

  // These draw at once, and open a context if there is none. They throw when none can be had.

  /// What a screen of this size would show now.
  static Bitmap Capture(IVec2 size, Overlays overlays = Overlays::Include);
  /// What one camera sees, enabled or not.
  static Bitmap Capture(Camera& camera, IVec2 size);
  /// Draws the window's picture, and returns when it is finished.
  static void DrawNow();
  /// What the window shows, as it was drawn last.
  static Bitmap ReadWindow();

  /// The frame's turn: the about-to-draw hooks, then the picture if anyone can see it.
  void RunFrame();

 private:
  void DrawWindow();
  Pipeline& ReadyPipeline();

  std::unique_ptr<Pipeline> _pipeline;
  bool _isSoftware = false;
  Quality _quality = Quality::High;
  double _frameBudget = 1.0 / 60;
  Qel::SceneScale _sceneScale;
  bool _isWorldCovered = false;
  bool _isWorldPrepared = true;
  int64_t _lastDrawnFrame = -2;
};

}  // namespace Qel
