#include "engine/content/Scenes.h"

#include <fmt/core.h>

#include "engine/base/Lists.h"
#include "engine/base/Log.h"
#include "engine/base/Read.h"
#include "engine/content/Content.h"
#include "engine/content/SceneBuilder.h"
#include "engine/world/Time.h"
#include "engine/world/World.h"

namespace Qel {
namespace {

// Counted in components, not in time, so that a load takes as many frames on every machine.
constexpr size_t COMPONENTS_PER_FRAME = 1200;

std::string ScenePath(std::string_view name) { return fmt::format("scenes/{}.yaml", name); }
std::string ExpandedKeyOf(const std::string& path) { return "Expanded " + path; }

}  // namespace

struct Scenes::Job {
  std::string name;
  std::optional<LoadMode> mode;  // none for an unload
  size_t pace = 0;
  bool isUnseen = false;  // the scenes that it replaces are still to go first
  int64_t firstFrame = 0;
  int64_t framesToBuild = -1;  // until it is built
  std::shared_ptr<SceneOperation> operation = std::make_shared<SceneOperation>();
  Scene* scene = nullptr;
  std::optional<SceneBuilder> builder;
};

Scenes::Scenes(int leastFramesPerLoad)
    : _names(Content::Yaml("game.yaml")["scenes"].As<std::vector<std::string>>()),
      _leastFramesPerLoad(leastFramesPerLoad) {}
Scenes::~Scenes() = default;

bool Scenes::IsListed(std::string_view name) { return Contains(Names(), name); }
Scene& Scenes::Active() { return World::Get().ActiveScene(); }

Scene* Scenes::Find(std::string_view name) {
  for (Scene* scene : World::Get().LoadedScenes()) {
    if (scene->Name() == name) return scene;
  }
  return nullptr;
}

std::shared_ptr<SceneOperation> Scenes::Load(std::string_view name, LoadMode mode) {
  return Get().QueueLoad(name, mode, SIZE_MAX);
}

std::shared_ptr<SceneOperation> Scenes::LoadAsync(std::string_view name, LoadMode mode) {
  return Get().QueueLoad(name, mode, COMPONENTS_PER_FRAME);
}

std::shared_ptr<SceneOperation> Scenes::LoadUnseen(std::string_view name) {
  return Get().QueueLoad(name, LoadMode::Single, COMPONENTS_PER_FRAME, /*isUnseen=*/true);
}

std::shared_ptr<SceneOperation> Scenes::QueueLoad(std::string_view name, LoadMode mode, size_t pace,
                                                  bool isUnseen) {
  if (!IsListed(name)) return nullptr;
  Job& job = *_jobs.emplace_back(std::make_unique<Job>(std::string(name), mode, pace, isUnseen));
  job.firstFrame = Time::FrameCount();
  return job.operation;
}

void Scenes::ExpandAhead(std::string_view name) {
  if (!IsListed(name)) return;
  const Ahead::Collecting collecting(Get()._expanding);
  Ahead::Begin(ExpandedKeyOf(ScenePath(name)), [path = ScenePath(name)] {
    // Not const, so that the load that takes it may take its fields too.
    return std::static_pointer_cast<const void>(
        std::make_shared<std::vector<Blueprint>>(Blueprint::OfList(Content::Yaml(path))));
  });
}

std::shared_ptr<SceneOperation> Scenes::UnloadAsync(std::string_view name) {
  const Scene* scene = Find(name);
  if (!scene || scene == &Active()) return nullptr;
  return Get()._jobs.emplace_back(std::make_unique<Job>(std::string(name)))->operation;
}

bool Scenes::IsSwitching() {
  return std::ranges::any_of(Get()._jobs, [](const auto& job) {
    return job->mode == LoadMode::Single && job->operation->allowActivation;
  });
}

Scene& Scenes::Add(std::string name, const Node& objects) {
  Scene& scene = World::Get().CreateScene(std::move(name), -1);
  SceneBuilder(Blueprint::OfList(objects), scene).Finish();
  Content::ForgetDerived();
  OnBuilt.Raise(scene);
  World::Get().AddScene(scene);
  return scene;
}

void Scenes::Update() {
  // A frame after a scene went its memory is free, and the templates that it alone used can go.
  if (std::exchange(Get()._hasSceneGone, false)) Content::FreeUnusedTemplates();
  // By index: a waking scene may ask for another, which then waits for the next frame.
  for (size_t i = 0, count = _jobs.size(); i < count; ++i) {
    Job& job = *_jobs[i];
    job.mode ? AdvanceLoad(job) : Unload(job);
  }
  std::erase_if(_jobs, [](const auto& job) { return job->operation->isDone; });
}

void Scenes::AdvanceLoad(Job& job) {
  World& world = World::Get();
  if (job.isUnseen) {
    // An empty scene, as at launch, holds the place of those that go. Their memory is freed at the
    // frame's end, and the new scene is begun on the next, so that the two never meet.
    world.SwitchToScene(world.CreateScene("", -1));
    job.isUnseen = false;
    return;
  }
  if (!job.builder) {
    job.scene = &world.CreateScene(job.name, IndexOf(Names(), job.name));
    const std::string path = ScenePath(job.name);
    // What was worked out ahead is this load's alone once taken.
    const auto expanded = std::const_pointer_cast<std::vector<Blueprint>>(
        std::static_pointer_cast<const std::vector<Blueprint>>(Ahead::Take(ExpandedKeyOf(path))));
    job.builder.emplace(expanded ? std::move(*expanded) : Blueprint::OfList(Content::Yaml(path)),
                        *job.scene);
  }
  job.builder->Advance(job.pace);
  // A load that is to last longer than its building holds its progress short of ready till then,
  // so that whoever holds back its activation waits for it too.
  const int64_t frames = Time::FrameCount() - job.firstFrame;
  const int least = job.pace == SIZE_MAX ? 0 : Get()._leastFramesPerLoad;
  const bool isBuilt = job.builder->IsDone();
  if (isBuilt && job.framesToBuild < 0) {
    job.framesToBuild = frames;
    // The templates' blueprints are kept while a scene is built, not while it is played.
    Content::ForgetDerived();
  }
  float progress = job.builder->Progress();
  if (frames < least) progress = std::min(progress, static_cast<float>(frames) / least);
  job.operation->progress = progress * SceneOperation::READY;
  if (!isBuilt || frames < least || !job.operation->allowActivation) return;

  OnBuilt.Raise(*job.scene);
  job.mode == LoadMode::Single ? world.SwitchToScene(*job.scene) : world.AddScene(*job.scene);
  if (job.mode == LoadMode::Single) Get()._hasSceneGone = true;
  *job.operation = {.progress = 1, .isDone = true};
  Log::Info("Loaded scene {} in {} frames", job.name, frames);
  if (least > 1 && job.framesToBuild > least) {
    Log::Warning("Scene {} took {} frames to build, more than the {} that every load is held to",
                 job.name, job.framesToBuild, least);
  }
  OnLoaded.Raise(job.name, *job.mode);
}

void Scenes::Unload(Job& job) {
  *job.operation = {.progress = 1, .isDone = true};
  Scene* scene = Find(job.name);
  if (!scene || scene == &Active()) return;
  World::Get().UnloadScene(*scene);
  Get()._hasSceneGone = true;
  OnUnloaded.Raise(job.name);
}

}  // namespace Qel
