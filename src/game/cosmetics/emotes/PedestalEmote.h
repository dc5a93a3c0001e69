// Lets the bear on a lobby pedestal play the emotes of the player it stands for, who is away from
// the world while the lobby is shown: the bubble, the bear's clip, Zavori's and the sound. The
// local player's come from the lobby's wheel, since there may be no bear of theirs at all; a
// member's come from the copy of their bear, which hears them over the network.
#pragma once

#include "engine/world/Routine.h"
#include "game/core/QelBehaviour.h"
#include "game/cosmetics/emotes/EmoteName.h"

namespace Qel {

class Animator;
class EmoteData;
class LobbyBearPlatform;
class PlayerEmoteBubbleController;

class PedestalEmote : public QelBehaviour {
 public:
  static void Describe(Type<PedestalEmote>& type);
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

  bool IsLocalPlayers() const;
  /// The copy of the bear of the member on the pedestal; null for the local player or nobody.
  PlayerBearController* FindPlayerBear() const;

 private:
  void Follow(PlayerBearController* bear);
  void Play(EmoteName emote);
  void ShowEmote(const EmoteData& data);

  Ref<LobbyBearPlatform> platform;
  Ref<PlayerEmoteBubbleController> bubbleController;
  Ref<Animator> animator;
  Ref<Animator> zavoriAnimator;

  Ref<PlayerBearController> _followedBear;
  bool _useAltSlot = false;
  RoutineHandle _backToIdle;
};

}  // namespace Qel
