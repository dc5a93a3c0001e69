// The wheel from which the local player picks an emote: eight buttons around it, a page at a time.
// Page 0 holds the favourites, the others every emote in the order of the metadata list. While it
// is open the HUD is hidden and the bear hears nothing.
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/world/Routine.h"
#include "game/core/QelBehaviour.h"
#include "game/cosmetics/emotes/EmoteName.h"

namespace Qel {

class EmoteButton;
class Image;
class Text;
class UIRect;

class EmoteWheelUI : public QelBehaviour {
 public:
  static constexpr int EMOTES_COUNT_PER_PAGE = 8;
  static constexpr float WHEEL_SPIN_DURATION = 0.1f;  // each half of a page flip

  static void Describe(Type<EmoteWheelUI>& type);
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnFrame() override;

  void TogglePanel();
  bool IsActive() const { return GetObject().IsActiveSelf(); }
  /// Closes an open wheel at once, with no grace period for the bear's input.
  void ForceCloseWheelInstant();
  void HandlePauseMenuOpened(bool opened);

  void DisplayPage(int pageIndex);
  void PreviousPage();
  void NextPage();
  int GetTotalEmoteCount() const;
  int GetTotalPageCount() const;
  static const std::vector<EmoteName>& DisplayOrder();
  int CurrentPage() const { return _currentPageIndex; }
  const std::vector<EmoteName>& EmotesInPage() const { return _emotesInPage; }

  void UpdateAllFavoriteButtons();
  /// The local bear plays it, and the wheel closes.
  void TryPlayEmote(EmoteName emote);
  /// For a chest that has just unlocked it.
  void EnableEmote(EmoteName emote, bool enable);

  void ResetHighlightedButton();
  void SetHighlightedButton(int index);
  int HighlightedButton() const { return _highlightedButtonIndex; }
  /// Follows the move stick: points the arrow, highlights a sector, and plays or favours it.
  void UpdateSelectionArrow();

  /// Open, or closed less than half a second ago.
  static inline bool isMenuOpen = false;

  /// What the local player picks on any wheel, whether or not there is a bear of theirs to play it.
  static inline Event<EmoteName, uint8_t> OnEmotePicked;

  bool useNetworkMachineRestrictions = false;
  float emoteBubbleHighlightedScale = 1.5f;
  float emoteBubbleNormalScale = 1.2f;
  std::vector<Ref<EmoteButton>> emoteButtons;  // clockwise from the top

 private:
  void FlipPage(float yaw, int step);

  Ref<Image> background;
  Ref<UIRect> wheel;
  Ref<Text> pageNumberDisplay;
  Ref<Object> favoritePageIcon;
  Ref<UIRect> selectionArrow;
  Color backgroundColor{0, 0, 0, 0.5f};

  int _currentPageIndex = 0;
  bool _isOpeningForTheFirstTime = true;
  int _highlightedButtonIndex = -1;
  bool _showSelectionArrow = false;
  std::vector<EmoteName> _emotesInPage;
  RoutineHandle _menuClosingRoutine;
  bool _isClosingGently = false;
};

}  // namespace Qel
