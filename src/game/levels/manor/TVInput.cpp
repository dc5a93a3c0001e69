/*
 * Turns contacts with a pad into calls on the television and movements of its button. The pad's
 * input number picks the behaviour: directions act for as long as contact lasts, the others once
 * on entry. Both kinds raise the press and release events.
 */
#include "game/levels/manor/TVInput.h"

#include "engine/world/Object.h"
#include "engine/world/Type.h"
#include "game/levels/manor/TVGame.h"

namespace Qel {
namespace {

/// How a direction pad tips, about x and z.
Vec3 TiltOf(int input) {
  switch (input) {
    case TVGame::Up: return {-TVInput::rot, 0, 0};
    case TVGame::Down: return {TVInput::rot, 0, 0};
    case TVGame::Left: return {0, 0, TVInput::rot};
    case TVGame::Right: return {0, 0, -TVInput::rot};
    default: return VEC_ZERO;
  }
}

bool IsDirection(int input) { return input >= TVGame::Up && input <= TVGame::Right; }

}  // namespace

void TVInput::Describe(Type<TVInput>& type) {
  type.Field("tvGame", &TVInput::tvGame)
      .Field("input", &TVInput::input)
      .Field("physicalButton", &TVInput::physicalButton, Required);
}

void TVInput::OnTriggerStay(Collider&) {
  if (!IsDirection(input)) return;
  // Sent again on every stay, because TVGame::OnStep clears the dot's velocity each step.
  if (tvGame) tvGame->Input(input);
  physicalButton->SetLocalRotation(Euler(TiltOf(input)));
}

void TVInput::OnTriggerEnter(Collider&) {
  if (input == TVGame::Start && tvGame) tvGame->StartGame();
  // Takes in the start pad, 4, and any higher number, which moves the button without calling the
  // game.
  if (input > TVGame::Right) SetHeight(PRESSED_HEIGHT);
  OnPressInput.Raise(GetObject().Position());
}

void TVInput::OnTriggerExit(Collider&) {
  if (IsDirection(input)) physicalButton->SetLocalRotation(NO_ROTATION);
  if (input > TVGame::Right) SetHeight(RAISED_HEIGHT);
  OnRelaseInput.Raise(GetObject().Position());
}

void TVInput::SetHeight(float height) {
  Vec3 place = physicalButton->LocalPosition();
  place.y = height;
  physicalButton->SetLocalPosition(place);
}

}  // namespace Qel
