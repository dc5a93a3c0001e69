// Plays the real game with its real content, on virtual time, without a window or a sound device.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "drive/Photographer.h"
#include "engine/app/App.h"

namespace Qel {

class PlayerBearController;

class Driver {
 public:
  static constexpr double FRAME = 1.0 / 60;

  /// Nothing is loaded until Launch or StartIn.
  explicit Driver(AppOptions options = {});

  /// Starts as a player's game does.
  void Launch();
  /// Starts in that scene, alone, on a slot past the tutorial; returns once the bear can move.
  void StartIn(const std::string& scene);
  bool HasStarted() const { return _hasStarted; }

  /// Drawn frames a second; the physics steps stay at their own fixed rate.
  void SetFrameRate(double framesPerSecond) { _frameTime = 1 / framesPerSecond; }
  double FrameTime() const { return _frameTime; }
  void Frames(int count = 1);
  /// Hears, after each frame, how many seconds of the wall clock it took.
  void ObserveFrames(std::function<void(double seconds)> observer) {
    _frameObserver = std::move(observer);
  }
  void Wait(float seconds);
  /// Throws, naming `what`, when it has not come about in time.
  void WaitUntil(const std::string& what, const std::function<bool()>& condition,
                 float timeout = 60);
  void WaitForScene(const std::string& scene);
  /// Taps the interface object of that name or path, such as "Pause/Resume". It waits a moment for
  /// one to come within reach, and throws when none does.
  void Click(const std::string& name);
  /// As closing the window does.
  void Quit();

  // Input, as from a gamepad. "-UIVertical" names the negative direction of an axis.

  /// It stays there until it is moved again.
  void Stick(Vec2 deflection);
  /// Holds it for a few frames, and lets one more pass after the release.
  void Press(const std::string& action);
  /// These two and Stick let no time pass: the next frame sees them.
  void Hold(const std::string& action);
  void Release(const std::string& action);

  // Input, as from a touch screen: a finger for each interface object, such as "Gas".

  /// A finger lands on it, found as Click finds it, and rests there. No time passes.
  void Touch(const std::string& name);
  /// Slides that finger by so much of the interface, which is 1280 across; +y is up.
  void Slide(const std::string& name, Vec2 offset);
  void Lift(const std::string& name);

  /// Steers the bear there with the stick and lets go. Throws when it does not get there.
  void Walk(float x, float z);
  /// Points the stick from the bear toward a place, and returns how far that is over the ground.
  float SteerToward(float x, float z);
  /// For authoring: puts the bear there, with the camera behind it.
  void Place(Vec3 position);
  /// The local player. Throws when there is none.
  static PlayerBearController& Bear();

  Photographer& Pictures() { return _photographer; }
  /// One line of JSON about the game as it stands.
  std::string Status() const;

 private:
  App _app;
  Photographer _photographer;
  bool _hasStarted = false;
  double _frameTime = FRAME;
  std::function<void(double)> _frameObserver;
  struct Finger {
    int id = 0;
    Vec2 landing{0, 0};  // on the screen
    float scale = 1;     // screen pixels to a unit of the interface
  };
  std::map<std::string, Finger> _fingers;
};

}  // namespace Qel
