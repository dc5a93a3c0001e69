// The players of the room, a row to a party slot, for the pause menu and the lobby.
#pragma once

#include "engine/base/Color.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Button;
class Image;
class QELPlayerSessionData;
class RoomMember;
class Text;
class TranslateUIConst;
class UIRect;

class PlayerListRowUI : public QelBehaviour {
 public:
  static void Describe(Type<PlayerListRowUI>& type);
  void OnEnable() override { UpdateKickButton(); }
  void OnFrame() override;

  /// Null for a free slot.
  void SetRoomPlayer(const QELPlayerSessionData* player);
  void OnKickButtonPressed();

  float targetRowHeight = 40;

 private:
  void UpdateKickButton();

  Ref<Text> playerNameLabel;
  Ref<Image> colorImage;
  Ref<Object> kickButton;
  Ref<Object> unreachableIcon;

  Ref<RoomMember> _currentRoomPlayer;
};

class PlayerListUI : public QelBehaviour {
 public:
  static void Describe(Type<PlayerListUI>& type);
  void OnEnable() override;
  void OnDisable() override;

  /// Outside a party the list hides, unless it is always shown.
  void UpdateUI();

 private:
  void AddRows(int rowCount);

  bool updateOnEnable = false;
  bool alwaysShowList = false;
  Ref<UIRect> listContainer;
  float maxListHeight = 400;  // beyond it, the rows get lower
  Ref<TranslateUIConst> titleLabel;
  Ref<PlayerListRowUI> templateRow;

  std::vector<Ref<PlayerListRowUI>> _rows;  // the template is the first
};

}  // namespace Qel
