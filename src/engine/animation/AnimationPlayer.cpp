/*
 * Moves the time of one clip forward late in each frame, poses the bones and then delivers the
 * events that were passed. Play and Stop touch only the clock and its flag; the bones change in
 * Sample. The skeleton is made once, and its binding is renewed whenever the clip is found to be
 * another.
 */
#include "engine/animation/AnimationPlayer.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Cues.h"
#include "engine/content/Assets.h"

namespace Qel {

void AnimationPlayer::Describe(Type<AnimationPlayer>& type) {
  type.Field("clip", &AnimationPlayer::clip)
      .Field("autoPlay", &AnimationPlayer::autoPlay)
      .Field("speed", &AnimationPlayer::speed)
      .Field("time", &AnimationPlayer::time)
      .Field("realTime", &AnimationPlayer::realTime)
      .Operation("Play", &AnimationPlayer::Play)
      .Operation("Stop", &AnimationPlayer::Stop)
      .Operation("SetSpeed", &AnimationPlayer::SetSpeed)
      .Order(ANIMATION_ORDER);
}

Skeleton& AnimationPlayer::Bones() {
  if (!_skeleton) _skeleton.emplace(GetObject());
  if (clip && _bound.clip != clip) _bound = _skeleton->Bind(clip);
  return *_skeleton;
}

void AnimationPlayer::Play() {
  // The exchange tests and sets in one go, so a second Play while playing doesn't rewind.
  if (!clip || std::exchange(_isPlaying, true)) return;
  _hasMoved = false;
  if (HasRunOut()) time = speed < 0 ? clip->length : 0;
}

void AnimationPlayer::Stop() {
  _isPlaying = false;
  time = 0;
}

void AnimationPlayer::SetClip(std::shared_ptr<AnimationClip> newClip) {
  Stop();
  clip = std::move(newClip);
}

float AnimationPlayer::Length() const { return clip ? clip->length : 0; }

// Needs a clip, so callers make sure of one first.
bool AnimationPlayer::HasRunOut() const {
  return !clip->isLooping && (speed < 0 ? time <= 0 : time >= clip->length);
}

void AnimationPlayer::Sample() {
  if (!clip) return;
  const Skeleton& bones = Bones();
  _pose = bones.RestPose();
  bones.Sample(_bound, time / clip->length, _pose);
  bones.Apply(_pose);
}

void AnimationPlayer::OnCreate() { Bones(); }

void AnimationPlayer::OnEnable() {
  if (autoPlay) Play();
}

void AnimationPlayer::OnLateFrame() {
  if (!_isPlaying) return;
  const float from = time;
  time += speed * (realTime ? Time::RealDelta() : Time::Delta());
  std::vector<AnimationClip::Cue> due;
  if (!clip->cues.empty()) {
    // The span is in normalised time: from 0.5 to 1 second of a clip of 2 seconds is 0.25 to 0.5.
    CollectCues(*clip, {from / clip->length, time / clip->length, !_hasMoved}, 1, due);
  }
  _hasMoved |= time != from;

  _isPlaying = !HasRunOut();
  // The last frame is posed even when the bones don't need it, so that they come to rest at the
  // clip's end.
  if (!_isPlaying || Bones().NeedsPosing()) Sample();
  // This comes last because an event may call Play or Stop on this very player.
  if (!due.empty()) DeliverCues(due, GetObject());
}

}  // namespace Qel
