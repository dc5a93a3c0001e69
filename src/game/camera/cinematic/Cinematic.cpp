/*
 * Reads cinematic steps from content nodes and keeps their start events working when they are
 * copied. The list reader is the centre: the readers for a single step and for a queue both go
 * through it. Each entry starts from what carries over of the step before, and ReadSpeaker and
 * ReadCamera then change what the entry names. So the order of entries matters.
 */
#include "game/camera/cinematic/Cinematic.h"

#include "engine/base/Read.h"

namespace Qel {
namespace {

/// A list's items, or the value alone.
std::span<const Node> OneOrMany(const Node& node) {
  // The span for a lone value points at the node itself, so that node has to outlive the loop over
  // it.
  return node.IsList() || node.IsNull() ? node.Items() : std::span(&node, 1);
}

/// The speaker and the camera carry on; what happens once does not.
Cinematic Continuing(Cinematic step) {
  step.text.clear();
  step.duration = step.cameraShakeAmplitude = step.cameraShakeDuration = 0;
  step.onCinematicStart = CinematicEvent();
  return step;
}

void ReadSpeaker(const Node& node, Cinematic& step) {
  // A new speaker drops the voice carried over from the last one, before the entry's own voice
  // keys apply. A null name removes the name plate.
  if (const Node* who = node.Find("who")) {
    step.characterName = who->IsNull() ? "" : who->Text();
    step.voiceStyle = VoiceStyle::Default;
    step.isBabyVoice = false;
  }
  step.voiceStyle = node.Get("voice", step.voiceStyle);
  step.isBabyVoice = node.Get("baby", step.isBabyVoice);
}

void ReadCamera(const Node& node, Cinematic& step) {
  const Node *from = node.Find("from"), *look = node.Find("look"), *turn = node.Find("turn");
  // Later keys win: `from` alone gives the fixed camera, `look` or `turn` makes it the wait
  // camera, and an explicit `camera` overrides both.
  if (from) {
    step.position = from->As<Vec3>();
    step.cameraMode = CameraMode::Fixed;
    step.fieldOfViewOffset = 0;
  }
  if (look || turn) {
    // `look` is a point, so the position has to be settled first: from (0, 2, 0), a look at (0, 2,
    // 5) faces (0, 0, 5).
    step.rotation =
        EulerAngles(look ? LookRotation(look->As<Vec3>() - step.position) : turn->As<Quat>());
    step.cameraMode = CameraMode::Wait;
  }
  step.cameraMode = node.Get("camera", step.cameraMode);
  step.fieldOfViewOffset = node.Get("widen", step.fieldOfViewOffset);
}

/// Adds a step for each line of the entry, or one silent step.
void ReadEntry(const Node& node, std::vector<Cinematic>& steps) {
  Cinematic step = steps.empty() ? Cinematic() : Continuing(steps.back());
  if (node.IsScalar()) {
    step.text = node.Text();
    return steps.push_back(step);
  }
  node.AllowKeys({"say", "who", "voice", "baby", "from", "look", "turn", "camera", "widen", "for",
                  "shake", "onStart"});
  ReadSpeaker(node, step);
  ReadCamera(node, step);
  const Vec2 shake = node.Get("shake", Vec2(0));
  step.cameraShakeAmplitude = shake.x;
  step.cameraShakeDuration = shake.y;
  step.onCinematicStart = node.Get("onStart", SceneEvent<>());

  // An entry without `say` still yields one step, with empty text.
  const Node silence = Node::Scalar("", node.GetPlace());
  const Node* say = node.Find("say");
  for (const Node& line : OneOrMany(say ? *say : silence)) {
    step.text = line.Text();
    // Read again for each line, because Continuing clears it. Two lines with `for` 3 last 3
    // seconds each, but shake and start event go with the first alone.
    step.duration = node.Get("for", 0.0f);
    steps.push_back(step);
    step = Continuing(step);
  }
}

}  // namespace

CinematicEvent::CinematicEvent(const Referable* owner, std::function<void()> callback) {
  Subscribe(owner, std::move(callback));
}

CinematicEvent& CinematicEvent::operator=(const SceneEvent<>& other) {
  SceneEvent::operator=(other);
  // This second assignment brings the subscribers along.
  Event::operator=(other);
  return *this;
}

CinematicEvent& CinematicEvent::operator=(const CinematicEvent& other) {
  // The cast picks the overload above; without it this operator would call itself without end.
  return *this = static_cast<const SceneEvent<>&>(other);
}

void Read(const Node& node, Cinematic& step) {
  const auto steps = node.As<std::vector<Cinematic>>();
  if (steps.size() != 1) node.FailExpecting("a single step");
  step = steps.front();
}

void Read(const Node& node, std::vector<Cinematic>& steps) {
  steps.clear();
  for (const Node& entry : OneOrMany(node)) ReadEntry(entry, steps);
}

void Read(const Node& node, CinematicQueue& queue) {
  queue = CinematicQueue(node.As<std::vector<Cinematic>>());
}

void Retarget(Cinematic& step, const CopyMap& copies) {
  Retarget(static_cast<SceneEvent<>&>(step.onCinematicStart), copies);
}

void Retarget(CinematicQueue& queue, const CopyMap& copies) {
  // The copy gets its own list first, or retargeting would change the steps of the object it was
  // copied from.
  queue._steps = std::make_shared<std::vector<Cinematic>>(*queue._steps);
  for (Cinematic& step : *queue._steps) Retarget(step, copies);
}

}  // namespace Qel
