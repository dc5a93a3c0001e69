// One step of a cinematic: a line of dialogue, a camera shot, or both. Content writes lists of them
// in the short form of docs/cinematics.md.
#pragma once

#include <memory>

#include "engine/world/SceneEvent.h"
#include "game/camera/CameraMode.h"

namespace Qel {

enum class VoiceStyle {
  Default,
  Sign,
  Zavori,
  Turtle,
  Penguin,
  Reindeer,
  Fennec,
  Crocodile,
  Mouse,
  Bee,
  Zuzavired,
  Vavorirer,
  Ruzaziviv,
  Riroziru,
  Fart
};

/// A scene event whose copies keep its subscribers too, so that it can be handed over and outlive
/// the component that it came from. In code: `{this, [this] { Open(); }}`.
class CinematicEvent : public SceneEvent<> {
 public:
  CinematicEvent() = default;
  CinematicEvent(const Referable* owner, std::function<void()> callback);
  CinematicEvent(const SceneEvent<>& other) { *this = other; }
  CinematicEvent(const CinematicEvent& other) : SceneEvent() { *this = other; }
  CinematicEvent& operator=(const SceneEvent<>& other);
  CinematicEvent& operator=(const CinematicEvent& other);
};

struct Cinematic {
  /// A duration for a step that lasts until its owner ends the cinematic.
  static constexpr float UNTIL_ENDED = 9999;

  std::string text{};        // a text key; without one there is no dialogue box
  Vec3 position = VEC_ZERO;  // of the fixed or the wait camera, in the world
  Vec3 rotation = VEC_ZERO;  // of the wait camera
  CameraMode cameraMode = CameraMode::Free;
  float duration = 0;  // seconds; at 0 it waits for a button
  float cameraShakeAmplitude = 0;
  float cameraShakeDuration = 0;
  std::string characterName{};  // a text key; without one there is no name plate
  float fieldOfViewOffset = 0;
  VoiceStyle voiceStyle = VoiceStyle::Default;
  bool isBabyVoice = false;
  CinematicEvent onCinematicStart{};
};

/// A list of steps held by reference. Copies share it, so the manager plays the very list its owner
/// holds, and a change the owner makes later shows in a queue that is still playing. A copied
/// object gets a list of its own.
class CinematicQueue {
 public:
  CinematicQueue() = default;
  CinematicQueue(std::vector<Cinematic> steps)  // NOLINT: a plain list becomes a queue of its own
      : _steps(std::make_shared<std::vector<Cinematic>>(std::move(steps))) {}

  std::vector<Cinematic>& Steps() const { return *_steps; }
  bool IsSameList(const CinematicQueue& other) const { return _steps == other._steps; }

 private:
  friend void Retarget(CinematicQueue& queue, const CopyMap& copies);
  std::shared_ptr<std::vector<Cinematic>> _steps = std::make_shared<std::vector<Cinematic>>();
};

void Read(const Node& node, Cinematic& step);
void Read(const Node& node, std::vector<Cinematic>& steps);
void Read(const Node& node, CinematicQueue& queue);
void Retarget(Cinematic& step, const CopyMap& copies);
void Retarget(CinematicQueue& queue, const CopyMap& copies);

}  // namespace Qel
