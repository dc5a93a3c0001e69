/*
 * Tracks carts leaving the trigger and compares each one's symbol with _currentProgressionValue,
 * the index of the symbol due next. A match goes to Advance, which lights that symbol and starts
 * the clock on the first; a mismatch or the end of the clock goes to Cancel, which returns
 * everything to the start. Reaching the end of the row, or an outside call, leads to
 * TriggerSuccess, and _puzzleCompleted then blocks further carts and timers. The blinking and the
 * resting colours share the face material, so tweens are killed before a colour is set for good.
 */
#include "game/world/puzzles/DoorPuzzle.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/world/Type.h"
#include "game/world/mines/GrabbableMinekart.h"
#include "game/world/mines/Rails.h"

namespace Qel {
namespace {

constexpr int FACE = 0;    // the material that lights up
constexpr int SYMBOL = 1;  // the material in the symbol's own colour
constexpr float BLINK_TIME = 0.2f;
constexpr float SHAKE_TIME = 0.5f;
constexpr Vec3 SHAKE_STRENGTH{0, 0, 20};
constexpr int SHAKE_VIBRATO = 10;
constexpr float PULSE_TIME = 0.2f;
constexpr float PULSE_SCALE = 1.5f;

bool HasFaceAndSymbol(const Renderer* renderer) {
  return renderer && renderer->MaterialCount() == 2;
}

}  // namespace

void DoorPuzzle::Describe(Type<DoorPuzzle>& type) {
  using Self = DoorPuzzle;
  type.Field("timeToResolve", &Self::timeToResolve)
      .Field("warningTimeDuration", &Self::warningTimeDuration)
      .Field("warningDarknessValue", &Self::warningDarknessValue)
      .Field("offColor", &Self::offColor)
      .Field("symbolMeshes", &Self::symbolMeshes)
      .Field("symbolColors", &Self::symbolColors)
      .Field("onPuzzleSuccess", &Self::onPuzzleSuccess)
      .Field("eventDelay", &Self::eventDelay)
      .Operation("TriggerSuccess", &Self::TriggerSuccess);
}

Color DoorPuzzle::SymbolColor(Symbols symbol) const {
  if (symbolColors.empty()) return COLOR_WHITE;
  // Symbols beyond the list share its last colour: with three colours, Square, value 4, takes
  // index 2.
  const size_t index = std::min(static_cast<size_t>(symbol), symbolColors.size() - 1);
  return symbolColors[index];
}

void DoorPuzzle::OnStart() { ResetSymbols(); }

void DoorPuzzle::ResetSymbols() {
  int shown = 0;
  for (const Ref<Renderer>& mesh : symbolMeshes) {
    if (!HasFaceAndSymbol(mesh.Get())) continue;
    mesh->OwnMaterial(FACE)->color = offColor;
    mesh->OwnMaterial(SYMBOL)->color = SymbolColor(static_cast<Symbols>(shown++));
  }
}

// Carts coming through

void DoorPuzzle::OnTriggerExit(Collider& other) {
  if (_puzzleCompleted) return;
  const auto* cart = dynamic_cast<const MinecartPuzzle*>(MinekartOf(other));
  // A cart still held does not count, whichever way it leaves.
  if (!cart || cart->IsHeld()) return;
  // Only a cart that went through the gate counts, not one that backed out the way it came.
  if (cart->GetObject().Position().x >= GetObject().Position().x) return;
  // The symbol's enum value is compared with the progress itself, so the row is solved in enum
  // order, from PuzzlePiece on.
  if (static_cast<int>(cart->Symbol()) == _currentProgressionValue) {
    Advance();
  } else {
    Cancel(true);
  }
}

void DoorPuzzle::Advance() {
  // Only the first right cart starts the timers. With the defaults of 9 and 3 seconds the blinking
  // begins at 6 and the attempt ends at 9.
  if (_currentProgressionValue == 0 && timeToResolve > 0) {
    if (warningTimeDuration > 0)
      _warning =
          Tweens::After(*this, timeToResolve - warningTimeDuration, [this] { StartWarning(); });
    _timeUp = Tweens::After(*this, timeToResolve, [this] { ForceCancel(); });
  }
  // Lit before the count goes up, while the value is still the index of the symbol just solved.
  LightSymbol(_currentProgressionValue);
  ++_currentProgressionValue;
  if (_currentProgressionValue >= static_cast<int>(symbolMeshes.size())) TriggerSuccess();
}

void DoorPuzzle::LightSymbol(int index) {
  if (index < 0 || index >= static_cast<int>(symbolMeshes.size())) return;
  Renderer* mesh = symbolMeshes[index].Get();
  if (!mesh || mesh->MaterialCount() == 0) return;
  Material& face = *mesh->OwnMaterial(FACE);
  // A symbol lit while the others blink blinks along from its new colour.
  Tweens::Kill(face);
  face.color = SymbolColor(static_cast<Symbols>(index));
  if (_isBlinking) {
    // With the default darkness of 0.6 each channel, alpha too, drops to 0.4 of the lit colour.
    const Color dark = face.color * Color{1 - warningDarknessValue, 1 - warningDarknessValue,
                                          1 - warningDarknessValue, 1 - warningDarknessValue};
    Tweens::MaterialColor(face, "_Color", dark, BLINK_TIME).Yoyo();
  }
}

// Failing

void DoorPuzzle::Cancel(bool withErrorAnimation) {
  // Shaken before the progress is cleared, so that it is the symbol that was due that shakes, not
  // the first.
  if (withErrorAnimation) ShakeSymbol(_currentProgressionValue);
  // An attempt that ends takes its clock with it, so that it cannot cut the next one short.
  StopClock();
  // Blinking must end before ResetSymbols, or its tweens would go on writing over the off colour.
  StopBlinking();
  _currentProgressionValue = 0;
  ResetSymbols();
}

void DoorPuzzle::ShakeSymbol(int index) {
  if (index < 0 || index >= static_cast<int>(symbolMeshes.size()) || !symbolMeshes[index]) return;
  Object& symbol = symbolMeshes[index]->GetObject();
  Tweens::Kill(symbol);
  // The rotation is set straight on completion so that no tilt is left behind.
  Tweens::Shake(symbol, Tweens::PosePart::Rotation, SHAKE_STRENGTH, SHAKE_TIME, SHAKE_VIBRATO)
      .OnComplete(&symbol, [&symbol] { symbol.SetLocalRotation(NO_ROTATION); });
}

void DoorPuzzle::StartWarning() {
  if (_puzzleCompleted) return;
  // Set so that LightSymbol knows to make a symbol lit from now on blink as well.
  _isBlinking = true;
  const float keep = 1 - warningDarknessValue;
  for (const Ref<Renderer>& mesh : symbolMeshes) {
    if (!mesh || mesh->MaterialCount() == 0) continue;
    Material& face = *mesh->OwnMaterial(FACE);
    Tweens::Kill(face);
    Tweens::MaterialColor(face, "_Color", face.color * Color{keep, keep, keep, keep}, BLINK_TIME)
        .Yoyo();
  }
}

void DoorPuzzle::StopBlinking() {
  if (!_isBlinking) return;
  _isBlinking = false;
  for (const Ref<Renderer>& mesh : symbolMeshes) {
    if (mesh && mesh->MaterialCount() > 0) Tweens::Kill(*mesh->OwnMaterial(FACE));
  }
}

void DoorPuzzle::StopClock() {
  _warning.Kill();
  _timeUp.Kill();
}

void DoorPuzzle::ForceCancel() {
  StopBlinking();
  // Running out of time clears the row without a shake, as no cart was wrong.
  if (!_puzzleCompleted) Cancel(false);
}

// Opening

void DoorPuzzle::TriggerSuccess() {
  if (_puzzleCompleted) return;
  // Set first, so that a further call to TriggerSuccess returns at once and onPuzzleSuccess is not
  // scheduled twice.
  _puzzleCompleted = true;
  StopClock();
  StopBlinking();
  // With the blinking already off, LightSymbol leaves each face at its full colour. The whole row
  // is lit because an outside call can come before every symbol is solved.
  for (int index = 0; index < static_cast<int>(symbolMeshes.size()); ++index) LightSymbol(index);
  Tweens::After(*this, eventDelay, [this] { onPuzzleSuccess.Raise(); });
  PulseSymbols();
}

void DoorPuzzle::PulseSymbols() {
  if (symbolMeshes.empty() || !symbolMeshes[0]) return;
  // The first symbol sets the width for the whole row: at a scale of 2, every symbol widens to 3
  // in x and z and keeps its own y.
  const float wide = PULSE_SCALE * symbolMeshes[0]->GetObject().LocalScale().x;
  for (size_t index = 0; index < symbolMeshes.size(); ++index) {
    if (!symbolMeshes[index]) continue;
    Object& symbol = symbolMeshes[index]->GetObject();
    // The delay grows by 0.2 seconds a symbol, so the pulse runs along the row: index 3 starts at
    // 0.6.
    Tweens::Scale(symbol, Vec3(wide, symbol.LocalScale().y, wide), PULSE_TIME)
        .SetDelay(PULSE_TIME * static_cast<float>(index))
        .Yoyo(2);
  }
}

}  // namespace Qel
