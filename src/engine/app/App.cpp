/*
 * Owns the engine's services and drives them through each frame in a fixed order. Run measures
 * real time and hands it to RunFrame, which takes in platform events, loads and messages, then
 * runs as many steps as the clock grants, the frame's phases, and at last drawing and sound.
 * Services are built in the order in which they are declared and destroyed in reverse, so where a
 * member stands decides what it may use.
 */
#include "engine/app/App.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/app/Solid.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/content/Blueprint.h"
#include "engine/content/Content.h"
#include "engine/content/KeyedLoader.h"
#include "engine/content/Scenes.h"
#include "engine/content/Settings.h"
#include "engine/input/Input.h"
#include "engine/motor/Motors.h"
#include "engine/net/NetClient.h"
#include "engine/net/NetView.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/platform/Files.h"
#include "engine/platform/Storage.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTypes.h"
#include "engine/rig/RigTypes.h"
#include "engine/services/PlatformServices.h"
#include "engine/spline/Spline.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UITypes.h"
#include "engine/world/TypeRegistry.h"
#include "engine/world/World.h"

namespace Qel {
namespace {

// A folder given in the options is used as it is. Otherwise the path found for game.yaml is cut
// back to its folder; a content folder without that file gets an error that names what is missing.
std::string ContentFolder(const AppOptions& options) {
  if (!options.contentFolder.empty()) return options.contentFolder;
  const std::string marker = "/game.yaml";
  if (const auto found = Files::FindBesideProgram("content" + marker)) {
    return found->substr(0, found->size() - marker.size());
  }
  if (const auto folder = Files::FindBesideProgram("content")) {
    throw std::runtime_error(*folder + marker + ": no such file");
  }
  throw std::runtime_error("Could not find the content folder beside the program");
}

void RegisterEngineTypes(TypeRegistry& types) {
  RegisterPhysicsTypes(types);
  RegisterPhysics2DTypes(types);
  RegisterMotorTypes(types);
  RegisterSplineTypes(types);
  RegisterRenderTypes(types);
  Blueprint::DefineShorthand("Solid", ExpandSolid);
  RegisterNetTypes(types);
  RegisterAudioTypes(types);
  RegisterAnimationTypes(types);
  RegisterRigTypes(types);
  RegisterUITypes(types);
  RegisterPlatformServiceTypes(types);
}

}  // namespace

/// Each may rely on those above it, from its constructor to its destructor.
struct App::Services {
  explicit Services(const AppOptions& given) : options(given) {}

  const AppOptions options;
  // Stands before storage, which is given its path, and so outlives it. Null when the options name
  // a data folder.
  const std::unique_ptr<Files::TemporaryFolder> scratch =
      options.dataFolder.empty() ? std::make_unique<Files::TemporaryFolder>() : nullptr;
  Storage storage{scratch ? scratch->Path() : options.dataFolder};
  Preferences preferences;
  TypeRegistry types;
  Content content{ContentFolder(options), types};
  Settings settings;
  Window window{options.window};
  PhysicsWorld physics;
  PhysicsWorld2D physics2D;
  Motors motors;
  AudioSystem audio{options.sound};
  Graphics graphics;
  Input input;
  TweenRunner tweens;
  EventSystem eventSystem;
  World world;
  Scenes scenes{options.leastFramesPerLoad};
  KeyedLoader keyedLoader;
  NetClient net{options.relayAddress};
  PlatformServices platformServices;
};

// The templates are read here and dropped, so that unfit content fails at the start. Types are
// registered once all services exist, the program's after the engine's.
App::App(const AppOptions& options) : _services(std::make_unique<Services>(options)) {
  // Read only when the first networked object is made, which may be long after the start.
  Content::Yaml("network.yaml")["templates"].As<std::vector<std::string>>();
  SeedChance(options.seed);
  RegisterEngineTypes(Types());
  if (options.registerTypes) options.registerTypes(Types());
}

// The services declared after world, such as net, are destroyed before it; clearing the world
// first lets its objects go while all of them still stand.
App::~App() { _services->world.Clear(); }

std::string App::Version() { return QUELMOOR_VERSION; }

void App::SetTargetFrameRate(int rate) {
  Get()._targetFrameRate = rate;
  // As many as the display takes is taken to be 60.
  Graphics::SetFrameBudget(1.0 / (rate > 0 ? rate : 60));
}

TypeRegistry& App::Types() { return _services->types; }
void App::LoadFirstScene() {
  const Node start = Content::Yaml("game.yaml")["start"];
  if (!Scenes::Load(start.Text())) start.FailExpecting("one of the scenes");
}

void App::Run() {
  double frameStart = WallClock::Monotonic();
  // No frame has been measured yet, so the first is taken to last 1/60 s.
  double elapsed = 1.0 / 60;
  while (!_hasQuit) {
    RunFrame(elapsed);
    if (_targetFrameRate > 0) {
      WallClock::Sleep(frameStart + 1.0 / _targetFrameRate - WallClock::Monotonic());
    }
    const double now = WallClock::Monotonic();
    // Counts from one frame's start to the next, sleep included, so no time is lost between
    // frames.
    elapsed = now - std::exchange(frameStart, now);
  }
}

void App::RunFrame(double elapsed) {
  Services& services = *_services;
  World& world = services.world;

  world.GetClock().BeginFrame(elapsed);
  HandlePlatformEvents();
  // Quitting skips the rest of the frame, so no phase runs and nothing is drawn after components
  // heard OnAppQuit.
  if (_hasQuit) return;

  services.keyedLoader.Update();
  services.scenes.Update();
  // A scene that has just woken starts before any message that waited for it is handed over.
  world.RunStartHooks();
  services.net.Dispatch();
  services.platformServices.Dispatch();
  // Again, for what the messages just handed over may have brought into the world.
  world.RunStartHooks();

  world.Run(Phase::Early);
  services.eventSystem.Update();
  while (world.GetClock().BeginStep()) RunStep();
  // Follows the steps, since it is their results that are interpolated for this frame.
  services.physics.Interpolate();
  services.motors.Interpolate();

  world.Run(Phase::Frame);
  world.Routines().Resume(Scheduler::Moment::Frame);
  services.tweens.Update();

  world.Run(Phase::Late);
  services.net.SendOff();
  Canvas::UpdateAll();

  services.graphics.RunFrame();
  services.window.Present();

  world.Routines().Resume(Scheduler::Moment::EndOfFrame);
  services.audio.Update(Time::RealDelta());
  world.EndFrame();
}

// One step, between the clock's BeginStep in RunFrame's loop and its EndStep here. Step hooks and
// tweens act before motors and bodies move, and routines waiting for AfterStep resume once both
// physics worlds are done.
void App::RunStep() {
  World& world = _services->world;
  _services->physics.BeginStep();
  _services->motors.BeginStep();
  world.Run(Phase::Step);
  _services->tweens.Update();
  _services->motors.Step();
  _services->physics.Step();
  // After the solid world's contacts, whose stays may steer the flat bodies.
  _services->physics2D.Step(Time::Delta());

  world.Routines().Resume(Scheduler::Moment::AfterStep);
  world.GetClock().EndStep();
}

void App::HandlePlatformEvents() {
  World& world = _services->world;
  const std::vector<PlatformEvent> events = _services->window.TakeEvents();
  _services->input.Update(events);
  for (const PlatformEvent& event : events) {
    if (const auto* focus = std::get_if<FocusEvent>(&event)) {
      world.Broadcast([&](Component& component) { component.OnAppFocus(focus->hasFocus); });
    } else if (const auto* pause = std::get_if<PauseEvent>(&event)) {
      world.Broadcast([&](Component& component) { component.OnAppPause(pause->isPaused); });
    } else if (std::holds_alternative<QuitEvent>(event) && !std::exchange(_hasQuit, true)) {
      // The exchange sets the flag as it tests it, so a second quit event is not broadcast.
      world.Broadcast([](Component& component) { component.OnAppQuit(); });
    }
  }
}

IVec2 ParseWindowSize(const std::string& text) {
  constexpr int SMALLEST = 16, LARGEST = 8192;
  const std::vector<std::string> sides = Split(text, 'x');
  // An unreadable side becomes 0 and fails the lower limit. The count of sides is checked too,
  // since a lone 1280 would be read as both front and back.
  const IVec2 size(ParseInt(sides.front()).value_or(0), ParseInt(sides.back()).value_or(0));
  if (sides.size() != 2 || std::min(size.x, size.y) < SMALLEST ||
      std::max(size.x, size.y) > LARGEST) {
    throw std::invalid_argument("--size: expected a size such as 1280x720, found \"" + text + "\"");
  }
  return size;
}

}  // namespace Qel
