// Builds the engine's services in order and runs the frame, on real or on virtual time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/SoundDevice.h"
#include "engine/base/Service.h"
#include "engine/platform/Window.h"

namespace Qel {

class TypeRegistry;

/// The defaults are those of a test: nothing is shown, heard or left behind.
struct AppOptions {
  /// Empty for the content folder beside the program.
  std::string contentFolder;
  /// Empty for a temporary folder.
  std::string dataFolder;
  WindowOptions window;
  SoundDevice sound = SoundDevice::None;
  uint64_t seed = 1;
  /// The fewest frames that a load spread over frames takes; see Scenes.
  int leastFramesPerLoad = 0;
  /// HOST[:PORT] of a relay to use for every region; empty for those of the settings.
  std::string relayAddress;
  /// Adds the program's own components to the engine's.
  std::function<void(TypeRegistry&)> registerTypes;
};

class App : public Service<App> {
 public:
  /// Throws, with one line for the player, when content, settings or the machine are not fit.
  explicit App(const AppOptions& options);
  ~App();

  static std::string Version();
  /// Ends the program after this frame; components hear OnAppQuit first.
  static void Quit() { Window::Get().Post(QuitEvent{}); }
  /// Frames a second; 0 for as many as the display takes.
  static void SetTargetFrameRate(int rate);
  static int TargetFrameRate() { return Get()._targetFrameRate; }

  /// Asks for the scene that game.yaml starts with.
  void LoadFirstScene();
  /// Frames on real time, until the program quits.
  void Run();
  /// One frame, in which `elapsed` seconds have passed.
  void RunFrame(double elapsed);
  bool HasQuit() const { return _hasQuit; }
  TypeRegistry& Types();

 private:
  struct Services;

  void HandlePlatformEvents();
  void RunStep();

  std::unique_ptr<Services> _services;
  int _targetFrameRate = 60;
  bool _hasQuit = false;
};

/// Reads "1280x720". Throws std::invalid_argument for anything else.
IVec2 ParseWindowSize(const std::string& text);

}  // namespace Qel
