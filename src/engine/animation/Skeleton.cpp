#include "engine/animation/Skeleton.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/animation/KeyedProperty.h"
#include "engine/base/Lists.h"
#include "engine/base/Log.h"

namespace Qel {
namespace {

constexpr float FLATTEST_SQUASH = 0.01f;

Vec4 Pack(Quat rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }
Quat Unpack(Vec4 value) { return {value.w, value.x, value.y, value.z}; }

/// By a path from the root, or else from the shallowest object below it where the path leads on.
Object* FindBone(Object& root, std::string_view path) {
  if (path == ".") return &root;
  std::vector<Object*> queue{&root};
  for (size_t i = 0; i < queue.size(); ++i) {
    if (Object* bone = queue[i]->Find(path)) return bone;
    for (Object* child : queue[i]->Children()) queue.push_back(child);
  }
  return nullptr;
}

/// The fourth number stretches the height and keeps the volume.
Vec3 Squashed(Vec4 scale) {
  const float girth = 1 / std::sqrt(std::max(scale.w, FLATTEST_SQUASH));
  return Vec3(scale) * Vec3(girth, scale.w, girth);
}

/// What a curve of these keys gives at `time`, looked for first where `next` says the last time
/// lay and just after it: `next` is the first key that lies later than the time.
float KeyedValue(std::span<const Curve::Key> span, int& next, float time) {
  const Curve::Key* const keys = span.data();
  const int count = Count(span);
  const auto holds = [&](int at) {
    return (at == 0 || keys[at - 1].time <= time) && (at == count || time < keys[at].time);
  };
  if (!holds(next)) {
    if (next < count && holds(next + 1)) {
      ++next;
    } else {
      next = static_cast<int>(std::ranges::upper_bound(span, time, {}, &Curve::Key::time) -
                              span.begin());
    }
  }
  if (next == 0) return keys[0].value;
  if (next == count) return keys[count - 1].value;
  return Curve::Between(keys[next - 1], keys[next], time);
}

}  // namespace

BoundClip Skeleton::Bind(std::shared_ptr<const AnimationClip> clip) {
  BoundClip bound{std::move(clip), {}, {}, {}};
  const bool isLooping = bound.clip->isLooping;
  for (const AnimationClip::Track& track : bound.clip->tracks) {
    int slot = -1;
    try {
      slot = SlotFor(track);
    } catch (const ContentError& failure) {
      LogFailure(_root, failure);
    }
    if (slot < 0) continue;
    BoundClip::Part part{slot, _slots[slot].kind == Kind::Rotation, Count(bound.channels), 0,
                         _restPose[slot]};
    for (int i = 0; i < 4; ++i) {
      const Channel& channel = track.channels[i];
      const std::vector<Curve::Key>& keys = channel.curve.keys;
      if (keys.empty()) continue;
      // A channel of one key gives it at every time.
      if (keys.size() == 1) {
        part.start[i] = channel.Evaluate(0, isLooping);
        continue;
      }
      bound.channels.push_back(
          {i, Count(bound.keys), Count(keys), channel.lag, channel.gain, channel.pivot});
      bound.keys.insert(bound.keys.end(), keys.begin(), keys.end());
      ++part.channelCount;
    }
    if (part.channelCount == 0 && part.isRotation) part.start = Pack(Euler(Vec3(part.start)));
    bound.parts.push_back(part);
  }
  return bound;
}

int Skeleton::SlotFor(const AnimationClip::Track& track) {
  const bool isOptional = track.bone.ends_with('?');
  const std::string path = track.bone.substr(0, track.bone.size() - (isOptional ? 1 : 0));
  Object* bone = FindBone(_root, path);
  if (!bone && isOptional) return -1;
  if (!bone) track.source.Fail(fmt::format("no bone \"{}\"", path));

  for (int i = 0; i < Count(_slots); ++i) {
    if (_slots[i].bone.Get() == bone && _slots[i].property == track.property) return i;
  }
  return AddSlot(*bone, track);
}

int Skeleton::AddSlot(Object& bone, const AnimationClip::Track& track) {
  const auto add = [&](Kind kind, Vec4 base, Vec4 rest, std::function<void(Vec4)> set = {}) {
    _slots.push_back({bone, track.property, kind, base, std::move(set)});
    _written.emplace_back();
    _restPose.push_back(rest);
    return Count(_slots) - 1;
  };
  if (track.property == "rotation") {
    return add(Kind::Rotation, Pack(bone.LocalRotation()), Pack(NO_ROTATION));
  }
  if (track.property == "scale") return add(Kind::Scale, {bone.LocalScale(), 1}, Vec4(1));

  const std::optional<KeyedProperty> property = FindKeyedProperty(bone, track.property);
  if (track.property == "position") {
    if (property) return add(Kind::Position, property->present, Vec4(0), property->set);
    return add(Kind::Position, {bone.LocalPosition(), 0}, Vec4(0));
  }
  if (!property) {
    track.source.Fail(fmt::format("\"{}\" has no \"{}\" to key", track.bone, track.property));
  }
  return add(Kind::Property, Vec4(0), property->present, property->set);
}

void Skeleton::Sample(BoundClip& bound, double time, Pose& pose) const {
  const AnimationClip& clip = *bound.clip;
  const float phase = Clamp01(static_cast<float>(clip.isLooping ? time - std::floor(time) : time));
  Vec4* const slots = pose.data();
  BoundClip::Moving* const channels = bound.channels.data();
  const Curve::Key* const keys = bound.keys.data();
  for (const BoundClip::Part& part : bound.parts) {
    Vec4 value = part.start;
    if (part.channelCount == 0) {
      slots[part.slot] = value;
      continue;
    }
    float* const numbers = glm::value_ptr(value);
    for (BoundClip::Moving *channel = channels + part.firstChannel,
                           *end = channel + part.channelCount;
         channel != end; ++channel) {
      const float at = Channel::Lagged(phase, channel->lag, clip.isLooping);
      const float keyed = KeyedValue(
          {keys + channel->firstKey, static_cast<size_t>(channel->keyCount)}, channel->next, at);
      numbers[channel->number] = Channel::Gained(keyed, channel->gain, channel->pivot);
    }
    slots[part.slot] = part.isRotation ? Pack(Euler(Vec3(value))) : value;
  }
}

void Skeleton::Mix(Pose& pose, const Pose& other, float share) const {
  for (size_t i = 0; i < pose.size(); ++i) {
    if (pose[i] == other[i]) continue;
    pose[i] = _slots[i].kind == Kind::Rotation
                  ? Pack(Slerp(Unpack(pose[i]), Unpack(other[i]), share))
                  : glm::mix(pose[i], other[i], share);
  }
}

// A bone that stands still is left alone: moving it would wake its colliders and renderers. What a
// turn or a scale is to be is worked out again only for a value that it was not given last time;
// whether the bone holds it is looked at every time, for code may have moved it since.
inline void Skeleton::Write(const Slot& slot, Written& written, Object& bone, Vec4 value) {
  switch (slot.kind) {
    case Kind::Position: {
      if (slot.set) return slot.set(slot.base + value);
      const Vec3 position = slot.base + value;
      if (position != bone.LocalPosition()) bone.SetLocalPosition(position);
      return;
    }
    case Kind::Rotation: {
      if (value != written.value) {
        written = {value, Pack(Normalized(Unpack(slot.base) * Unpack(value)))};
      }
      const Vec4 change = written.bone - Pack(bone.LocalRotation());
      if (glm::dot(change, change) > 1e-12f) bone.SetLocalRotation(Unpack(written.bone));
      return;
    }
    case Kind::Scale: {
      if (value != written.value) written = {value, Vec4(Vec3(slot.base) * Squashed(value), 0)};
      const Vec3 scale = written.bone;
      if (scale != bone.LocalScale()) bone.SetLocalScale(scale);
      return;
    }
    case Kind::Property: return slot.set(slot.base + value);
  }
}

void Skeleton::Apply(const Pose& pose) const {
  const Slot* const slots = _slots.data();
  Written* const written = _written.data();
  const Vec4* const values = pose.data();
  for (size_t i = 0, count = pose.size(); i < count; ++i) {
    if (Object* bone = slots[i].bone.Get()) Write(slots[i], written[i], *bone, values[i]);
  }
}

// Which bones there are, and what hangs on them, change only with the tree or with new slots.
void Skeleton::Survey() {
  if (_heldSurveyed != Object::TreeChanges() || _slotsSurveyed != _slots.size()) {
    std::vector<Object*> bones;
    for (const Slot& slot : _slots) {
      if (slot.bone && !Contains(bones, slot.bone.Get())) bones.push_back(slot.bone);
    }
    _isHeld = SightCheck::IsHeldByBones(bones);
    _heldSurveyed = Object::TreeChanges();
    _slotsSurveyed = _slots.size();
  }
  _sight.Survey(_root, _isHeld);
}

}  // namespace Qel
