#include "engine/animation/SightCheck.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Qel {
namespace {

constexpr float MARGIN = 3;          // for its own motion, and for the camera's later in the frame
constexpr float NEAR_DISTANCE = 20;  // within which its shadow may show though it does not

struct Watcher {
  Vec3 position;
  View view;
};

// Gathered on the first look of each frame.
std::vector<Watcher> watchers;
int64_t watchedFrame = -1;

void GatherWatchers(int64_t frame) {
  watchedFrame = frame;
  watchers.clear();
  for (const Camera* camera : Camera::All()) {
    watchers.push_back({camera->GetObject().Position(), camera->GetView()});
  }
}

const std::vector<Watcher>& Watchers() {
  if (const int64_t frame = Time::FrameCount(); frame != watchedFrame) GatherWatchers(frame);
  return watchers;
}

}  // namespace

// Each counts from another number, which spreads the work over the frames.
SightCheck::SightCheck() {
  static unsigned made = 0;
  _frame = made++;
}

bool SightCheck::IsHeldByBones(std::span<Object* const> bones) {
  return std::ranges::any_of(
      bones, [](const Object* bone) { return bone->GetInChildren<Collider>(Inactive::Include); });
}

void SightCheck::Survey(const Object& root, bool isHeldByBones) {
  _bounds.reset();
  if (isHeldByBones) return;
  std::optional<Bounds> drawn;
  for (const Renderer* renderer : root.GetAllInChildren<Renderer>()) {
    if (renderer->IsDrawnByOwner()) return;
    if (!drawn) drawn = renderer->WorldBounds();
    drawn->Encapsulate(renderer->WorldBounds());
    _layer = renderer->GetObject().Layer();
  }
  if (drawn) _bounds = {drawn->center - root.Position(), drawn->extents + MARGIN};
}

bool SightCheck::IsSeen(const Object& root) const {
  const std::vector<Watcher>& watchers = Watchers();
  if (watchers.empty()) return true;
  const Bounds bounds{_bounds->center + root.Position(), _bounds->extents};
  return std::ranges::any_of(watchers, [&](const Watcher& watcher) {
    return SqrDistance(bounds.center, watcher.position) < Square(NEAR_DISTANCE) ||
           watcher.view.Sees(_layer, bounds);
  });
}

}  // namespace Qel
