/*
 * Turns stomps on marks into moves, shows them, and finds the end of the game. A local stomp
 * passes the board's checks, is raised as an event that the network controller sends to the other
 * clients, and is then applied. A received move goes straight to ApplyMarkStomped, which raises
 * nothing, so it is not sent back. Each client thus finds the win or draw from its own marks and
 * runs its own clearing routine.
 */
#include "game/world/puzzles/TicTacToe.h"

#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr int Y_AXIS = 1, Z_AXIS = 2;
constexpr float STOMP_COOLDOWN = 0.2f;
constexpr float POP_TIME = 0.25f;

}  // namespace

void TicTacMark::Describe(Type<TicTacMark>& type) {
  type.Field("blueSprite", &TicTacMark::blueSprite, Required)
      .Field("redSprite", &TicTacMark::redSprite, Required)
      .Field("baseHeight", &TicTacMark::baseHeight)
      .Field("pressedHeight", &TicTacMark::pressedHeight);
}

void TicTacMark::OnCreate() {
  GetObject().SetLocalPosition(WithY(GetObject().LocalPosition(), baseHeight));
  for (Object* sign : {blueSprite, redSprite}) sign->SetActive(false);
}

void TicTacMark::SetState(TicTacState newState) {
  state = newState;
  if (state == TicTacState::None) return Release();
  Press(state == TicTacState::Blue ? *blueSprite : *redSprite);
}

void TicTacMark::Press(Object& sign) {
  // Ends a rise left over from Release, which may still be waiting out its delay and would pull
  // the mark back up.
  Tweens::Kill(GetObject());
  Tweens::MoveLocalAxis(GetObject(), Y_AXIS, pressedHeight, 0.1f);
  const auto quarterTurns = static_cast<float>(Chance().Range(0, 4));
  // A random quarter turn, skewed by up to five degrees either way: two turns and -3 give 177
  // degrees.
  sign.SetLocalRotation(Euler(0, 90 * quarterTurns + Chance().Range(-5.0f, 5.0f), 0));
  sign.SetActive(true);
  Tweens::Kill(sign);
  Tweens::Scale(sign, VEC_ONE, POP_TIME).From(VEC_ZERO).SetEase(Ease::OutBack);
}

void TicTacMark::Release() {
  // One delay serves the mark and its signs, so they go together, while each mark draws its own
  // and the board clears unevenly. A release lasts at most 0.75 seconds: 0.5 of delay and 0.25 of
  // movement.
  const float delay = Chance().Range(0.1f, 0.5f);
  Tweens::MoveLocalAxis(GetObject(), Y_AXIS, baseHeight, POP_TIME)
      .SetEase(Ease::OutBack)
      .SetDelay(delay);
  // Both signs shrink, since the state is already None and no longer tells which one was shown.
  for (Object* sign : {blueSprite, redSprite}) {
    Tweens::Scale(*sign, VEC_ZERO, POP_TIME)
        .SetEase(Ease::InBack)
        .SetDelay(delay)
        .OnComplete(sign, [sign] { sign->SetActive(false); });
  }
}

void TicTacLine::Describe(Type<TicTacLine>& type) {
  type.Field("ticTacMarks", &TicTacLine::ticTacMarks, Required)
      .Field("lineAnchor", &TicTacLine::lineAnchor, Required)
      .Field("lineSprite", &TicTacLine::lineSprite, Required)
      .Field("redColor", &TicTacLine::redColor)
      .Field("blueColor", &TicTacLine::blueColor)
      .Field("lineAnimationDuration", &TicTacLine::lineAnimationDuration);
}

TicTacState TicTacLine::GetWinner() const {
  const TicTacState first = ticTacMarks[0]->GetState();
  // Three empty marks agree too, and their shared state is None, the same answer as for no winner.
  return ticTacMarks[1]->GetState() == first && ticTacMarks[2]->GetState() == first
             ? first
             : TicTacState::None;
}

void TicTacLine::UpdateLineState(TicTacState newState) {
  // When the board clears, lines that were not drawn stop here, so no shrink plays on them.
  if (std::exchange(_currentState, newState) == newState) return;
  const bool isShown = newState != TicTacState::None;
  if (isShown) lineSprite->SetTint(newState == TicTacState::Blue ? blueColor : redColor);
  // Needed for hiding as well: the line has to stay active until its shrink has played, and the
  // callback then switches it off.
  lineAnchor->SetActive(true);
  Tweens::ScaleAxis(*lineAnchor, Z_AXIS, isShown ? 1 : 0, lineAnimationDuration)
      .From(isShown ? 0 : 1)
      .SetEase(Ease::InCubic)
      .OnComplete(this, [this, isShown] { lineAnchor->SetActive(isShown); });
}

void TicTacBoard::Describe(Type<TicTacBoard>& type) {
  type.Field("resetGameTime", &TicTacBoard::resetGameTime)
      .Field("markAnimationDuration", &TicTacBoard::markAnimationDuration);
}

void TicTacBoard::OnStart() {
  for (TicTacLine* line : GetObject().GetAllInChildren<TicTacLine>())
    ticTacLines.emplace_back(line);
  for (TicTacMark* mark : GetObject().GetAllInChildren<TicTacMark>()) {
    ticTacMarks.emplace_back(mark);
    mark->OnStomped.Subscribe(this, &TicTacBoard::HandleMarkStomped);
  }
}

void TicTacBoard::HandleMarkStomped(TicTacMark& mark) {
  if (!isLocallyControlled || _isGameOver || mark.GetState() != TicTacState::None ||
      Time::Now() < _nextAcceptedStompTime)
    return;
  const int index = IndexOf(ticTacMarks, &mark);
  const TicTacState color = _isBlueTurn ? TicTacState::Blue : TicTacState::Red;
  OnApplyMarkStomped.Raise(index, color);
  ApplyMarkStomped(index, color);
}

void TicTacBoard::ApplyMarkStomped(int markIndex, TicTacState newState) {
  if (!HasIndex(ticTacMarks, markIndex)) return;
  ticTacMarks[markIndex]->SetState(newState);
  if (newState == TicTacState::None) return;
  _nextAcceptedStompTime = Time::Now() + STOMP_COOLDOWN;
  // The turn follows from the colour just placed instead of being flipped, so a received move sets
  // it correctly here too.
  _isBlueTurn = newState == TicTacState::Red;
  if (!_isGameOver && CheckForGameOver()) StartRoutine(ClearAfterGame());
}

bool TicTacBoard::CheckForGameOver() {
  // The first full line ends the search and is the one drawn. Without a winner, a board with no
  // empty mark is a draw and also ends the game.
  for (TicTacLine* line : ticTacLines) {
    if (line->GetWinner() == TicTacState::None) continue;
    line->UpdateLineState(line->GetWinner());
    return true;
  }
  return std::ranges::none_of(
      ticTacMarks, [](const TicTacMark* mark) { return mark->GetState() == TicTacState::None; });
}

Routine TicTacBoard::ClearAfterGame() {
  _isGameOver = true;
  co_await Seconds(resetGameTime);
  for (TicTacMark* mark : ticTacMarks) mark->SetState(TicTacState::None);
  for (TicTacLine* line : ticTacLines) line->UpdateLineState(TicTacState::None);
  co_await Seconds(markAnimationDuration);
  _isBlueTurn = true;
  _isGameOver = false;
}

void TicTacNetworkController::Describe(Type<TicTacNetworkController>& type) {
  type.Field("board", &TicTacNetworkController::board, Required)
      .With(RemoteCall("RPCMarkStomped", &TicTacNetworkController::RPCMarkStomped));
}

void TicTacNetworkController::OnCreate() {
  board->OnApplyMarkStomped.Subscribe(this, &TicTacNetworkController::SendMarkStomped);
}

void TicTacNetworkController::SendMarkStomped(int markIndex, TicTacState newState) {
  // Mark 8 turning Red is 8 * 10 + 2 = 82, which the receiver splits again by / 10 and % 10. A
  // byte has room for indices up to 25.
  const uint8_t move = markIndex * 10 + static_cast<int>(newState);
  Rpc(RpcTarget::Others, &TicTacNetworkController::RPCMarkStomped, move);
}

void TicTacNetworkController::RPCMarkStomped(uint8_t move, const MessageInfo& info) {
  const int state = move % 10;
  // Last digits from 3 to 9 name no state and are dropped before the cast; the index is checked
  // later, in ApplyMarkStomped.
  if (IsFromController(info) && state <= static_cast<int>(TicTacState::Red))
    board->ApplyMarkStomped(move / 10, static_cast<TicTacState>(state));
}

}  // namespace Qel
