/*
 * Reads audio names from content and forwards the game's calls to the one AudioSystem. Names are
 * checked as they are read: an event must exist in the sound library and a switch or state must
 * contain a dot, while parameters pass unchecked. Calls that take an object work on that object's
 * own values or playbacks, and the global ones on the system's globals, where a state is simply a
 * switch.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Node.h"

namespace Qel {
namespace {

AudioSystem& System() { return AudioSystem::Get(); }

std::string TextOrEmpty(const Node& node) { return node.IsNull() ? "" : node.Text(); }

// Only the dot is checked: "Surface.Grass" passes and "Surface" fails. A null or empty node gives
// an unset name.
std::string ReadGroupAndValue(const Node& node) {
  std::string name = TextOrEmpty(node);
  if (!name.empty() && name.find('.') == name.npos) node.FailExpecting("Group.Value");
  return name;
}

}  // namespace

void Read(const Node& node, AudioEvent& event) {
  event = TextOrEmpty(node);
  // An unset event is valid content, so it returns before the lookup that would reject it.
  if (!event) return;
  if (!System().Library().Has(event.Name())) {
    node.Fail("no sound event \"" + event.Name() + "\" under content/audio");
  }
  System().Prepare(event);
}

void Read(const Node& node, AudioParam& param) { param = TextOrEmpty(node); }
void Read(const Node& node, AudioSwitch& value) { value = ReadGroupAndValue(node); }
void Read(const Node& node, AudioState& state) { state = ReadGroupAndValue(node); }

namespace Audio {

void Post(const AudioEvent& event, Object& emitter) { System().Post(event, emitter); }

void Post(const AudioEvent& event, Object& emitter, const Referable* owner,
          std::function<void()> onEnd) {
  // An empty or unknown event starts nothing, and an empty list counts as ended, so `onEnd` still
  // comes with the next notices.
  System().NotifyAtEnd(System().Post(event, emitter), owner, std::move(onEnd));
}

void Stop(const AudioEvent& event, Object& emitter) {
  for (const auto& playback : System().Find(event.Name(), emitter)) playback->Stop(0);
}

bool IsPlaying(const AudioEvent& event, Object& emitter) {
  return !System().Find(event.Name(), emitter).empty();
}

void SetParam(const AudioParam& param, float value, Object& emitter) {
  if (param && std::isfinite(value)) System().ValuesOf(emitter).SetParam(param.Name(), value);
}

void SetGlobalParam(const AudioParam& param, float value) {
  if (param && std::isfinite(value)) System().Globals().SetParam(param.Name(), value);
}

// Even this read creates the object's emitter if it has none yet.
float Param(const AudioParam& param, Object& emitter) {
  return System().ValuesOf(emitter).Param(param.Name()).value_or(0);
}

float GlobalParam(const AudioParam& param) {
  return System().Globals().Param(param.Name()).value_or(0);
}

void SetSwitch(const AudioSwitch& value, Object& emitter) {
  if (value) System().ValuesOf(emitter).SetSwitch(value.Name());
}

void SetState(const AudioState& state) {
  if (state) System().Globals().SetSwitch(state.Name());
}

bool HasSwitch(const AudioSwitch& value, Object& emitter) {
  return System().ValuesOf(emitter).HasSwitch(value.Name());
}

bool HasState(const AudioState& state) { return System().Globals().HasSwitch(state.Name()); }

void SetListenerVolume(float volume) { System().listenerVolume = Clamp01(volume); }
float ListenerVolume() { return System().listenerVolume; }

}  // namespace Audio
}  // namespace Qel
