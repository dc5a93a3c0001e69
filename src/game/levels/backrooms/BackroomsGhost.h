// The ghost of the backrooms: it turns to face the bear whenever it is in view, and once the camera
// has a clear line to it, it jerks, wails and is gone, to another of its places.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/world/Layers.h"
#include "engine/world/Routine.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Object;
class Renderer;

class BackroomsGhost : public QelBehaviour {
 public:
  static constexpr float SHAKE_DELAY = 0.2f;      // seconds after it is seen
  static constexpr float SHAKE_DURATION = 0.05f;  // and then it goes
  static constexpr float EYE_HEIGHT = 1;          // above its feet, where the camera looks for it

  static void Describe(Type<BackroomsGhost>& type);
  void OnStart() override;
  void OnFrame() override;

  /// To another of its places, never the one it is in. With fewer than two it stays put.
  void SelectRandomPosition();
  int GetCurrentPosition() const { return _currentPosition; }
  bool IsTeleporting() const { return _isTeleporting; }

 private:
  void FacePlayer();
  bool IsSeen() const;
  Routine Vanish();

  Ref<Object> teleportPositions;
  LayerMask visiblityMask;
  Ref<Renderer> referenceRenderer;
  AudioEvent ghostSoundEvent;

  bool _isTeleporting = false;
  int _currentPosition = 0;
};

}  // namespace Qel
