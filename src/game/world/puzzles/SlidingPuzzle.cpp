/*
 * A tile reports being stepped on to SlidingPuzzle, which tries the move on a copy of its state,
 * raises OnStateChanged and then applies the result. The network controller forwards that event to
 * the other clients, where the state is validated and applied without raising the event again, so
 * nothing echoes back. The state decides and the tiles follow it: UpdatePieces sends each to the
 * cell where its number stands. OnStart reads the first state from the tiles' places in the scene.
 */
#include "game/world/puzzles/SlidingPuzzle.h"

#include "engine/base/Lists.h"
#include "engine/net/Net.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/core/QELUtils.h"
#include "game/levels/missions/MissionManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerControllerBase.h"

namespace Qel {
namespace {

constexpr int GRID_SIZE = SlidingPuzzleState::GRID_SIZE;
constexpr float TILE_SPACING = 3;
constexpr float SLIDE_TIME = 0.3f;
constexpr float SPAWN_KEY_DELAY = 0.5f;
constexpr float KEY_OFFSET_Y = 4;

/// The picture is read from the +z side, so columns run toward -x.
Vec3 CellPosition(int cell) {
  // Cell 5 is column 2, row 1, and lies at x = -3, z = 0; cell 0 lies at x = 3, z = -3.
  return Vec3(1 - cell % GRID_SIZE, 0, cell / GRID_SIZE - 1) * TILE_SPACING;
}

bool WantsOverview(const PlayerControllerBase* player) {
  return player && player->IsLocalPlayer() && !MissionManager::IsMissionRunning();
}

}  // namespace

std::optional<SlidingPuzzleState> SlidingPuzzleState::FromPiecesMap(std::span<const int> numbers) {
  // One test covers length, range and duplicates, so the copy below fits the array and exactly one
  // gap exists.
  if (!std::ranges::is_permutation(numbers, SOLVED)) return std::nullopt;
  SlidingPuzzleState state;
  std::ranges::copy(numbers, state._piecesMap.begin());
  return state;
}

bool SlidingPuzzleState::TryMovePieceToEmpty(int pieceIndex) {
  const int cell = IndexOf(_piecesMap, pieceIndex), gap = IndexOf(_piecesMap, 0);
  // Neighbours share an edge: a diagonal is about 4.24 apart, and cells 2 and 3, though
  // consecutive, are about 6.7. The exact comparison holds because the coordinates are whole
  // multiples of 3. Piece 0 is refused too, being at distance 0 from itself.
  if (cell < 0 || Distance(CellPosition(cell), CellPosition(gap)) != TILE_SPACING) return false;
  std::swap(_piecesMap[cell], _piecesMap[gap]);
  return true;
}

void SlidingPuzzlePiece::Describe(Type<SlidingPuzzlePiece>& type) {
  type.Extends<PlayerTrigger>()
      .Field("pieceIndex", &SlidingPuzzlePiece::pieceIndex, Required)
      .Field("puzzle", &SlidingPuzzlePiece::puzzle);
}

std::optional<int> SlidingPuzzlePiece::GetCell() const {
  constexpr int SPACING = static_cast<int>(TILE_SPACING);
  // Rounded first, then divided with the remainder dropped: local x = 4.4 is column 0, 1.6
  // column 1.
  const Vec3 place = GetObject().LocalPosition();
  const int column = RoundToInt(place.x) / -SPACING + 1, row = RoundToInt(place.z) / SPACING + 1;
  const auto isOnGrid = [](int line) { return line >= 0 && line < GRID_SIZE; };
  // Both lines are checked before they are combined, since column -1 in row 1 would otherwise pass
  // for cell 2.
  if (!isOnGrid(column) || !isOnGrid(row)) return std::nullopt;
  return column + GRID_SIZE * row;
}

void SlidingPuzzlePiece::OnPlayerEnter(PlayerControllerBase&) {
  puzzle->HandlePieceTriggered(*this);
}

void SlidingPuzzlePiece::MoveToCell(int cell) {
  // A tile still sliding may just be passing over the wanted cell, so only a resting one can be
  // left alone.
  const bool isResting = !Tweens::IsTweening(GetObject());
  if (isResting && QELUtils::IsNearZero(GetObject().LocalPosition() - CellPosition(cell))) return;
  // The trigger stays off until the slide completes, so a tile moving beneath a player does not
  // set off another move.
  GetTrigger().SetEnabled(false);
  ForgetPlayers();
  Tweens::Kill(GetObject());
  Tweens::MoveLocal(GetObject(), CellPosition(cell), SLIDE_TIME)
      .SetEase(Ease::OutBack)
      .OnComplete(this, [this] { GetTrigger().SetEnabled(true); });
}

void SlidingPuzzle::Describe(Type<SlidingPuzzle>& type) {
  type.Extends<PlayerTrigger>()
      .Field("key", &SlidingPuzzle::key)
      .Field("slidePieceSoundEvent", &SlidingPuzzle::slidePieceSoundEvent)
      .Operation("ResetPuzzle", &SlidingPuzzle::ResetPuzzle);
}

void SlidingPuzzle::OnStart() {
  // Starts as all zeros, so the one cell that no tile claims remains 0 and becomes the gap.
  SlidingPuzzleState::Map layout{};
  for (SlidingPuzzlePiece* piece : GetObject().GetAllInChildren<SlidingPuzzlePiece>()) {
    pieces.emplace_back(piece);
    const std::optional<int> cell = piece->GetCell();
    if (!cell) throw std::logic_error(fmt::format("tile {} lies off the grid", piece->pieceIndex));
    layout.at(*cell) = piece->pieceIndex;
  }
  // Two tiles on one cell overwrite each other and leave a second 0, which fails here, as does a
  // missing or repeated number.
  const auto state = SlidingPuzzleState::FromPiecesMap(layout);
  if (!state) throw std::logic_error("expected the pieces 1 to 8, each on a cell of its own");
  _state = _initialState = *state;
}

void SlidingPuzzle::HandlePieceTriggered(const SlidingPuzzlePiece& piece) {
  if (!isLocallyControlled || _state.IsComplete() || MissionManager::IsMissionRunning()) return;
  // The move is made on a copy, so a refused one leaves _state untouched. Listeners get the new
  // state as their argument, while GetState still returns the old one until ApplyStateChange.
  SlidingPuzzleState moved = _state;
  if (!moved.TryMovePieceToEmpty(piece.pieceIndex)) return;
  OnStateChanged.Raise(moved);
  ApplyStateChange(moved);
}

void SlidingPuzzle::ApplyStateChange(const SlidingPuzzleState& state) {
  // The old state is needed to notice the step from unsolved to solved. Receiving a solved state
  // again brings out no second key.
  const bool wasComplete = std::exchange(_state, state).IsComplete();
  UpdatePieces();
  Audio::Post(slidePieceSoundEvent, GetObject());
  if (wasComplete || !_state.IsComplete()) return;
  // The delay is longer than SLIDE_TIME, so the last tile has arrived before the key appears.
  QELUtils::Invoke(*this, SPAWN_KEY_DELAY, [this] {
    if (key) key->SetPosition(GetObject().Position() + VEC_UP * KEY_OFFSET_Y);
  });
}

// A solved puzzle stays solved. No event is raised here, so a reset acts only on the instance that
// it is called on.
void SlidingPuzzle::ResetPuzzle() {
  if (_state.IsComplete()) return;
  _state = _initialState;
  UpdatePieces();
}

void SlidingPuzzle::UpdatePieces() {
  for (SlidingPuzzlePiece* piece : pieces)
    piece->MoveToCell(IndexOf(_state.GetPiecesMap(), piece->pieceIndex));
}

void SlidingPuzzle::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  constexpr Vec3 VIEWPOINT{0, 12.5f, 3};
  if (!WantsOverview(&enteringPlayer)) return;
  const Object& floor = GetObject();
  cameraManager->EnableSmoothTransition(true);
  cameraManager->EnableCinematicCamera(true);
  // The viewpoint turns with the floor. It lies on the +z side, and the half turn of yaw makes the
  // steep camera look back from there, the side the picture is read from.
  cameraManager->SetCinematicCameraTransform(floor.Position() + floor.Rotation() * VIEWPOINT,
                                             Euler(80, YawOf(floor.Forward()) + 180, 0));
}

void SlidingPuzzle::OnPlayerExit(PlayerControllerBase* exitingPlayer) {
  if (!WantsOverview(exitingPlayer)) return;
  cameraManager->ForceMovePlayerCam();
  cameraManager->EnableCinematicCamera(false);
}

void SlidingPuzzleNetworkController::Describe(Type<SlidingPuzzleNetworkController>& type) {
  type.Field("puzzleController", &SlidingPuzzleNetworkController::puzzleController, Required)
      .With(RemoteCall("RpcApplyNewSlidingPuzzleState",
                       &SlidingPuzzleNetworkController::RpcApplyNewSlidingPuzzleState));
}

void SlidingPuzzleNetworkController::OnCreate() {
  puzzleController->OnStateChanged.Subscribe(this, &SlidingPuzzleNetworkController::SendNewState);
  NetworkPlayerController::OnNewPlayerLoaded.Subscribe(
      this, &SlidingPuzzleNetworkController::TellNewcomer);
}

void SlidingPuzzleNetworkController::OnDestroy() {
  // OnNewPlayerLoaded is static and outlives this object, so the subscription has to be taken
  // back.
  NetworkPlayerController::OnNewPlayerLoaded.Unsubscribe(this);
}

void SlidingPuzzleNetworkController::TellNewcomer(NetworkPlayerController& newcomer) {
  RoomMember* member = newcomer.View().Owner();
  // Only the client that owns this view answers, so the newcomer is not sent a state by everyone,
  // and nobody sends one to itself.
  if (!Net::IsInRoom() || !member || member == &Net::LocalMember() || !View().IsMine()) return;
  const auto& map = puzzleController->GetState().GetPiecesMap();
  Rpc(*member, &SlidingPuzzleNetworkController::RpcApplyNewSlidingPuzzleState,
      std::vector<int>(map.begin(), map.end()));
}

void SlidingPuzzleNetworkController::SetLocallyControlled(bool isControlled) {
  puzzleController->isLocallyControlled = isControlled;
}

void SlidingPuzzleNetworkController::SendNewState(const SlidingPuzzleState& state) {
  const std::vector<int> piecesMap(state.GetPiecesMap().begin(), state.GetPiecesMap().end());
  Rpc(RpcTarget::Others, &SlidingPuzzleNetworkController::RpcApplyNewSlidingPuzzleState, piecesMap);
}

void SlidingPuzzleNetworkController::RpcApplyNewSlidingPuzzleState(
    const std::vector<int>& piecesMap, const MessageInfo& info) {
  const auto state = SlidingPuzzleState::FromPiecesMap(piecesMap);
  // A state has to be a valid layout and come from the controlling side; otherwise the message is
  // dropped and the tiles stay as they are.
  if (state && IsFromController(info)) puzzleController->ApplyStateChange(*state);
}

}  // namespace Qel
