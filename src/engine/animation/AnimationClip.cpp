/*
 * Turns a map of content into a clip: first its length and whether it loops, then the tracks of
 * each bone, then the cues in order of time. A key that belongs neither to the clip nor to the
 * caller is taken for a bone. The order matters, because channels and cues are read against the
 * length, and a bone can copy only from bones that were read before it.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/base/Lists.h"
#include "engine/base/Read.h"
#include "engine/base/Strings.h"

namespace Qel {
namespace {

using Track = AnimationClip::Track;

constexpr std::string_view CLIP_KEYS[] = {"length", "loop", "events"};
constexpr std::string_view BONE_KEYS[] = {"like", "mirror", "lag", "gain"};

/// A channel of the pose, and where it lies among the numbers of its track.
struct PoseChannel {
  std::string_view name;
  std::string_view property;
  int first;
  int count;
  bool isMirrored;
};

// Mirroring swaps left and right, so it negates x, yaw and roll and leaves the rest. A "scale"
// track keeps its three axes in the first places and "squash" in the fourth.
constexpr PoseChannel POSE_CHANNELS[] = {
    {"x", "position", 0, 1, true},   {"y", "position", 1, 1, false},
    {"z", "position", 2, 1, false},  {"pitch", "rotation", 0, 1, false},
    {"yaw", "rotation", 1, 1, true}, {"roll", "rotation", 2, 1, true},
    {"scale", "scale", 0, 3, false}, {"squash", "scale", 3, 1, false},
};

/// "size.y" keys one number of "size"; "color.a" likewise.
PoseChannel ChannelNamed(std::string_view name) {
  const auto known = std::ranges::find(POSE_CHANNELS, name, &PoseChannel::name);
  if (known != std::end(POSE_CHANNELS)) return *known;
  // The letters come in two sets of four, so the remainder gives the place: "size.y" is found at 1
  // and stays 1, "color.a" is found at 7 and becomes 3.
  if (name.size() > 2 && name[name.size() - 2] == '.') {
    const size_t part = std::string_view("xyzwrgba").find(name.back());
    if (part != name.npos)
      return {name, name.substr(0, name.size() - 2), static_cast<int>(part % 4), 1, false};
  }
  // Any other name is a whole property and fills all four channels.
  return {name, name, 0, 4, false};
}

// Channels of one property share a track: "x" and "y" both end up in "position". The reference
// holds only until the next track is added.
Track& TrackOf(std::vector<Track>& tracks, std::string_view property, const Node& source) {
  const auto found = std::ranges::find(tracks, property, &Track::property);
  if (found != tracks.end()) return *found;
  return tracks.emplace_back(Track{.property = std::string(property), .source = source});
}

// Flips the gain and leaves the keys alone. Properties outside the table match no channel and stay
// as they are.
void Mirror(Track& track) {
  for (const PoseChannel& channel : POSE_CHANNELS) {
    if (channel.isMirrored && channel.property == track.property) {
      track.channels[channel.first].gain *= -1;
    }
  }
}

std::vector<Track> CopyTracks(const Node& original, const AnimationClip& clip) {
  std::vector<Track> tracks = clip.tracks;
  // Tracks join the clip only when their bone is finished, so a bone that comes later, or the bone
  // itself, isn't found here and is reported.
  std::erase_if(tracks, [&](const Track& track) { return track.bone != original.Text(); });
  if (tracks.empty()) original.FailExpecting("a bone that is keyed earlier in this clip");
  for (Track& track : tracks) track.source = original;
  return tracks;
}

void ReadBone(const std::string& bone, const Node& node, AnimationClip& clip) {
  if (!node.IsMap()) node.FailExpecting("the channels of the bone \"" + bone + "\"");
  std::vector<Track> tracks;
  if (const Node* original = node.Find("like")) tracks = CopyTracks(*original, clip);
  if (const Node* original = node.Find("mirror")) {
    tracks = CopyTracks(*original, clip);
    std::ranges::for_each(tracks, Mirror);
  }

  for (const auto& [name, keys] : node.Entries()) {
    if (IndexOf(BONE_KEYS, name) >= 0) continue;
    const PoseChannel place = ChannelNamed(name);
    const std::array<Channel, 4> channels = ReadChannels(keys, clip.length, clip.isLooping);
    Track& track = TrackOf(tracks, place.property, keys);
    // Only the channel's own numbers are replaced. After "like", a key "y" overwrites the second
    // number of the copied position and leaves x and z as copied.
    std::copy_n(channels.begin(), place.count, track.channels.begin() + place.first);
  }

  for (Track& track : tracks) {
    track.bone = bone;
    for (Channel& channel : track.channels) {
      // These build on what a copy brought along: a gain of 2 on the original and 0.5 here make 1,
      // and lags add up.
      channel.lag += node.Get("lag", 0.0f);
      channel.gain *= node.Get("gain", 1.0f);
      channel.pivot = track.property == "scale" ? 1 : 0;
    }
    clip.tracks.push_back(std::move(track));
  }
}

AnimationClip::Cue ReadCue(const Node& node, float clipLength) {
  const std::span<const Node> items = node.Items();
  if (items.size() < 2 || items.size() > 4) node.FailExpecting("[time, operation, float, int]");
  AnimationClip::Cue cue{items[0].As<float>(), items[1].Text(), {}};
  if (cue.time < 0 || cue.time > clipLength) node.Fail("this event lies outside the clip's length");
  if (items.size() > 2 && items[2].IsScalar()) {
    cue.event.stringParameter = items[2].Text();
    // A word ends the event, so nothing may follow it. A number stays in the string as written and
    // is read as a float below.
    if (!ParseFloat(cue.event.stringParameter)) {
      if (items.size() > 3) node.FailExpecting("[time, operation, word]");
      return cue;
    }
  }
  if (items.size() > 2) cue.event.floatParameter = items[2].As<float>();
  // Without a fourth item the float also serves as the int, cut off: [0.5, Hit, 2.7] passes 2.7
  // and 2.
  cue.event.intParameter =
      items.size() > 3 ? items[3].As<int>() : TruncateToInt(cue.event.floatParameter);
  return cue;
}

}  // namespace

void Read(const Node& node, AnimationClip& clip) { ReadClipAmong(node, {}, clip); }

void ReadClipAmong(const Node& node, std::span<const std::string_view> otherKeys,
                   AnimationClip& clip) {
  clip.isLooping = node.Find("loop") != nullptr;
  if (clip.isLooping && node.Find("length")) node.Fail("expected \"loop\" or \"length\", not both");
  // The value of "loop" is itself the length, so "loop: 2" is a looping clip of two seconds. With
  // neither key the clip keeps the length it came with.
  clip.length = node.Get(clip.isLooping ? "loop" : "length", clip.length);
  // Players divide by the length to get a normalised time.
  if (clip.length <= 0) node.Fail("expected a length above 0");

  for (const auto& [key, value] : node.Entries()) {
    if (IndexOf(CLIP_KEYS, key) < 0 && IndexOf(otherKeys, key) < 0) ReadBone(key, value, clip);
  }
  if (const Node* events = node.Find("events")) {
    for (const Node& event : events->Items()) clip.cues.push_back(ReadCue(event, clip.length));
    // The sort is stable, so events at the same time keep the order in which they are written.
    std::ranges::stable_sort(clip.cues, {}, &AnimationClip::Cue::time);
  }
}

}  // namespace Qel
