// A character that notices the nearest player, turns to it, offers a prompt and says its line when
// the player attacks in front of it. Every client runs this by itself, from the players that it
// sees.
#pragma once

#include "game/camera/cinematic/Cinematic.h"
#include "game/online/session/QelNetBehaviour.h"

namespace Qel {

class Animator;
class InteractionHelper;
class PlayerControllerBase;

class NPC : public QelNetBehaviour {
 public:
  static constexpr Vec3 BOUNCED_ON_SCALE{1.4f, 0.7f, 1.4f};
  static constexpr Vec3 STOMPED_ON_SCALE{1.6f, 0.4f, 1.6f};

  static void Describe(Type<NPC>& type);
  void OnStart() override;
  void OnStep() override;
  void OnLateFrame() override;
  void OnDisable() override;

  /// Squashes it.
  void OnPlayerBounce(bool isStomp);
  void SetDancing(float bpm);
  bool IsFacingPlayer() const { return _targetPlayer && _lastAngleValid; }
  void PlayTalkAnimationLoop();
  void PlayTalkAnimationEntry();
  void StopTalkAnimation(float delayTime);
  void EnableLookAtPlayer(bool enable) { lookAtPlayer = enable; }
  void SetDialogue(const std::string& key) { text = key; }

  bool isActive = true;
  float bounceFactor = 1;
  SceneEvent<> onInteractionStart;
  SceneEvent<> onInteractionEnd;
  /// When its line has been typed out.
  SceneEvent<> onDialogueEnd;

 protected:
  Ref<Animator> animator;
  Ref<Object> head;

 private:
  bool IsAwake() const;
  Vec3 HeadPosition() const;
  bool IsInRange(const PlayerControllerBase& player) const;
  void ChooseTarget();
  void Reset();
  void AddToTalkList();

  bool CanTalk() const;
  bool IsNearestTalker() const;
  bool HasLineOfSight() const;
  void StartDialogue();

  /// Says whether the head may look at the target.
  bool AttendToTarget();
  void ShuffleFeet(float angleToTurn);
  void ShowPrompt(bool show);
  void TurnHead(bool mayLook);

  /// Those that are within talking reach of their target.
  static inline std::vector<Ref<NPC>> canTalkList;

  std::string text = "[Default Text]";  // a text key, like the name
  std::string characterName = "NPC";
  VoiceStyle voiceStyle = VoiceStyle::Default;
  bool isBaby = false;
  Vec3 cameraPos{2, 2.5f, 2};
  float lookDist = 25;  // squared, head to head, like the next
  float talkDist = 5;
  float angleMaxForCharacterRotation = 110;
  float angleMaxForHeadRotation = 60;
  bool lookAtPlayer = true;
  bool rotateTowardPlayer = true;
  float idleAnimationOffset = 0;
  Ref<InteractionHelper> actionHelper;
  Ref<Object> footRight;
  Ref<Object> footLeft;

  Ref<PlayerControllerBase> _targetPlayer;
  bool _lastAngleValid = false;
  Quat _headLookRotation;
  Vec3 footRightStartPos;
  Vec3 footLeftStartPos;
  Vec3 _baseScale;
  bool _isPlayingBounceAnimation = false;
  bool _isPlayingTalkingAnim = false;
};

}  // namespace Qel
