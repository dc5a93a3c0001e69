// Holds an emote's bubble above a bear's head: facing the screen, and readable from afar.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class EmoteBubble;
class EmoteData;

class PlayerEmoteBubbleController : public QelBehaviour {
 public:
  static void Describe(Type<PlayerEmoteBubbleController>& type);
  void OnCreate() override { _baseScale = GetObject().LocalScale().x; }
  void OnLateFrame() override;

  /// Replaces the current bubble, unless the emote has none.
  void DisplayEmoteBubble(const EmoteData& emoteData);
  void CloseBubble();

 private:
  Routine WaitForBubbleStop();
  void FollowHead();
  void FaceCamera();

  Ref<Object> emoteRoot;
  Ref<Object> playerHeadTransform;
  float headOffset = 1;

  Ref<EmoteBubble> _currentBubble;
  RoutineHandle _bubbleStopRoutine;
  float _baseScale = 1;
};

}  // namespace Qel
