// Small puzzles of the giant's house: the mouse who trades the key in its paws for a bottle cap,
// the sewer gate that a lever raises and lowers, and the plane of pieces that three levers push up
// and down. Each runs on its own client, driven by synchronised levers or by triggers.
#pragma once

#include <array>

#include "engine/audio/Audio.h"
#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

/// When the bottle cap itself is brought into its trigger, the key that the mouse holds is swapped
/// for the real one, kept out of sight below it.
class MouseKey : public Component, public ITriggerListener {
 public:
  static constexpr float REAL_KEY_RISE = 30;  // from where it waits out of sight

  static void Describe(Type<MouseKey>& type);
  void OnTriggerEnter(Collider& other) override;

 private:
  Ref<Object> bottleCap, handKey, realKey;
};

class SewerGate : public QelBehaviour {
 public:
  static constexpr float OPEN_POSITION_Y = -0.5f, CLOSE_POSITION_Y = -7;  // local heights
  static constexpr float SPEED = 4;                                       // units a second

  static void Describe(Type<SewerGate>& type);
  void TriggerGateAnim(bool open);
  bool IsMoving() const { return _isMoving; }

 private:
  Routine Move(float targetHeight);

  AudioEvent startMovementSoundLoop, stopMovementSoundLoop, impactSoundEvent;
  bool _isMoving = false;
};

/// Six pieces, the plane's children 0 to 5, that three levers lift and lower two at a time.
class PuzzlePlane : public QelBehaviour {
 public:
  static constexpr float PUZZLE_PIECE_SPEED = 8;    // share of the way a second
  static constexpr float MOVEMENT_DURATION = 0.5f;  // seconds, after which a piece is there
  static constexpr float POSITION_Y_UP = 0.5f, POSITION_Y_DOWN = -0.48f;

  static void Describe(Type<PuzzlePlane>& type);
  void OnStart() override;
  void PuzzleLever1(bool active);
  void PuzzleLever2(bool active);
  void PuzzleLever3(bool active);

 private:
  struct Drive {
    int piece;
    bool isInverse;
  };

  void MoveTwo(bool active, Drive first, Drive second);
  Routine MovePiece(int piece, float targetHeight);

  std::array<RoutineHandle, 6> _moves;
};

}  // namespace Qel
