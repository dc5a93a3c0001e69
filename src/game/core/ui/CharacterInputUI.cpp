/*
 * Runs the wheel from one number, the angle _scrollInput. Drags change it directly and the buttons
 * set a target, while OnLateFrame eases it to that target or to the nearest slot. Redraw then
 * derives the chosen character and the place of each label from it. Slots are numbered without end
 * both ways, and GetRelativeCharacter wraps them onto the alphabet.
 */
#include "game/core/ui/CharacterInputUI.h"

#include "engine/base/Lists.h"
#include "engine/platform/Window.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr float TURN_RATE = 12;        // of the way left, each second
constexpr float ARRIVAL_ANGLE = 0.1f;  // degrees
// This far from the front a label has faded out and shrunk to half its size.
constexpr float FADE_ANGLE = 75;

}  // namespace

void SlideAreaEventDetector::OnBeginDrag(const Pointer& pointer) {
  _lastDragPosition = pointer.position;
  OnSlideStart.Raise();
}

void SlideAreaEventDetector::OnDrag(const Pointer& pointer) {
  // The exchange stores the new position and hands back the former one, so each event carries only
  // the step since the last.
  OnSlideUpdate.Raise(pointer.position - std::exchange(_lastDragPosition, pointer.position));
}

void CharacterInputUI::Describe(Type<CharacterInputUI>& type) {
  type.Field("useAlphaChar", &CharacterInputUI::useAlphaChar)
      .Field("slideArea", &CharacterInputUI::slideArea, Required)
      .Field("slideSensitivity", &CharacterInputUI::slideSensitivity)
      .Field("scrollRoot", &CharacterInputUI::scrollRoot)
      .Field("scrollCharacterLabels", &CharacterInputUI::scrollCharacterLabels)
      .Field("scrollCylinderSize", &CharacterInputUI::scrollCylinderSize)
      .Operation("OnUpButtonPressed", &CharacterInputUI::OnUpButtonPressed)
      .Operation("OnDownButtonPressed", &CharacterInputUI::OnDownButtonPressed);
}

std::string CharacterInputUI::CombineInputsToString(
    const std::vector<Ref<CharacterInputUI>>& inputs) {
  std::string combined;
  for (const Ref<CharacterInputUI>& input : inputs) combined += input->GetCurrentChar();
  return combined;
}

void CharacterInputUI::AutoScrollTo(float targetAngle) {
  if (_isDragging) return;
  // The buttons count from the target and not from the angle, so two quick presses at 0 lead to 30
  // and then 60.
  _autoScrollTarget = targetAngle;
  _isAutoScrolling = true;
}

void CharacterInputUI::SetCurrentChar(char c) {
  // A character outside the alphabet becomes its nearer end: on a wheel of letters "a" gives "Z".
  _currentCharacter = std::clamp(c, GetMinChar(), GetMaxChar());
  const int count = GetMaxChar() - GetMinChar() + 1;
  const int slot = NearestSlot();
  // From "A" at slot 0 to "Y" the offset is 24 of 26. That is more than half, so it becomes -2 and
  // the wheel goes to -60 degrees.
  int offset = ((_currentCharacter - GetRelativeCharacter(slot, 0)) % count + count) % count;
  if (offset > count / 2) offset -= count;
  // The wheel's angle names its character, so the two must not part.
  _scrollInput = _autoScrollTarget = static_cast<float>(slot + offset) * ANGLE_BETWEEN_CHARACTERS;
  _isAutoScrolling = false;
  Redraw();
}

void CharacterInputUI::OnMove(NavDirection direction) {
  if (direction == NavDirection::Up) OnUpButtonPressed();
  if (direction == NavDirection::Down) OnDownButtonPressed();
}

char CharacterInputUI::GetRelativeCharacter(int baseCharIndex, int offset) const {
  const int count = GetMaxChar() - GetMinChar() + 1;
  // The remainder of a negative number is negative in C++, hence the second one: slot -1 of the
  // digits gives 9 and not -1.
  return static_cast<char>(GetMinChar() + ((baseCharIndex + offset) % count + count) % count);
}

void CharacterInputUI::OnStart() {
  _currentCharacter = GetMinChar();
  slideArea->OnSlideStart.Subscribe(this, [this] {
    _isDragging = true;
    _isAutoScrolling = false;
  });
  slideArea->OnSlideUpdate.Subscribe(this, &CharacterInputUI::Slide);
  slideArea->OnSlideStop.Subscribe(this, &CharacterInputUI::StopSliding);
  Redraw();
}

void CharacterInputUI::Slide(Vec2 delta) {
  // With a sensitivity of 20, a drag over a tenth of the screen's height turns the wheel by 2
  // degrees.
  _scrollInput -= slideSensitivity * delta.y / static_cast<float>(Window::Size().y);
  Redraw();
}

void CharacterInputUI::StopSliding() {
  _isDragging = false;
  // The next press of a button counts from the slot where the wheel comes to rest.
  _autoScrollTarget = SnapAngle();
}

void CharacterInputUI::OnLateFrame() {
  if (_isDragging) return;
  const float goal = _isAutoScrolling ? _autoScrollTarget : SnapAngle();
  // The angle may stay this little off its slot; NearestSlot rounds it to the same character.
  if (std::abs(goal - _scrollInput) <= ARRIVAL_ANGLE) {
    _isAutoScrolling = false;
    return;
  }
  // At 60 frames a second this covers a fifth of the remaining way each frame.
  _scrollInput = Lerp(_scrollInput, goal, Time::Delta() * TURN_RATE);
  Redraw();
}

void CharacterInputUI::Redraw() {
  if (!scrollRoot || scrollCharacterLabels.empty()) return;
  // The root stands back by the radius and the labels stand forward by it, so the front label
  // keeps its depth as the wheel turns.
  scrollRoot->SetLocalPosition({Vec2(scrollRoot->LocalPosition()), scrollCylinderSize});
  scrollRoot->SetLocalRotation(Euler(-_scrollInput, 0, 0));
  _currentCharacter = GetRelativeCharacter(NearestSlot(), 0);
  // Centres the labels on the chosen slot: five of them at slot 3 show slots 1 to 5.
  int slot = NearestSlot() - Count(scrollCharacterLabels) / 2;
  for (Text* label : scrollCharacterLabels) {
    if (label) ShowSlot(*label, slot++);
  }
}

void CharacterInputUI::ShowSlot(Text& label, int slot) const {
  const float angle = static_cast<float>(slot) * ANGLE_BETWEEN_CHARACTERS;
  // A neighbour 30 degrees away gets 1 - 30 / 75 = 0.6, and with that a scale of 0.68.
  const float brightness = 1 - std::min(std::abs(_scrollInput - angle) / FADE_ANGLE, 1.0f);
  const Quat tilt = Euler(angle, 0, 0);
  Object& object = label.GetObject();
  object.SetLocalPosition(tilt * VEC_FORWARD * -scrollCylinderSize);
  object.SetLocalRotation(tilt);
  object.SetLocalScale(Vec3(Lerp(0.5f, 1, Square(brightness))));
  label.SetColor({brightness, brightness, brightness, brightness});
  label.SetText(std::string(1, GetRelativeCharacter(slot, 0)));
}

}  // namespace Qel
