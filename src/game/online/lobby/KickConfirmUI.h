// Asks the host whether a player is really to be sent away.
#pragma once

#include "game/core/ui/UIWindow.h"

namespace Qel {

class RoomMember;
class TranslateUIConst;

class KickConfirmUI : public UIWindow {
 public:
  static void Describe(Type<KickConfirmUI>& type);
  void SetKickedTarget(RoomMember* member);
  void AcceptKick();
  void OnDisable() override;

 private:
  Ref<TranslateUIConst> kickMessage;

  Ref<RoomMember> _kickTargetPlayer;
};

}  // namespace Qel
