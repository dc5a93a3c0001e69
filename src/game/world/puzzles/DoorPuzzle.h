// A gate with a row of coloured symbols. Carts marked with the symbols must roll out through it, to
// -x, in the row's order; the first right cart starts a clock, the symbols blink as time runs
// short, and a wrong cart or the end of the time puts every symbol out again. The last symbol opens
// it.
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/physics/Contacts.h"
#include "engine/tween/Tween.h"
#include "engine/world/SceneEvent.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Renderer;

class DoorPuzzle : public QelBehaviour, public ITriggerListener {
 public:
  enum class Symbols { PuzzlePiece, Star, Triangle, Skull, Square };

  static void Describe(Type<DoorPuzzle>& type);
  void OnStart() override;
  void OnTriggerExit(Collider& other) override;

  /// Opens it at once, as if the last symbol had come through.
  void TriggerSuccess();

  int Progress() const { return _currentProgressionValue; }
  bool IsCompleted() const { return _puzzleCompleted; }
  bool IsBlinking() const { return _isBlinking; }
  Color SymbolColor(Symbols symbol) const;

 private:
  /// Puts every symbol out, each showing its own colour beside the dark face.
  void ResetSymbols();
  void Advance();
  void LightSymbol(int index);
  void Cancel(bool withErrorAnimation);
  void ShakeSymbol(int index);
  void StartWarning();
  void ForceCancel();
  void StopBlinking();
  /// The clock of the attempt under way: its warning and its end.
  void StopClock();
  void PulseSymbols();

  float timeToResolve = 9;  // seconds from the first right cart; 0 or less: no limit
  float warningTimeDuration = 3;
  float warningDarknessValue = 0.6f;
  Color offColor = COLOR_BLACK;
  std::vector<Ref<Renderer>> symbolMeshes;  // in solving order
  std::vector<Color> symbolColors;          // by symbol
  SceneEvent<> onPuzzleSuccess;
  float eventDelay = 1;
  int _currentProgressionValue = 0;
  bool _puzzleCompleted = false;

  bool _isBlinking = false;
  Tween _warning;
  Tween _timeUp;
};

}  // namespace Qel
