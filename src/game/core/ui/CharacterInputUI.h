// A wheel of letters or digits that is turned by swiping or with two buttons.
#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/ui/UIListeners.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Text;

/// Reports drags across its object, in pixels.
class SlideAreaEventDetector : public QelBehaviour, public IDragListener {
 public:
  void OnBeginDrag(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void OnEndDrag(const Pointer&) override { OnSlideStop.Raise(); }

  Event<> OnSlideStart;
  Event<Vec2> OnSlideUpdate;
  Event<> OnSlideStop;

 private:
  Vec2 _lastDragPosition{0, 0};
};

/// A selected wheel turns with the up and down moves of a gamepad or the arrow keys.
class CharacterInputUI : public QelBehaviour, public ISelectionListener {
 public:
  static void Describe(Type<CharacterInputUI>& type);
  static std::string CombineInputsToString(const std::vector<Ref<CharacterInputUI>>& inputs);

  void OnUpButtonPressed() { AutoScrollTo(_autoScrollTarget + ANGLE_BETWEEN_CHARACTERS); }
  void OnDownButtonPressed() { AutoScrollTo(_autoScrollTarget - ANGLE_BETWEEN_CHARACTERS); }
  void AutoScrollTo(float targetAngle);

  char GetCurrentChar() const { return _currentCharacter; }
  /// Turns the wheel there at once, by the shorter way.
  void SetCurrentChar(char c);
  char GetMinChar() const { return useAlphaChar ? MIN_ALPHA_CHAR : MIN_NUM_CHAR; }
  char GetMaxChar() const { return useAlphaChar ? MAX_ALPHA_CHAR : MAX_NUM_CHAR; }
  /// Counts from the first of the alphabet, and wraps around it.
  char GetRelativeCharacter(int baseCharIndex, int offset) const;

  void OnStart() override;
  void OnLateFrame() override;
  void OnMove(NavDirection direction) override;

 private:
  static constexpr char MIN_ALPHA_CHAR = 'A', MAX_ALPHA_CHAR = 'Z';
  static constexpr char MIN_NUM_CHAR = '0', MAX_NUM_CHAR = '9';
  static constexpr float ANGLE_BETWEEN_CHARACTERS = 30;

  void Slide(Vec2 delta);
  void StopSliding();
  int NearestSlot() const { return RoundToInt(_scrollInput / ANGLE_BETWEEN_CHARACTERS); }
  float SnapAngle() const { return static_cast<float>(NearestSlot()) * ANGLE_BETWEEN_CHARACTERS; }
  void Redraw();
  void ShowSlot(Text& label, int slot) const;

  bool useAlphaChar = true;
  Ref<SlideAreaEventDetector> slideArea;
  float slideSensitivity = 20;  // degrees for the height of the screen
  Ref<Object> scrollRoot;
  std::vector<Ref<Text>> scrollCharacterLabels;
  float scrollCylinderSize = 100;

  bool _isDragging = false;
  bool _isAutoScrolling = false;
  float _scrollInput = 0;  // the wheel's angle
  float _autoScrollTarget = 0;
  char _currentCharacter = MIN_ALPHA_CHAR;
};

}  // namespace Qel
