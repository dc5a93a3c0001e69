// A floor of eight tiles and a gap. A tile that is stepped on slides into the gap beside it, and
// putting the picture together brings out a key. Its own volume gives a view from above.
#pragma once

#include <array>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/base/Event.h"
#include "game/world/puzzles/BoardGameRelay.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class NetworkPlayerController;

class SlidingPuzzle;

/// Cell x + 3y holds the number of its piece, or 0 for the gap.
class SlidingPuzzleState {
 public:
  static constexpr int GRID_SIZE = 3;
  using Map = std::array<int, GRID_SIZE * GRID_SIZE>;

  /// Empty unless the numbers are 0 to 8, once each.
  static std::optional<SlidingPuzzleState> FromPiecesMap(std::span<const int> numbers);

  const Map& GetPiecesMap() const { return _piecesMap; }
  bool IsComplete() const { return _piecesMap == SOLVED; }
  /// Says whether that piece lay beside the gap.
  bool TryMovePieceToEmpty(int pieceIndex);

 private:
  static constexpr Map SOLVED = {1, 2, 3, 4, 5, 6, 7, 8, 0};

  Map _piecesMap = SOLVED;
};

class SlidingPuzzlePiece : public PlayerTrigger {
 public:
  static void Describe(Type<SlidingPuzzlePiece>& type);
  /// The cell that it lies on, read from its place as the nearest whole units, so a tile slightly
  /// off its place still counts; none when that is off the grid.
  std::optional<int> GetCell() const;
  void MoveToCell(int cell);

  int pieceIndex = 0;  // 1..8

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;

  Ref<SlidingPuzzle> puzzle;
};

class SlidingPuzzle : public PlayerTrigger {
 public:
  static void Describe(Type<SlidingPuzzle>& type);
  void OnStart() override;

  const SlidingPuzzleState& GetState() const { return _state; }
  void HandlePieceTriggered(const SlidingPuzzlePiece& piece);
  void ApplyStateChange(const SlidingPuzzleState& state);
  void ResetPuzzle();

  bool isLocallyControlled = true;
  /// For a move that was decided here.
  Event<const SlidingPuzzleState&> OnStateChanged;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void OnPlayerExit(PlayerControllerBase* exitingPlayer) override;
  void UpdatePieces();

  Ref<Object> key;
  AudioEvent slidePieceSoundEvent;

  std::vector<Ref<SlidingPuzzlePiece>> pieces;
  SlidingPuzzleState _initialState;
  SlidingPuzzleState _state;
};

class SlidingPuzzleNetworkController : public BoardGameRelay {
 public:
  static void Describe(Type<SlidingPuzzleNetworkController>& type);
  void OnCreate() override;
  void OnDestroy() override;
  void RpcApplyNewSlidingPuzzleState(const std::vector<int>& piecesMap, const MessageInfo& info);

 private:
  void SetLocallyControlled(bool isControlled) override;
  void SendNewState(const SlidingPuzzleState& state);
  /// Whoever joins late, or comes back, would otherwise see the tiles where they began.
  void TellNewcomer(NetworkPlayerController& newcomer);

  Ref<SlidingPuzzle> puzzleController;
};

}  // namespace Qel
