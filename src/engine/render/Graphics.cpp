/*
 * Drives one pipeline, made on first need, to draw the window or to capture pictures. RunFrame
 * first lets listeners react for each camera, then draws if there is a desktop window. DrawWindow
 * picks the scene's scale, prepares a covered world if asked to, draws, and in software feeds the
 * time taken back into the scale for later frames.
 */
#include "engine/render/Graphics.h"

#include "engine/platform/WallClock.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/gl/Pipeline.h"
#include "engine/world/Time.h"

namespace Qel {
namespace {

void AnnounceDrawing() {
  const std::vector<Camera*> cameras = Camera::All();
  // Held as Refs, because a listener called for one camera may destroy another.
  for (const Ref<Camera>& camera : std::vector<Ref<Camera>>(cameras.begin(), cameras.end())) {
    if (camera) Drawable::AnnounceDrawing(*camera);
  }
}

}  // namespace

Graphics::Graphics() {
  if (IsWindowDrawnInSoftware()) _quality = Quality::Low;
}

Graphics::~Graphics() = default;

bool Graphics::IsWindowDrawnInSoftware() { return Window::IsOnDesktop() && Pipeline::IsSoftware(); }

std::string Graphics::InterfaceName() {
  return Window::Get().CanDraw() ? Pipeline::InterfaceName() : "none";
}

std::string Graphics::DeviceName() {
  return Window::Get().CanDraw() ? Pipeline::DeviceName() : "none";
}

FrameStatistics Graphics::Statistics() {
  return Get()._pipeline ? Get()._pipeline->Statistics() : FrameStatistics{};
}

Bitmap Graphics::Capture(IVec2 size, Overlays overlays) {
  Bitmap picture =
      Get().ReadyPipeline().Capture(Camera::All(), nullptr, size, Get()._quality, overlays);
  // A screen is never clear.
  for (size_t alpha = 3; alpha < picture.rgba.size(); alpha += 4) picture.rgba[alpha] = 255;
  return picture;
}

Bitmap Graphics::Capture(Camera& camera, IVec2 size) {
  return Get().ReadyPipeline().Capture(Camera::All(), &camera, size, Get()._quality,
                                       Overlays::Skip);
}

void Graphics::DrawNow() {
  Get().DrawWindow();
  Pipeline::Finish();
}

Bitmap Graphics::ReadWindow() {
  // Called for its effect alone: there must be a context to read from.
  Get().ReadyPipeline();
  return Pipeline::ReadWindow(glm::max(Window::Size(), 1));
}

void Graphics::RunFrame() {
  AnnounceDrawing();
  if (Window::IsOnDesktop()) DrawWindow();
}

bool Graphics::IsWorldPrepared() {
  const Graphics& graphics = Get();
  // The last condition keeps a caller from waiting on a window that is not being drawn. After a
  // picture in frame 10, frame 11 still waits, and frame 12 counts as prepared.
  return graphics._isWorldPrepared || !graphics._isWorldCovered ||
         Time::FrameCount() > graphics._lastDrawnFrame + 1;
}

void Graphics::DrawWindow() {
  Pipeline& pipeline = ReadyPipeline();
  const IVec2 size = glm::max(Window::Size(), 1);
  _sceneScale.FitTo(size.y);
  _lastDrawnFrame = Time::FrameCount();
  // Tried again at each picture until Prepare reports that it is done. It runs before the clock
  // starts, so its cost does not count against the scale.
  if (_isWorldCovered && !_isWorldPrepared) {
    _isWorldPrepared = pipeline.Prepare(Camera::All(), size, _quality, _sceneScale.Current());
  }
  // A covered world passes no cameras, which also ends the method before Measure: a picture of
  // overlays alone says nothing about what the world costs.
  const std::vector<Camera*> cameras = _isWorldCovered ? std::vector<Camera*>() : Camera::All();
  const double start = WallClock::Monotonic();
  pipeline.DrawWindow(cameras, size, _quality, _sceneScale.Current(), _sceneScale.Multisamples());
  // In software the picture costs what its drawing takes on this thread, and waiting for it here
  // loses nothing: the window would wait for it before showing it. The world covered, or drawn
  // by a graphics card, is drawn whole.
  if (!_isSoftware || cameras.empty()) return;
  Pipeline::Finish();
  _sceneScale.Measure(WallClock::Monotonic() - start, _frameBudget, _quality == Quality::High);
}

Pipeline& Graphics::ReadyPipeline() {
  Window::Get().EnsureContext();
  if (!_pipeline) {
    _pipeline = std::make_unique<Pipeline>();
    _isSoftware = Pipeline::IsSoftware();
  }
  return *_pipeline;
}

}  // namespace Qel
