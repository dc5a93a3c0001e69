// The hub.
#pragma once

#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class AnimationPlayer;
class Text;

class DisconnectMessageUI;
class LevelEntrance;

class HubManager : public QelBehaviour {
 public:
  static LevelEntrance* GetLevelEntrance(int /*levelID*/) { return nullptr; }
  void CloseShop() {}
  bool IsShopOpened() const { return false; }
  /// 0 hides it.
  void ShowTutorialTip(int /*tipIndex*/, bool /*allowWordWrapping*/ = false,
                       bool /*alreadySeen*/ = false) {}

  static inline Ref<HubManager> instance;
  static inline std::string respawnPoint;
  Ref<DisconnectMessageUI> disconnectUI;

  /// True when it was loaded.
  Event<bool> OnClimbChallengeLoadStatusChange;

  /// The banner of the fly-bys: templates/camera/unlock_banner.
  Ref<AnimationPlayer> levelUnlockUI;
  Ref<Text> levelUnlockText;
};

}  // namespace Qel
