// Noughts and crosses, played by stomping. Blue begins, and the board clears itself after a game.
#pragma once

#include <array>

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "game/world/puzzles/BoardGameRelay.h"
#include "game/world/triggers/StompDetector.h"

namespace Qel {

class Renderer;

enum class TicTacState { None, Blue, Red };

class TicTacMark : public StompDetector {
 public:
  static void Describe(Type<TicTacMark>& type);
  void OnCreate() override;
  void OnPlayerStomp(PlayerBearController&) override { OnStomped.Raise(*this); }

  TicTacState GetState() const { return state; }
  void SetState(TicTacState newState);

  Event<TicTacMark&> OnStomped;

 private:
  void Press(Object& sign);
  void Release();

  Ref<Object> blueSprite;
  Ref<Object> redSprite;
  float baseHeight = 0.2f;
  float pressedHeight = -0.165f;

  TicTacState state = TicTacState::None;
};

/// Drawn through three marks when one colour holds them all.
class TicTacLine : public QelBehaviour {
 public:
  static void Describe(Type<TicTacLine>& type);
  void OnCreate() override { lineAnchor->SetActive(false); }

  /// None unless all three agree.
  TicTacState GetWinner() const;
  void UpdateLineState(TicTacState newState);

 private:
  std::array<Ref<TicTacMark>, 3> ticTacMarks;
  Ref<Object> lineAnchor;  // grows along its z
  Ref<Renderer> lineSprite;
  Color redColor;
  Color blueColor;
  float lineAnimationDuration = 0.5f;

  TicTacState _currentState = TicTacState::None;
};

/// Its marks and lines are those below it, in order.
class TicTacBoard : public QelBehaviour {
 public:
  static void Describe(Type<TicTacBoard>& type);
  void OnStart() override;

  /// A mark that the board does not have is ignored.
  void ApplyMarkStomped(int markIndex, TicTacState newState);

  bool isLocallyControlled = true;
  /// For a move that was decided here.
  Event<int, TicTacState> OnApplyMarkStomped;

 private:
  void HandleMarkStomped(TicTacMark& mark);
  bool CheckForGameOver();
  Routine ClearAfterGame();

  float resetGameTime = 5;
  float markAnimationDuration = 0.5f;

  std::vector<Ref<TicTacMark>> ticTacMarks;
  std::vector<Ref<TicTacLine>> ticTacLines;
  bool _isBlueTurn = true;
  bool _isGameOver = false;
  float _nextAcceptedStompTime = 0;
};

class TicTacNetworkController : public BoardGameRelay {
 public:
  static void Describe(Type<TicTacNetworkController>& type);
  void OnCreate() override;
  /// Ten times the mark's index, plus its new state.
  void RPCMarkStomped(uint8_t move, const MessageInfo& info);

 private:
  void SetLocallyControlled(bool isControlled) override {
    board->isLocallyControlled = isControlled;
  }
  void SendMarkStomped(int markIndex, TicTacState newState);

  Ref<TicTacBoard> board;
};

}  // namespace Qel
